// The page's own timings in headless Chromium, from a server on this machine: the time from the start of
// the page's load to the game's first frame on the canvas (median of several fresh loads), and the title
// held for ten seconds at the screen's 60 Hz, counting the frames the page had to drop (a tick that had
// to step more than one frame) and the slowest tick's stepping and drawing.
// Usage (scripts/web serves the page): node page_bench.mjs URL
import { launch, open } from './browser.mjs';

const url = process.argv[2];
const kLoads = 5;
const kTitleSeconds = 10;
const kLevels = [
  { script: 'spa.qvs', screen: 'Spa_View' },
  { script: 'makeup.qvs', screen: 'MakeUp_View' },
  { script: 'dressup.qvs', screen: 'DressUp_View' },
  { script: 'hidden.qvs', screen: 'phase_1_hidden_objects' },
];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const browser = await launch();
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
try {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();  // nothing cached, nothing stored
    const page = await open(context, { echo: false });
    await page.goto(url);
    await page.waitForFunction(() => window.quavelle && window.quavelle.page.stats.firstFrame, { polling: 10 });
    loads.push(await page.evaluate(() => window.quavelle.page.stats.firstFrame));
    await context.close();
  }
  console.log(`load to first frame: median ${median(loads).toFixed(0)} ms of ${kLoads} fresh loads ` +
    `(${loads.map((v) => v.toFixed(0)).join(', ')}), goal under 2000 ms`);

  const page = await open(browser, { echo: false });
  const cdp = await page.createCDPSession();
  await page.goto(url);
  await page.waitForFunction(() => window.quavelle && window.quavelle.page.stats.ticks > 30, { polling: 50 });
  const tap = async (x, y) => {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: 768 - y }] });
    await sleep(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await tap(538, 203);  // the splash's play button
  await sleep(3000);    // the title's buttons slide in
  const before = await page.evaluate(() => ({ ...window.quavelle.page.stats }));
  await page.evaluate(() => { window.quavelle.page.stats.slowest = 0; });
  await sleep(kTitleSeconds * 1000);
  const after = await page.evaluate(() => ({ ...window.quavelle.page.stats }));
  console.log(`title for ${kTitleSeconds} s: ${after.ticks - before.ticks} frames drawn, ` +
    `${after.dropped - before.dropped} dropped (goal 0), slowest step and draw ${after.slowest.toFixed(2)} ms`);
  await page.close();

  for (const level of kLevels) for (const kernels of ['', 'scalar']) {
    const context = await browser.createBrowserContext();
    const played = await open(context, { echo: false });
    await played.goto(url + '?threads=1&script=' + level.script + (kernels ? '&kernels=' + kernels : ''));
    await played.waitForFunction(() => window.quavelle && window.quavelle.page.scriptReport,
      { polling: 500, timeout: 300000 });
    const report = await played.evaluate(() => window.quavelle.page.scriptReport);
    const frame = report[level.screen];
    console.log(`${level.script}: ${level.screen}, ${kernels || 'best'} kernels, step and draw on one thread over ` +
      `${frame.frames} frames: ` +
      `busiest ${frame.busiest.toFixed(2)} ms, 99th percentile ${frame.p99.toFixed(2)} ms, ` +
      `median ${frame.p50.toFixed(2)} ms`);
    await context.close();
  }} finally {
  await browser.close();
}

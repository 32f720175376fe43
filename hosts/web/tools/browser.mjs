// Headless Chromium for the page, shared by scripts/web --run and the browser tests.
import puppeteer from 'puppeteer-core';

export const kChromium = process.env.QUAVELLE_CHROMIUM || '/usr/bin/chromium';
const kRunTimeoutMs = 20 * 60 * 1000;

export async function launch() {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Root in a container has no sandbox to enter; the page is our own, served from this machine.
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
  });
}

// A page whose console reaches ours: the game's log lines on stderr, its prints on stdout.
export async function open(browser, { width = 1024, height = 768, echo = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true });
  page.on('console', (m) => {
    if (!echo) return;
    const text = m.text();
    (m.type() === 'error' || m.type() === 'warn' ? process.stderr : process.stdout).write(text + '\n');
  });
  page.on('pageerror', (e) => process.stderr.write('page error: ' + e.message + '\n'));
  return page;
}

// Plays a runner script in the page at `url` with `quavelle run`'s options; the exit status and the
// files the script wrote ([{ name, bytes }]).
export async function runScript(browser, url, script, args, options = {}) {
  const page = await open(browser, options);
  try {
    await page.evaluateOnNewDocument((run) => { window.quavelleRun = run; }, { script, args });
    await page.goto(url);
    await page.waitForFunction('window.quavelleRunResult', { timeout: kRunTimeoutMs, polling: 200 });
    const result = await page.evaluate('window.quavelleRunResult');
    return {
      status: result.status,
      files: result.files.map((f) => ({ name: f.name, bytes: Buffer.from(f.base64, 'base64') })),
    };
  } finally {
    await page.close();
  }
}

// The page in headless Chromium: a seeded script gives the native runner's dumps and pixels, real touch
// events pinch the dress-up cap, and the language chosen is still there after a reload.
// Run by scripts/web --test, which serves the page and names it, the native runner and the pack.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch, open, runScript } from './browser.mjs';

const url = process.env.QUAVELLE_PAGE;
const native = process.env.QUAVELLE_NATIVE;
const pack = process.env.QUAVELLE_PACK;
const root = process.env.QUAVELLE_ROOT;
const kDesign = { width: 1024, height: 768 };

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's viewport is the design canvas's size, so a design point (origin bottom left) is a CSS
// pixel with y turned over.
const at = (x, y) => ({ x, y: kDesign.height - y });

// Waits (real time: the page plays at the screen's rate) until `check` holds for the game's dump.
async function waitForDump(page, check, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const dump = await page.evaluate(() => window.quavelle && window.quavelle.page.stats.firstFrame
      ? window.quavelle.dump() : null);
    if (dump && check(dump)) return dump;
    if (Date.now() > end) assert.fail('timed out waiting for ' + what);
    await sleep(100);
  }
}

// Waits until the game's own clock has run `seconds` more: a busy machine slows the game, not the test.
async function waitGameTime(page, seconds) {
  const start = (await waitForDump(page, () => true, 'the game')).time;
  await waitForDump(page, (d) => d.time >= start + seconds, seconds + ' s of the game\'s time');
}

function find(node, predicate) {
  if (predicate(node)) return node;
  for (const child of node.children || []) {
    const found = find(child, predicate);
    if (found) return found;
  }
  return null;
}
const layer = (dump, cls) => find(dump.scene, (n) => n.class === cls);

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ ...at(x, y), id, radiusX: 2, radiusY: 2, force: 1 })),
  });
}

async function tap(cdp, x, y) {
  await touch(cdp, 'touchStart', [[x, y]]);
  await sleep(50);
  await touch(cdp, 'touchEnd', []);
}

// Past the splash to the title, whose buttons take touches once they have slid in.
async function toTitle(page, cdp) {
  await page.goto(url);
  await waitForDump(page, (d) => d.frame > 30, 'the splash');
  await tap(cdp, 538, 203);
  const title = await waitForDump(page, (d) => layer(d, 'Main_Screen')?.touch, 'the title');
  await waitGameTime(page, 2);  // its buttons slide in
  return title;
}

test('a seeded run gives the native runner\'s dumps and screenshots', async () => {
  const script = path.join(root, 'tests/web/compare.qvs');
  const args = ['--seed', '11', '--analytics', 'off'];
  const nativeOut = fs.mkdtempSync(path.join(os.tmpdir(), 'quavelle-native-'));
  execFileSync(native, ['run', script, ...args], { cwd: nativeOut, env: { ...process.env, QUAVELLE_ASSETS: pack },
    stdio: ['ignore', 'ignore', 'inherit'] });
  const web = await runScript(browser, url, fs.readFileSync(script, 'utf8'), args, { echo: false });
  assert.equal(web.status, 0);
  const expected = fs.readdirSync(nativeOut).sort();
  assert.deepEqual(web.files.map((f) => f.name).sort(), expected);
  assert.ok(expected.some((n) => n.endsWith('.png')) && expected.some((n) => n.endsWith('.json')));
  for (const file of web.files) {
    const want = fs.readFileSync(path.join(nativeOut, file.name));
    assert.ok(want.equals(file.bytes), file.name + ' differs from the native runner\'s');
  }
  fs.rmSync(nativeOut, { recursive: true });
});

test('two real fingers pinch the dress-up cap', async () => {
  const page = await open(browser, { ...kDesign, echo: false });
  const cdp = await page.createCDPSession();
  await toTitle(page, cdp);
  await tap(cdp, 510.4, 157);  // play: level select
  await waitForDump(page, (d) => layer(d, 'level_select')?.touch, 'level select');
  await tap(cdp, 394.4, 217);  // level 3
  await waitForDump(page, (d) => layer(d, 'DressUp_View')?.touch, 'the dress-up level');
  await waitGameTime(page, 0.8);  // the right panel slides in
  await tap(cdp, 956.8, 513);  // cap 2
  const dressed = await waitForDump(page, (d) => find(d.scene, (n) => n.name === 'cap_sprite')?.image ===
    'dressupCap_use_02.png', 'the cap on');
  assert.deepEqual(find(dressed.scene, (n) => n.name === 'cap_sprite').scale, [1, 1]);
  await waitGameTime(page, 1);  // an item put on locks the level's touches for 0.8 s
  await tap(cdp, 550.4, 666);  // a touch on the cap lets two fingers size it
  await waitGameTime(page, 0.3);
  let apart = 40;
  await touch(cdp, 'touchStart', [[550.4 - apart, 666], [550.4 + apart, 666]]);
  for (; apart <= 80; apart += 5) {
    await sleep(20);
    await touch(cdp, 'touchMove', [[550.4 - apart, 666], [550.4 + apart, 666]]);
  }
  await sleep(50);
  await touch(cdp, 'touchEnd', []);
  const pinched = await waitForDump(page, (d) => find(d.scene, (n) => n.name === 'cap_sprite')?.scale[0] > 1.2,
    'the cap to grow');
  const cap = find(pinched.scene, (n) => n.name === 'cap_sprite');
  assert.ok(cap.scale[0] <= 1.5 && cap.scale[0] === cap.scale[1], 'cap scale ' + cap.scale);
  await page.close();
});

test('the language chosen is kept across a reload', async () => {
  const page = await open(browser, { ...kDesign, echo: false });
  const cdp = await page.createCDPSession();
  const title = await toTitle(page, cdp);
  assert.equal(title.globals.LanguageID, 13);  // the browser's English
  await tap(cdp, 968, 55);     // the language button
  await waitGameTime(page, 0.7);
  await tap(cdp, 454.4, 594);  // French
  await waitForDump(page, (d) => d.store.MyMultiLanguageID === 19, 'the choice stored');
  await page.waitForFunction(() => !window.quavelle.page.saving, { polling: 50 });
  await page.reload();
  const again = await waitForDump(page, (d) => layer(d, 'Main_Screen') || d.frame > 30, 'the game again');
  assert.equal(again.store.MyMultiLanguageID, 19);
  assert.equal(again.globals.LanguageID, 19);
  await page.close();
});

// scripts/web --run: plays a runner script in the page in headless Chromium, as `quavelle run` plays it
// natively, and writes the files the script names into the output folder.
// Usage: node run.mjs URL SCRIPT OUT [quavelle run options...]
import fs from 'node:fs';
import path from 'node:path';
import { launch, runScript } from './browser.mjs';

const [url, script, out, ...args] = process.argv.slice(2);
const browser = await launch();
let status = 1;
try {
  const result = await runScript(browser, url, fs.readFileSync(script, 'utf8'), args);
  fs.mkdirSync(out, { recursive: true });
  for (const file of result.files) {
    const target = path.join(out, file.name);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    fs.writeFileSync(target, file.bytes);
  }
  status = result.status;
} finally {
  await browser.close();
}
process.exit(status);

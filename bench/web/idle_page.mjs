// What the page costs while it waits for a key, the pen's cursor blinking: the share of a core
// the page's main thread is busy, and the program's own part of that, over SECONDS (default 10).
//
//   node bench/web/idle_page.mjs [SITE] [SECONDS]   SITE defaults to build-web/site (./web --build);
//   the browser's driver comes from tests/web (tests/web/run.sh installs it).
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/static_server.mjs';
import { launchChromium } from '../../tests/web/chromium.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.argv[2] || join(root, 'build-web', 'site');
const seconds = Number(process.argv[3] || 10);

const server = await serve(site);
const chromium = await launchChromium();
try {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 1280, height: 1100 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  // Past the title drawing, the program waits for a drawing key with the pen's cursor blinking.
  const untilIdle = () => page.waitForFunction(
    () => window.Module && Module.calledRun && Module._doodlux_idle() === 1, { polling: 10, timeout: 60000 });
  await untilIdle();
  await page.keyboard.press('Enter');
  await untilIdle();
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return { all: value('TaskDuration'), script: value('ScriptDuration') };
  };
  const start = await busy();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const end = await busy();
  const share = (from, to) => `${((100 * (to - from)) / seconds).toFixed(2)}%`;
  console.log(`idle page, cursor blinking, over ${seconds} s: the page's main thread busy ` +
              `${share(start.all, end.all)} of a core, of which the program and its page ` +
              `${share(start.script, end.script)} (the rest is the browser showing the canvas's frames)`);
} finally {
  await chromium.close();
  server.close();
}

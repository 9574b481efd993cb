// The page in a real browser: the system's Chromium, headless, driven over the DevTools protocol.
// Compares what the page shows with the headless host's picture of the same keys.
//
//   node --test browser_test.mjs   with DOODLUX_SITE (the built page), DOODLUX_NATIVE (the native
//   program, for the headless runs) and DOODLUX_OUT (a folder for pictures left when a check fails)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/static_server.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.DOODLUX_SITE;
const native = process.env.DOODLUX_NATIVE;
const out = process.env.DOODLUX_OUT || mkdtempSync(join(tmpdir(), 'doodlux-web-out-'));
const title = join(here, '..', '..', 'assets', 'DOODLUX.DAT');
mkdirSync(out, { recursive: true });

let server;
let browser;
let page;
let url;
const problems = [];  // console errors and uncaught exceptions of the page
const dialogs = [];  // the kinds of the browser's questions, each answered yes

// The script's key names as the browser's keyboard names them.
const browserKeys = {
  enter: 'Enter', esc: 'Escape', space: ' ', tab: 'Tab', backspace: 'Backspace', up: 'ArrowUp',
  down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', home: 'Home', end: 'End', pgup: 'PageUp',
  pgdn: 'PageDown', ins: 'Insert', del: 'Delete',
};

function scriptKeys(file) {
  const keys = [];
  for (const line of readFileSync(file, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/);
    if (words[0] !== 'key') continue;
    const name = words[1].length === 1 ? words[1] : browserKeys[words[1].toLowerCase()];
    assert.ok(name, `no browser key for ${words[1]}`);
    for (let i = 0; i < Number(words[2] || 1); ++i) keys.push(name);
  }
  return keys;
}

// Runs a script on the headless host in `folder`; returns the picture as a PNG file's path.
function headless(script, folder) {
  const png = join(folder, 'screen.png');
  execFileSync(native, ['--headless', '--mouse', '--script', script, '--dir', folder, '--screenshot', png]);
  return png;
}

// The system's Chromium, found on PATH.
function chromium() {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = join(folder, 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH');
}

function freshFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'doodlux-web-'));
  copyFileSync(title, join(folder, 'DOODLUX.DAT'));
  return folder;
}

async function untilIdle() {
  await page.waitForFunction(() => window.Module && Module._doodlux_idle && Module._doodlux_idle() === 1,
                             { polling: 10, timeout: 30000 });
}

// Types each key when the program next waits for one, as the headless host's `key` does.
async function type(keys) {
  for (const key of keys) {
    await untilIdle();
    await page.keyboard.press(key);
  }
  await untilIdle();
}

async function open() {
  await page.goto(url, { waitUntil: 'load' });
  await untilIdle();
}

// The screen as the canvas shows it, sampled at the centre of each screen pixel, compared with a
// PNG of 640x350 pixels; the canvas's picture is left in DOODLUX_OUT when they differ.
async function compareWith(pngPath, name) {
  const expected = `data:image/png;base64,${readFileSync(pngPath).toString('base64')}`;
  const result = await page.evaluate(async (expectedUrl) => {
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const image = new Image();
    image.src = expectedUrl;
    await image.decode();
    const reference = new OffscreenCanvas(640, 350).getContext('2d');
    reference.drawImage(image, 0, 0);
    const wanted = reference.getImageData(0, 0, 640, 350).data;
    const actual = new OffscreenCanvas(640, 350);
    const actualData = actual.getContext('2d').createImageData(640, 350);
    let differing = 0;
    let first = '';
    for (let y = 0; y < 350; ++y) {
      const cy = Math.floor(((y + 0.5) * canvas.height) / 350);
      for (let x = 0; x < 640; ++x) {
        const cx = Math.floor(((x + 0.5) * canvas.width) / 640);
        const from = (cy * canvas.width + cx) * 4;
        const to = (y * 640 + x) * 4;
        let same = true;
        for (let c = 0; c < 3; ++c) {
          actualData.data[to + c] = shown[from + c];
          if (Math.abs(shown[from + c] - wanted[to + c]) > 8) same = false;
        }
        actualData.data[to + 3] = 255;
        if (!same) {
          if (!differing) first = `(${x}, ${y})`;
          ++differing;
        }
      }
    }
    if (!differing) return { differing };
    actual.getContext('2d').putImageData(actualData, 0, 0);
    const blob = await actual.convertToBlob({ type: 'image/png' });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let binary = '';
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return { differing, first, png: btoa(binary) };
  }, expected);
  if (result.differing) {
    writeFileSync(join(out, `${name}.actual.png`), Buffer.from(result.png, 'base64'));
    copyFileSync(pngPath, join(out, `${name}.expected.png`));
  }
  assert.equal(result.differing, 0, `${name}: ${result.differing} pixels differ, first at ${result.first}` +
                                    ` (pictures in ${out})`);
}

async function drawingFile(slot) {
  return Buffer.from(await page.evaluate((n) => Array.from(Module.FS.readFile(`/drawings/DOODLUX${n}.DWG`)), slot));
}

before(async () => {
  server = await serve(site);
  url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'doodlux-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--window-size=1280,1100'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, userDataDir: profile, args });
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1100 });
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(String(error)));
  // Every stretch of sound the page schedules, as Web Audio receives it.
  await page.evaluateOnNewDocument(() => {
    window.soundChunks = [];
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (at, ...rest) {
      const samples = this.buffer.getChannelData(0);
      let peak = 0;
      for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
      window.soundChunks.push({ at, now: this.context.currentTime, seconds: this.buffer.duration, peak });
      return start.call(this, at, ...rest);
    };
  });
  page.on('dialog', async (dialog) => {
    dialogs.push(dialog.type());
    await dialog.accept();
  });
  await open();
});

after(async () => {
  await browser?.close();
  server?.close();
});

test('the same keys draw the same picture as on the headless host, and save the same file', async () => {
  const folder = freshFolder();
  const script = join(here, 'data', 'draw.script');
  const png = headless(script, folder);
  await type(scriptKeys(script));
  await compareWith(png, 'draw');
  assert.deepEqual(await drawingFile(3), readFileSync(join(folder, 'DOODLUX3.DWG')));
  // The bar's screen picture is the window's screenshot: 4:3, 1280 across.
  const shot = await page.evaluate(() => {
    const save = Module.doodlux.screenshot;
    let size = null;
    Module.doodlux.screenshot = (bytes, width, height) => {
      size = [width, height, bytes.length];
    };
    Module._doodlux_screenshot();
    Module.doodlux.screenshot = save;
    return size;
  });
  assert.deepEqual(shot, [1280, 960, 1280 * 960 * 4]);
  rmSync(folder, { recursive: true });
});

test('the keys\' sounds reach Web Audio: audible, ahead of the audio clock, stretch after stretch', async () => {
  const chunks = await page.evaluate(() => window.soundChunks);
  assert.ok(chunks.length > 10, `only ${chunks.length} stretches of sound`);
  assert.ok(chunks.some((chunk) => chunk.peak > 0.1), 'nothing audible');
  for (const chunk of chunks) {
    // Scheduled ahead of the audio clock, by no more than the lead the host keeps.
    assert.ok(chunk.at >= chunk.now && chunk.at - chunk.now <= 0.05, JSON.stringify(chunk));
  }
  // While sound goes on, each stretch starts where the one before ends; most follow on so.
  let following = 0;
  for (let i = 1; i < chunks.length; ++i) {
    if (Math.abs(chunks[i - 1].at + chunks[i - 1].seconds - chunks[i].at) < 1e-6) ++following;
  }
  assert.ok(following > chunks.length / 2, `${following} of ${chunks.length} stretches follow on`);
});

test('a saved drawing survives a reload, and a drawing put into a slot replays', async () => {
  // Drawing 3 was saved by the test before; the page puts it in slot 5 from a file.
  const folder = freshFolder();
  const saved = await drawingFile(3);
  writeFileSync(join(folder, 'DOODLUX5.DWG'), saved);
  const upload = join(folder, 'upload.dwg');
  writeFileSync(upload, saved);
  const png = headless(join(here, 'data', 'load.script'), folder);

  await open();
  assert.deepEqual(await drawingFile(3), saved, 'drawing 3 after the reload');
  await page.select('#slot', '5');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#upload-drawing')]);
  await chooser.accept([upload]);
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('DOODLUX5.DWG'));
  await type(scriptKeys(join(here, 'data', 'load.script')));
  await compareWith(png, 'load');
  rmSync(folder, { recursive: true });
});

test('keys the program uses do not scroll the page; browser shortcuts stay the browser\'s', async () => {
  await page.evaluate(() => {
    window.seenKeys = [];
    window.addEventListener('keydown', (event) => window.seenKeys.push([event.key, event.defaultPrevented]));
  });
  for (const key of ['ArrowDown', ' ', 'PageDown', 'End']) {
    await untilIdle();
    await page.keyboard.press(key);
  }
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  const seen = await page.evaluate(() => window.seenKeys.filter(([key]) => key !== 'Control'));
  assert.deepEqual(seen, [['ArrowDown', true], [' ', true], ['PageDown', true], ['End', true], ['a', false]]);
  assert.equal(await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop), 0);
});

test('the mouse draws', async () => {
  await untilIdle();
  const box = await (await page.$('#screen')).boundingBox();
  const before = await page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d')
    .getImageData(0, 0, 1280, 900).data.filter((_, i) => i % 4 === 0)).reduce((a, b) => a + b, 0));
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.move(box.x + box.width / 2 + 5, box.y + box.height / 2 + 5, { steps: 5 });
  await new Promise((resolve) => setTimeout(resolve, 300));
  await page.mouse.down();
  await page.mouse.up();
  await new Promise((resolve) => setTimeout(resolve, 300));
  for (let i = 1; i <= 20; ++i) {
    await page.mouse.move(box.x + box.width / 2 + 5 + i * 10, box.y + box.height / 2 + 5 + i * 4);
    await new Promise((resolve) => setTimeout(resolve, 60));
  }
  await untilIdle();
  const afterSum = await page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d')
    .getImageData(0, 0, 1280, 900).data.filter((_, i) => i % 4 === 0)).reduce((a, b) => a + b, 0));
  assert.notEqual(afterSum, before, 'the picture did not change');
});

test('an idle page costs little (reported, not asserted)', async () => {
  await untilIdle();
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const value = (name) => metrics.find((metric) => metric.name === name).value;
    return { all: value('TaskDuration'), script: value('ScriptDuration') };
  };
  const seconds = 10;
  const start = await busy();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const end = await busy();
  const share = (from, to) => `${((100 * (to - from)) / seconds).toFixed(2)}%`;
  console.log(`idle page, cursor blinking, over ${seconds} s: the page's main thread busy ` +
              `${share(start.all, end.all)} of a core, of which the program and its page ` +
              `${share(start.script, end.script)} (the rest is the browser showing the canvas's frames)`);
});

test('leaving the page asks first when steps were drawn since the last save', async () => {
  // Every page so far was left just after a save; the mouse has drawn since.
  assert.deepEqual(dialogs, []);
  await page.reload({ waitUntil: 'load' });
  assert.deepEqual(dialogs, ['beforeunload']);
});

test('no errors on the console', () => {
  assert.deepEqual(problems, []);
});

// The page in a real browser: the system's Chromium, headless, driven over the DevTools protocol.
// Compares what the page shows with the headless host's picture of the same keys.
//
//   node --test browser_test.mjs   with DOODLUX_SITE (the built page), DOODLUX_NATIVE (the native
//   program, for the headless runs) and DOODLUX_OUT (a folder for pictures left when a check fails)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/static_server.mjs';
import { launchChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = process.env.DOODLUX_SITE;
const native = process.env.DOODLUX_NATIVE;
const out = process.env.DOODLUX_OUT || mkdtempSync(join(tmpdir(), 'doodlux-web-out-'));
const title = join(here, '..', '..', 'assets', 'DOODLUX.DAT');
mkdirSync(out, { recursive: true });

let server;
let chromium;
let browser;
let page;
let url;
const problems = [];  // console errors and uncaught exceptions of the page
const dialogs = [];  // the kinds of the browser's questions
let answerDialogs = true;  // whether they are answered yes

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

function freshFolder() {
  const folder = mkdtempSync(join(tmpdir(), 'doodlux-web-'));
  copyFileSync(title, join(folder, 'DOODLUX.DAT'));
  return folder;
}

// Until the program waits for input; its functions can be called only once it runs (before, a call
// throws in the page, and the wait would never end).
async function untilIdle(target = page) {
  await target.waitForFunction(() => window.Module && Module.calledRun && Module._doodlux_idle() === 1,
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function open() {
  await page.goto(url, { waitUntil: 'load' });
  await untilIdle();
}

// The screen as the canvas shows it, sampled at the centre of each screen pixel, compared with a
// PNG of 640x350 pixels; the canvas's picture is left in DOODLUX_OUT when they differ. The pen
// cursor blinks, so the canvas is looked at again a few times, a part of a blink apart.
async function compareWith(pngPath, name, target = page) {
  const expected = `data:image/png;base64,${readFileSync(pngPath).toString('base64')}`;
  let result;
  for (let attempt = 1; attempt <= 5; ++attempt) {
    if (attempt > 1) await sleep(90);
    result = await shownAgainst(expected, target);
    if (!result.differing) return;
  }
  writeFileSync(join(out, `${name}.actual.png`), Buffer.from(result.png, 'base64'));
  copyFileSync(pngPath, join(out, `${name}.expected.png`));
  assert.equal(result.differing, 0, `${name}: ${result.differing} pixels differ, first at ${result.first}` +
                                    ` (pictures in ${out})`);
}

async function shownAgainst(expected, target) {
  return target.evaluate(async (expectedUrl) => {
    // Where the canvas is no whole multiple of the screen (phones), the scaling blends a little of a
    // pixel's neighbours into it; another of the sixteen colours differs by 85 at least.
    const tolerance = 42;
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
          if (Math.abs(shown[from + c] - wanted[to + c]) > tolerance) same = false;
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
}

async function drawingFile(slot, target = page) {
  return Buffer.from(await target.evaluate((n) => Array.from(Module.FS.readFile(`/drawings/DOODLUX${n}.DWG`)), slot));
}

// A drawing file's rows, as [first, second] pairs.
function drawingRows(bytes) {
  const body = bytes.toString('latin1').split('\r\n').slice(1).join(',').replace(/,?0,0,<END>.*$/s, '');
  const values = body.split(',').filter((value) => value !== '').map(Number);
  const rows = [];
  for (let i = 0; i + 1 < values.length; i += 2) rows.push([values[i], values[i + 1]]);
  return rows;
}

// Runs a script given as text on the headless host in a fresh folder: the picture and the folder.
function headlessText(text, name) {
  const folder = freshFolder();
  const script = join(folder, `${name}.script`);
  writeFileSync(script, text);
  return { png: headless(script, folder), folder };
}

before(async () => {
  server = await serve(site);
  url = `http://127.0.0.1:${server.address().port}/`;
  chromium = await launchChromium();
  browser = chromium.browser;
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
    await (answerDialogs ? dialog.accept() : dialog.dismiss());
  });
  await open();
});

after(async () => {
  await chromium?.close();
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
    assert.ok(chunk.at >= chunk.now && chunk.at - chunk.now <= 0.065, JSON.stringify(chunk));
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

test('Backspace after a circle takes back exactly the circle; Ctrl+Y makes it again, Ctrl+Z takes it back', async () => {
  // The page before was left with the drawing as loaded: reloading asks nothing.
  await open();
  const stroke = 'key Enter\nkey Space\nkey Right 8\n';
  const withCircle = headlessText(`${stroke}key *\n`, 'circle');
  const without = headlessText(stroke, 'no-circle');
  await type(['Enter', ' ', ...Array(8).fill('ArrowRight'), '*']);
  await compareWith(withCircle.png, 'circle');
  await type(['Backspace']);
  await compareWith(without.png, 'circle-taken-back');
  const control = async (key) => {
    await untilIdle();
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
    await untilIdle();
  };
  await control('y');
  await compareWith(withCircle.png, 'circle-made-again');
  await control('z');
  await compareWith(without.png, 'circle-taken-back-again');
  // Back to the start of the drawing: nothing is unsaved, and leaving asks nothing.
  await type(Array(10).fill('Backspace'));
  assert.equal(await page.evaluate(() => Module._doodlux_unsaved_steps()), 0);
  for (const { folder } of [withCircle, without]) rmSync(folder, { recursive: true });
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
  // Ctrl+A is the browser's; Ctrl+Z and Ctrl+Y are the program's undo and redo.
  await page.keyboard.down('Control');
  for (const key of ['a', 'z', 'y']) await page.keyboard.press(key);
  await page.keyboard.up('Control');
  const seen = await page.evaluate(() => window.seenKeys.filter(([key]) => key !== 'Control'));
  assert.deepEqual(seen, [['ArrowDown', true], [' ', true], ['PageDown', true], ['End', true], ['a', false],
                          ['z', true], ['y', true]]);
  assert.equal(await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop), 0);
});

test('the keys go back to the picture after the bar; Tab is the program\'s, Shift+Tab goes to the bar', async () => {
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  await untilIdle();
  await page.select('#slot', '2');
  assert.equal(await focused(), 'screen');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'screen');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  assert.ok(await page.evaluate(() => document.getElementById('bar').contains(document.activeElement)));
  await page.click('#download-drawing');
  assert.equal(await focused(), 'screen');
});

test('putting a file in a slot: a garbage file is refused, a drawing is replaced only after a yes', async () => {
  const folder = freshFolder();
  const garbage = join(folder, 'notes.dwg');
  writeFileSync(garbage, 'shopping list\r\nmilk, eggs\r\n');
  const drawing = join(folder, 'other.dwg');
  writeFileSync(drawing, ' 3 , 1 , 300 , 100 , 4 , 15 \r\n300,100,320,100,320,120,0,0,<END>\r\n');
  const put = async (slotNumber, file) => {
    await page.select('#slot', String(slotNumber));
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#upload-drawing')]);
    await chooser.accept([file]);
    await page.waitForFunction(() => document.getElementById('message').textContent !== '');
    return page.$eval('#message', (element) => element.textContent);
  };
  assert.match(await put(8, garbage), /notes\.dwg is not a DOODLUX drawing/);
  assert.equal(await page.evaluate(() => Module.FS.analyzePath('/drawings/DOODLUX8.DWG').exists), false);

  const saved = await drawingFile(3);
  answerDialogs = false;
  const asked = dialogs.length;
  assert.match(await put(3, drawing), /DOODLUX3\.DWG is left as it was/);
  answerDialogs = true;
  assert.deepEqual(dialogs.slice(asked), ['confirm']);
  assert.deepEqual(await drawingFile(3), saved);
  assert.match(await put(3, drawing), /other\.dwg is now DOODLUX3\.DWG: press L and 3 to load it/);
  assert.deepEqual(await drawingFile(3), readFileSync(drawing));
  rmSync(folder, { recursive: true });
});

test('a save or a journal the browser does not keep is said on the page at once', async () => {
  await page.evaluate(() => {
    window.realPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  for (const [keys, said] of [[[' ', 'ArrowUp'], 'not kept: the unsaved drawing'], [['s', '9'], 'not kept: DOODLUX9.DWG']]) {
    await type(keys);
    await page.waitForFunction((start) => document.getElementById('message').textContent.startsWith(start),
                               { timeout: 5000 }, said);
  }
  await page.evaluate(() => { IDBObjectStore.prototype.put = window.realPut; });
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

// --- phones and tablets: each in a context of its own, so that its drawings stay apart ---
const devices = {
  phonePortrait: { width: 390, height: 844, touch: true },
  phoneLandscape: { width: 844, height: 390, touch: true },
  smallPhone: { width: 320, height: 480, touch: true },
  tabletPortrait: { width: 820, height: 1180, touch: true },
  tablet: { width: 1180, height: 820, touch: true },
  desktop: { width: 1280, height: 800, touch: false },
  largeDesktop: { width: 3840, height: 2160, touch: false },
};

async function openOn(device) {
  const context = await browser.createBrowserContext();
  const target = await context.newPage();
  target.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  target.on('pageerror', (error) => problems.push(String(error)));
  await target.emulate({
    viewport: { width: device.width, height: device.height, isMobile: device.touch, hasTouch: device.touch,
                deviceScaleFactor: device.touch ? 3 : 1 },
    userAgent: device.touch ? 'Mozilla/5.0 (Linux; Android 14; Pixel 8) Mobile Safari/537.36'
                            : 'Mozilla/5.0 (X11; Linux x86_64) Safari/537.36',
  });
  await target.goto(url, { waitUntil: 'load' });
  return { target, context };
}

async function centre(target, selector) {
  const box = await (await target.$(selector)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Taps a button of the pad by the key it types, when the program next waits for a key.
async function tapPad(target, key) {
  await untilIdle(target);
  const selector = `#pad button[data-key="${key}"]:not([data-ctrl])`;
  await target.$eval(selector, (button) => button.scrollIntoView({ block: 'nearest' }));
  const [x, y] = await centre(target, selector);
  await target.touchscreen.tap(x, y);
}

async function untilRunning(target) {
  await target.waitForFunction(() => window.Module && Module.calledRun, { polling: 10, timeout: 30000 });
}

// The title's replay and its press-any-key line, from the pad or the keyboard: Esc cuts the
// replay short.
async function pastTheTitle(target, { pad = true } = {}) {
  await untilRunning(target);
  if (pad) {
    const [x, y] = await centre(target, '#pad button[data-key="Escape"]');
    await target.touchscreen.tap(x, y);
    await tapPad(target, 'Enter');
  } else {
    await target.keyboard.press('Escape');
    await untilIdle(target);
    await target.keyboard.press('Enter');
  }
  await untilIdle(target);
}

// Saves the page's drawing from the pad as drawing `slot`, and checks that the headless run of
// `script` and the same save gives the same picture and the same file.
async function savedAsHeadless(target, script, slot, name) {
  await tapPad(target, 's');
  await tapPad(target, String(slot));
  await untilIdle(target);
  const { png, folder } = headlessText(`${script}key S\nkey ${slot}\n`, name);
  await compareWith(png, name, target);
  const file = await drawingFile(slot, target);
  assert.deepEqual(file, readFileSync(join(folder, `DOODLUX${slot}.DWG`)));
  rmSync(folder, { recursive: true });
  return file;
}

// Each device as it comes, and with the pad switched the other way.
const layouts = [
  ['phonePortrait', false, 'below'], ['phonePortrait', true, 'plain'], ['phoneLandscape', false, 'sides'],
  ['smallPhone', false, 'below'], ['tabletPortrait', false, 'below'], ['tablet', false, 'sides'],
  ['desktop', false, 'plain'], ['desktop', true, 'sides'], ['largeDesktop', false, 'plain'],
];

test('every layout shows the whole picture, as large as fits, and the pad never over it', async () => {
  for (const [deviceName, switched, layout] of layouts) {
    const device = devices[deviceName];
    const name = `${deviceName}${switched ? '-switched' : ''}`;
    const { target, context } = await openOn(device);
    await untilRunning(target);
    assert.equal(await target.$eval('#pad', (pad) => !pad.hidden), device.touch,
                 `${name}: the pad is shown at first where the pointer is a finger`);
    if (switched) await target.click('#pad-switch');
    await sleep(500);
    const found = await target.evaluate(() => {
      const box = (element) => element.getBoundingClientRect().toJSON();
      const pad = document.getElementById('pad');
      return { canvas: box(document.getElementById('screen')), stage: box(document.getElementById('stage')),
               bar: box(document.getElementById('bar')), layout: document.body.dataset.layout,
               buttons: pad.hidden ? [] : [...pad.querySelectorAll('button, a')].map(box),
               padScrolls: pad.classList.contains('scrolls'), scrolled: window.scrollX + window.scrollY };
    });
    await target.screenshot({ path: join(out, `layout-${name}.png`) });
    const { canvas, stage, bar } = found;
    assert.ok(canvas.left >= 0 && canvas.top >= 0 && canvas.right <= device.width && canvas.bottom <= device.height,
              `${name}: the picture at ${JSON.stringify(canvas)} is not wholly inside ${device.width}x${device.height}`);
    assert.ok(Math.abs(canvas.width / canvas.height - 4 / 3) < 0.01, `${name}: not 4:3`);
    assert.equal(found.scrolled, 0);
    assert.equal(found.layout, layout, name);
    // As large as fits: the picture fills its space across or down (within a 4:3 step and the focus
    // ring's room), and that space is all the bar leaves (without the pad), the full width (the pad
    // below, unless the picture keeps 40% of the height on the smallest screens), or the height
    // (the pad beside, unless its least width leaves the picture narrower).
    const fills = (width, height) => width - canvas.width < 15 || height - canvas.height < 14;
    assert.ok(fills(stage.width, stage.height), `${name}: a picture of ${canvas.width}x${canvas.height} in ` +
              `${stage.width}x${stage.height}`);
    const space = { plain: fills(device.width, bar.top), below: fills(device.width, 0) || stage.height >= 0.4 * device.height,
                    sides: true }[layout];
    assert.ok(space, `${name}: a picture of ${canvas.width}x${canvas.height} in ${device.width}x${device.height}`);
    for (const button of found.buttons) {
      assert.ok(button.width >= 44 && button.height >= 44, `${name}: a pad button of ${button.width}x${button.height}`);
      const apart = button.right <= canvas.left || button.left >= canvas.right || button.bottom <= canvas.top ||
                    button.top >= canvas.bottom;
      assert.ok(apart, `${name}: a pad button over the picture`);
      const shown = button.top >= 0 && button.bottom <= bar.top && button.left >= 0 && button.right <= device.width;
      assert.ok(shown || found.padScrolls, `${name}: a pad button out of sight at ${JSON.stringify(button)}`);
    }
    assert.equal(found.buttons.length > 0, layout !== 'plain', name);
    await context.close();
  }
});

test('on the smallest phone a finger slides the pad without typing, and then taps its keys', async () => {
  const { target, context } = await openOn(devices.smallPhone);
  await pastTheTitle(target);
  await target.evaluate(() => {
    window.keysTyped = 0;
    const keyDown = Module._doodlux_key_down;
    Module._doodlux_key_down = (...modifiers) => {
      ++window.keysTyped;
      return keyDown(...modifiers);
    };
  });
  const [x, y] = await centre(target, '#pad button[data-key="0"]');
  const session = await target.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [{ x, y }]);
  for (let i = 1; i <= 10; ++i) {
    await sleep(16);
    await touch('touchMove', [{ x, y: y - i * 12 }]);
  }
  await touch('touchEnd', []);
  await sleep(300);
  assert.ok(await target.$eval('#pad', (pad) => pad.scrollTop > 0), 'the pad did not move');
  assert.equal(await target.evaluate(() => window.keysTyped), 0);
  // Its buttons, slid back into sight, type as before (the file only: at this size the scaling
  // blurs the thin pen cursor).
  for (const key of [' ', 'ArrowRight', 'ArrowRight', 'ArrowRight', 's', '5']) await tapPad(target, key);
  await untilIdle(target);
  const { folder } = headlessText('key Enter\nkey Space\nkey Right 3\nkey S\nkey 5\n', 'slid-pad');
  assert.deepEqual(await drawingFile(5, target), readFileSync(join(folder, 'DOODLUX5.DWG')));
  rmSync(folder, { recursive: true });
  await context.close();
});

test('taps on the pad type the program\'s keys: the picture and file of the same keys on the headless host',
     async () => {
  const { target, context } = await openOn(devices.phonePortrait);
  await pastTheTitle(target);
  const keys = [['ArrowRight', 6], [' ', 1], ['ArrowDown', 5], ['PageDown', 3], ['+', 1], ['*', 1], ['.', 1],
                ['End', 4], ['/', 1], ['-', 1], ['Home', 2], ['Enter', 1], [' ', 1], ['ArrowUp', 7], ['p', 1]];
  const names = { ArrowRight: 'Right', ArrowDown: 'Down', PageDown: 'PgDn', End: 'End', Home: 'Home', ArrowUp: 'Up',
                  ' ': 'Space', Enter: 'Enter' };
  let script = 'key Enter\n';
  for (const [key, count] of keys) {
    for (let i = 0; i < count; ++i) await tapPad(target, key);
    script += `key ${names[key] || key} ${count}\n`;
  }
  await savedAsHeadless(target, script, 4, 'pad');
  await context.close();
});

test('a held arrow of the pad repeats at the program\'s delay and rate and stops when let go', async () => {
  const { target, context } = await openOn(devices.phoneLandscape);
  await pastTheTitle(target);
  await tapPad(target, ' ');
  await untilIdle(target);
  const [x, y] = await centre(target, '#pad button[data-key="ArrowRight"]');
  const session = await target.createCDPSession();
  const began = Date.now();
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await sleep(1000);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const held = (Date.now() - began) / 1000;
  await sleep(500);
  await tapPad(target, ' ');
  await tapPad(target, 's');
  await tapPad(target, '5');
  await untilIdle(target);
  const positions = drawingRows(await drawingFile(5, target)).filter(([a]) => a !== 0);
  const moves = positions[positions.length - 1][0] - positions[0][0];
  // The program sets 250 ms before the first repeat, then about 30 a second.
  const expected = 1 + Math.floor((held - 0.25) * 30);
  assert.ok(Math.abs(moves - expected) <= 4, `${moves} moves in ${held} s, about ${expected} expected`);
  await savedAsHeadless(target, `key Enter\nkey Space\nkey Right ${moves}\nkey Space\n`, 6, 'held');
  await context.close();
});

test('a finger draws where it is: the picture and file of the headless run of the steps it recorded', async () => {
  const { target, context } = await openOn(devices.phonePortrait);
  await pastTheTitle(target);
  const box = await (await target.$('#screen')).boundingBox();
  const at = (sx, sy) => ({ x: box.x + (sx * box.width) / 640, y: box.y + (sy * box.height) / 350 });
  const session = await target.createCDPSession();
  const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  await touch('touchStart', [at(100, 60)]);
  for (let i = 1; i <= 12; ++i) {
    await sleep(70);
    await touch('touchMove', [at(100 + i * 30, 60 + i * 15 + (i % 3) * 4)]);
  }
  await sleep(300);
  await touch('touchEnd', []);
  await untilIdle(target);
  await tapPad(target, 's');
  await tapPad(target, '7');
  await untilIdle(target);
  const file = await drawingFile(7, target);
  const rows = drawingRows(file);
  assert.ok(rows.filter(([a, b]) => a === 0 && b === 32).length === 2, `line on and off once: ${JSON.stringify(rows)}`);
  assert.ok(rows.length >= 8, `a stroke of a few segments: ${JSON.stringify(rows)}`);
  // Each row is a jump of the mouse (none where the pen already is) or a Space.
  let script = 'key Enter\n';
  for (const [a, b] of rows) script += a === 0 ? `key Space\n` : `idle\nmouse ${a} ${b}\nwait 0.3\n`;
  assert.deepEqual(await savedAsHeadless(target, script, 9, 'touch'), file);

  // Two fingers tapped at once: the next colour, and no stroke.
  await untilIdle(target);
  await touch('touchStart', [{ ...at(300, 200), id: 0 }, { ...at(340, 210), id: 1 }]);
  await sleep(80);
  await touch('touchEnd', []);
  await untilIdle(target);
  await tapPad(target, 's');
  await tapPad(target, '8');
  await untilIdle(target);
  const tapped = drawingRows(await drawingFile(8, target));
  assert.deepEqual(tapped.slice(rows.length), [[0, 43]], JSON.stringify(tapped));
  await context.close();
});

// --- the desktop page ---
test('short clicks of the mouse act once each', async () => {
  const { target, context } = await openOn(devices.desktop);
  await pastTheTitle(target, { pad: false });
  const [x, y] = await centre(target, '#screen');
  await target.mouse.move(x, y);
  await sleep(400);
  for (const ms of [30, 80]) {
    await untilIdle(target);
    await target.mouse.down();
    await sleep(ms);
    await target.mouse.up();
    await sleep(400);
  }
  for (const key of ['s', '2']) {
    await untilIdle(target);
    await target.keyboard.press(key);
  }
  await untilIdle(target);
  const rows = drawingRows(await drawingFile(2, target));
  assert.equal(rows.filter(([a, b]) => a === 0 && b === 32).length, 2, JSON.stringify(rows));
  await context.close();
});

test('a page whose program file is missing says so, with a reload button', async () => {
  const broken = mkdtempSync(join(tmpdir(), 'doodlux-site-'));
  for (const name of readdirSync(site)) {
    if (name !== 'doodlux.wasm') copyFileSync(join(site, name), join(broken, name));
  }
  const brokenServer = await serve(broken);
  const context = await browser.createBrowserContext();
  const target = await context.newPage();
  await target.goto(`http://127.0.0.1:${brokenServer.address().port}/`, { waitUntil: 'load' });
  await target.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000 });
  assert.match(await target.$eval('#notice-text', (element) => element.textContent), /could not start.*doodlux\.wasm/);
  assert.equal(await target.$eval('#reload', (element) => element.hidden), false);
  await context.close();
  brokenServer.close();
  rmSync(broken, { recursive: true });
});

// Keeps the program's screenshot in the page as `name`.
async function keepScreenshot(name) {
  await page.evaluate((kept) => {
    const save = Module.doodlux.screenshot;
    Module.doodlux.screenshot = (bytes, width) => {
      window[kept] = { width, rgba: bytes.slice() };
    };
    Module._doodlux_screenshot();
    Module.doodlux.screenshot = save;
  }, name);
}

// How wide the part of the screen is that differs between two screenshots kept, in their pixels.
async function changedWidth(from, to) {
  return page.evaluate(([a, b]) => {
    const { width, rgba: before } = window[a];
    const after = window[b].rgba;
    let left = Infinity;
    let right = -Infinity;
    for (let i = 0; i < before.length; i += 4) {
      if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) {
        left = Math.min(left, (i / 4) % width);
        right = Math.max(right, (i / 4) % width);
      }
    }
    return right < left ? 0 : right - left + 1;
  }, [from, to]);
}

test('a key held while the page loses the focus is let go: the pen stops', async () => {
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  await untilIdle();
  await page.keyboard.down('ArrowRight');
  await pause(800);  // past the repeat's delay
  await keepScreenshot('held');
  await pause(600);
  await keepScreenshot('stillHeld');
  // The key's release never comes to the page: it goes to whatever took the focus.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await pause(200);
  await keepScreenshot('letGo');
  await pause(600);
  await keepScreenshot('stillLetGo');
  const widths = [await changedWidth('held', 'stillHeld'), await changedWidth('letGo', 'stillLetGo')];
  await page.keyboard.up('ArrowRight');
  // Held, the pen moves on; let go, at most its cursor blinks (9 screen pixels, 18 here).
  assert.ok(widths[0] >= 30, `the held key did not repeat: ${widths}`);
  assert.ok(widths[1] <= 20, `the key went on repeating after the page lost the focus: ${widths}`);
});

test('leaving the page asks first when steps were drawn since the last save', async () => {
  // Every page so far was left just after a save; the mouse and a held key have drawn since.
  const leaving = () => dialogs.filter((kind) => kind === 'beforeunload');
  assert.deepEqual(leaving(), []);
  await page.reload({ waitUntil: 'load' });
  assert.deepEqual(leaving(), ['beforeunload']);
});

test('after one visit the page loads and runs with the server gone', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const port = server.address().port;
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  try {
    await page.reload({ waitUntil: 'load' });
    await untilRunning(page);
    // The title begins to draw.
    await page.waitForFunction(() => {
      const canvas = document.getElementById('screen');
      return canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.some((value, i) => i % 4 !== 3 && value > 0);
    }, { polling: 100, timeout: 10000 });
    assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), true);
  } finally {
    server = await serve(site, port);
  }
});

// --- the journal: the drawing of a tab that went without saving comes back in the next ---
// A page in `context` (whose storage its other pages share), answering the browser's questions as
// answers.yes says; `prepare` runs in it before its scripts.
async function pageIn(context, answers = { yes: true }, prepare = null) {
  const target = await context.newPage();
  await target.setViewport({ width: 1280, height: 900 });
  target.on('pageerror', (error) => problems.push(String(error)));
  target.on('dialog', (dialog) => (answers.yes ? dialog.accept() : dialog.dismiss()));
  if (prepare) await target.evaluateOnNewDocument(prepare);
  await target.goto(url, { waitUntil: 'load' });
  await target.bringToFront();
  await pastTheTitle(target, { pad: false });
  return target;
}

async function press(target, keys) {
  for (const key of keys) {
    await untilIdle(target);
    await target.keyboard.press(key);
  }
  await untilIdle(target);
}

// The journals the page's profile keeps, once there are `count` of them: their bytes.
async function journalsOnceThereAre(target, count) {
  for (let waited = 0; ; waited += 100) {
    const kept = await target.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('doodlux-journals');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const all = request.result.transaction('journals').objectStore('journals').getAll();
        all.onsuccess = () => resolve(all.result.map(({ bytes }) => Array.from(bytes)));
        request.result.close();
      };
    }));
    if (kept.length === count) return kept.map((bytes) => Buffer.from(bytes));
    assert.ok(waited < 10000, `${kept.length} journals kept, not ${count}`);
    await sleep(100);
  }
}

const offered = (target) => target.$eval('#recovery', (element) => !element.hidden);
const barMessage = (target) => target.$eval('#message', (element) => element.textContent);
const focusedId = (target) => target.evaluate(() => document.activeElement.id);
// Long enough for a page that runs to have looked for journals to offer.
const looked = () => sleep(1500);

test('a drawing not saved when its tab closed is offered by the next tab, not while it is open; kept, it is ' +
     'the file a save writes', async () => {
  const { folder } = headlessText('key Enter\nkey Space\nkey Right 8\nkey S\nkey 1\nkey Down 3\nkey S\nkey 2\n',
                                  'journal');
  // Without Web Locks (a page served over plain http), the open tabs answer a roll call instead.
  for (const [way, prepare] of [['Web Locks', null], ['roll call', () => { delete Navigator.prototype.locks; }]]) {
    const context = await browser.createBrowserContext();
    const answers = { yes: true };
    const first = await pageIn(context, answers, prepare);
    await press(first, [' ', ...Array(8).fill('ArrowRight'), 's', '1', ...Array(3).fill('ArrowDown')]);
    await journalsOnceThereAre(first, 1);
    const second = await pageIn(context, answers, prepare);
    await looked();
    assert.equal(await offered(second), false, `${way}: the drawing of a tab still open was offered`);
    await first.close();
    await second.reload({ waitUntil: 'load' });
    await second.waitForFunction(() => !document.getElementById('recovery').hidden, { timeout: 10000 });
    assert.match(await second.$eval('#recovery-text', (element) => element.textContent), /was not saved/);
    if (way === 'Web Locks') {
      // Offered in one tab, it is not offered in another meanwhile.
      const third = await pageIn(context, answers, prepare);
      await looked();
      assert.equal(await offered(third), false, 'offered in two tabs at once');
      await third.close();
      await second.bringToFront();
    }

    // Into the drawing the bar's list shows; drawing 1 holds one, replaced only after a yes.
    assert.equal(await second.$eval('#restore', (element) => element.textContent), 'Keep it as DOODLUX0.DWG');
    await second.select('#slot', '1');
    answers.yes = false;
    await second.click('#restore');
    await second.waitForFunction(() => /left as it was/.test(document.getElementById('message').textContent));
    answers.yes = true;
    assert.deepEqual(await drawingFile(1, second), readFileSync(join(folder, 'DOODLUX1.DWG')), way);
    assert.equal(await offered(second), true);
    await second.select('#slot', '2');
    await second.click('#restore');
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('DOODLUX2.DWG'));
    assert.equal(await barMessage(second), 'The unsaved drawing is now DOODLUX2.DWG: press L and 2 to load it.');
    assert.equal(await focusedId(second), 'screen');
    assert.equal(await offered(second), false);
    assert.deepEqual(await drawingFile(2, second), readFileSync(join(folder, 'DOODLUX2.DWG')), way);
    await journalsOnceThereAre(second, 0);
    await context.close();
  }
  rmSync(folder, { recursive: true });
});

test('a crashed tab\'s drawing is offered until it is thrown away; a saved drawing leaves nothing to offer',
     async () => {
  const context = await browser.createBrowserContext();
  const first = await pageIn(context);
  await press(first, [' ', ...Array(5).fill('ArrowRight')]);
  await journalsOnceThereAre(first, 1);
  await press(first, ['s', '3']);
  await journalsOnceThereAre(first, 0);
  await press(first, Array(3).fill('ArrowDown'));
  await journalsOnceThereAre(first, 1);
  const session = await first.createCDPSession();
  const crashed = new Promise((resolve) => first.once('error', resolve));
  session.send('Page.crash').catch(() => {});  // answered never: the page is gone
  await crashed;
  await first.close().catch(() => {});

  const second = await pageIn(context);
  await second.waitForFunction(() => !document.getElementById('recovery').hidden, { timeout: 10000 });
  await second.click('#discard');
  await journalsOnceThereAre(second, 0);
  assert.equal(await barMessage(second), 'The unsaved drawing is thrown away.');
  assert.equal(await focusedId(second), 'screen');
  assert.equal(await offered(second), false);
  await press(second, [' ', 'ArrowLeft', 's', '4']);
  await second.close();
  const third = await pageIn(context);
  await looked();
  assert.equal(await offered(third), false);
  await journalsOnceThereAre(third, 0);
  await context.close();
});

test('the page can be installed: Chromium finds no fault in its manifest, icons and worker', async () => {
  const session = await page.createCDPSession();
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await session.detach();
});

test('a new build of the site replaces the kept copy at the next visit', async () => {
  // The same site built again with a page changed: its worker has another version.
  const newer = mkdtempSync(join(tmpdir(), 'doodlux-site-'));
  for (const name of readdirSync(site)) copyFileSync(join(site, name), join(newer, name));
  const keys = readFileSync(join(site, 'keys.html'), 'utf8');
  writeFileSync(join(newer, 'keys.html'), keys.replace('</body>', '<p id="newer-build"></p></body>'));
  const worker = readFileSync(join(site, 'service-worker.js'), 'utf8');
  const version = worker.match(/const version = '([^']+)'/)[1];
  writeFileSync(join(newer, 'service-worker.js'), worker.replace(version, `${version}n`));
  let siteServer = await serve(site);
  const port = siteServer.address().port;
  const context = await browser.createBrowserContext();
  try {
    const target = await context.newPage();
    await target.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load' });
    await target.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 });
    siteServer.closeAllConnections();
    await new Promise((resolve) => siteServer.close(resolve));
    siteServer = await serve(newer, port);
    await target.reload({ waitUntil: 'load' });
    await target.waitForFunction(async (kept) => JSON.stringify(await caches.keys()) === JSON.stringify([kept]),
                                 { timeout: 10000 }, `doodlux-${version}n`);
    const keptPage = await target.evaluate(async () => (await caches.match('keys.html')).text());
    assert.match(keptPage, /newer-build/);
  } finally {
    await context.close();
    siteServer.closeAllConnections();
    siteServer.close();
    rmSync(newer, { recursive: true });
  }
});

test('no errors on the console', () => {
  assert.deepEqual(problems, []);
});

// The share links both sides are checked against: name, drawing file (from the repository's top),
// link (tests/share_link/data/links.tsv).
const repository = join(here, '..', '..');
const shareExamples = readFileSync(join(repository, 'tests', 'share_link', 'data', 'links.tsv'), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#')).map((line) => line.split('\t'));

// A page of its own in a fresh profile, at `address`, once the program waits for a key.
async function freshPage(address, idle = true) {
  const context = await browser.createBrowserContext();
  const fresh = await context.newPage();
  await fresh.setViewport({ width: 1280, height: 1100 });
  fresh.on('pageerror', (error) => problems.push(String(error)));
  await fresh.goto(address, { waitUntil: 'load' });
  if (idle) {
    await fresh.waitForFunction(() => window.Module && Module.calledRun && Module._doodlux_idle() === 1,
                                { timeout: 60000 });
  }
  return { context, fresh };
}
const savedText = (where) => where.evaluate(() => Module.UTF8ToString(Module._doodlux_saved_text()));
// A PNG's bytes without its text chunks (the drawing's name as its title).
function pictureData(path) {
  const png = readFileSync(path);
  const kept = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) !== 'tEXt') kept.push(png.subarray(at, at + 12 + length));
    at += 12 + length;
  }
  return Buffer.concat(kept);
}

test('a shared link replays its drawing in a fresh profile, as its load does; Share makes a link the program reads', async () => {
  const [, drawing, link] = shareExamples.find(([name]) => name === 'small');
  const { context, fresh } = await freshPage(url + link);
  // As the headless program loads the file, with no title drawing: the link's plays in its place.
  const folder = freshFolder();
  rmSync(join(folder, 'DOODLUX.DAT'));
  copyFileSync(join(repository, drawing), join(folder, 'DOODLUX3.DWG'));
  writeFileSync(join(folder, 'load.script'), 'key L\nkey 3\n');
  writeFileSync(join(folder, 'save.script'), 'key L\nkey 3\nkey S\nkey 4\n');
  headless(join(folder, 'save.script'), folder);
  const png = headless(join(folder, 'load.script'), folder);  // after the save's, whose picture it replaces
  assert.equal(await savedText(fresh), readFileSync(join(folder, 'DOODLUX4.DWG'), 'latin1'),
               'S would save other bytes than after the load of the file');
  const kept = page;
  page = fresh;
  try {
    await fresh.bringToFront();  // a page behind another is not painted
    await untilIdle();
    await compareWith(png, 'shared-link');
  } finally {
    page = kept;
    await kept.bringToFront();
  }
  // Share in that page: the program reads the link the browser made into the same picture.
  await fresh.click('#share-drawing');
  await fresh.waitForFunction(() => document.getElementById('share-link').value.includes('#drawing='));
  const made = await fresh.evaluate(() => document.getElementById('share-link').value);
  const fromLink = join(folder, 'link.png');
  const fromFile = join(folder, 'file.png');
  execFileSync(native, ['export', made, fromLink]);
  execFileSync(native, ['export', join(folder, 'DOODLUX3.DWG'), fromFile]);
  assert.deepEqual(pictureData(fromLink), pictureData(fromFile));
  rmSync(folder, { recursive: true });
  await context.close();
});

test('the page reads every example link into its file: the 5000-row drawing too', async () => {
  for (const [name, drawing, link] of shareExamples) {
    if (drawing === 'damaged' || !link.startsWith('#')) continue;  // a page's own address holds a fragment
    const { context, fresh } = await freshPage(url + link, false);
    await fresh.waitForFunction(() => window.Module && typeof Module.doodlux.sharedDrawing === 'string',
                                { timeout: 30000 });
    const read = await fresh.evaluate(() => Module.doodlux.sharedDrawing);
    assert.equal(read, readFileSync(join(repository, drawing), 'latin1'), name);
    await context.close();
  }
});

test('a damaged link says so and starts an empty drawing', async () => {
  const damaged = shareExamples.find(([name]) => name === 'cut-short')[2];
  const { context, fresh } = await freshPage(url + damaged);
  const said = await fresh.evaluate(() => document.getElementById('message').textContent);
  assert.match(said, /cannot be read \(it is damaged or cut short\): an empty drawing starts/);
  assert.equal(await savedText(fresh), ' 0 , 2 , 160 , 70 , 15 , 0 \r\n0,0,0,0,0,0,0,0,<END>\r\n');
  await context.close();
});

test('a drawing file dropped onto the picture opens as its load does', async () => {
  const [, drawing, link] = shareExamples.find(([name]) => name === 'small');
  const bytes = readFileSync(join(repository, drawing), 'latin1');
  const folder = freshFolder();
  rmSync(join(folder, 'DOODLUX.DAT'));
  writeFileSync(join(folder, 'DOODLUX3.DWG'), bytes, 'latin1');
  writeFileSync(join(folder, 'save.script'), 'key L\nkey 3\nkey S\nkey 4\n');
  headless(join(folder, 'save.script'), folder);
  // At the main loop, past the replay of a drawing from a link (the title would wait for a key).
  const { context, fresh } = await freshPage(url + link);
  await fresh.bringToFront();
  await fresh.evaluate((text) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([text], 'dropped.dwg'));
    document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, bytes);
  await fresh.waitForFunction(() => /dropped\.dwg/.test(document.getElementById('message').textContent));
  assert.equal(await fresh.evaluate(() => document.getElementById('message').textContent), 'dropped.dwg opens.');
  await fresh.waitForFunction(() => Module._doodlux_idle() === 1, { timeout: 30000 });
  assert.equal(await savedText(fresh), readFileSync(join(folder, 'DOODLUX4.DWG'), 'latin1'));
  rmSync(folder, { recursive: true });
  await page.bringToFront();
  await context.close();
});


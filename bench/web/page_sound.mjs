// The page's sound as it leaves the page: the title replay's tones, taken from what the audio
// context renders for its output, against the tones of a headless run of the same drawing.
//
//   node bench/web/page_sound.mjs NATIVE [SITE]   NATIVE: the native program (build/app/doodlux);
//   SITE defaults to build-web/site (./web --build); the browser's driver comes from tests/web.
//
// The page's audio context is made as soon as the page loads (the browser told to allow sound
// without a key), so the title replay sounds. A tap on the audio thread (an AudioWorklet) receives
// everything connected to the context's output and hands it over with each block's place on the
// context's sample count, so the recording is the output sample for sample, on the context's clock,
// whatever the audio device does with it. bench/window/sound_check.py then reports the stretches'
// dropouts, start errors (relative to the first) and lengths (EACH=1: every stretch).
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../tools/static_server.mjs';
import { launchChromium } from '../../tests/web/chromium.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const native = process.argv[2];
const site = process.argv[3] || join(root, 'build-web', 'site');
const replaySeconds = 15;  // the title replays in about 12 s

// In the page, before its script runs: the page's context made at once, and the tap.
function tapThePage() {
  const tap = `registerProcessor('tap', class extends AudioWorkletProcessor {
    constructor() { super(); this.blocks = []; this.port.onmessage = () => { this.port.postMessage(this.blocks); this.blocks = []; }; }
    process(inputs) {
      const channel = inputs[0][0];
      if (channel) this.blocks.push({ frame: currentFrame, samples: channel.slice() });
      return true;
    }
  });`;
  window.pageSound = { ready: null, chunks: [] };
  // Each stretch of samples the page schedules: where on the context's clock, and when.
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (at, ...rest) {
    window.pageSound.chunks.push({ at, now: this.context.currentTime, seconds: this.buffer.duration });
    return start.call(this, at, ...rest);
  };
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target === this.context.destination && window.pageSound.node) connect.call(this, window.pageSound.node);
    return result;
  };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      // emscripten's script assigns the same object again
      if (module === value || !value.doodlux) {
        module = value;
        return;
      }
      module = value;
      const context = new AudioContext({ latencyHint: 'interactive' });
      value.doodlux.audio = context;
      // The context's clock against the page's, so that a stall of the audio thread shows.
      window.pageSound.clocks = [];
      setInterval(() => {
        if (context.state === 'running') window.pageSound.clocks.push([performance.now() / 1000, context.currentTime]);
      }, 50);
      const url = URL.createObjectURL(new Blob([tap], { type: 'application/javascript' }));
      window.pageSound.ready = context.audioWorklet.addModule(url).then(() => {
        const node = new AudioWorkletNode(context, 'tap', { numberOfInputs: 1, numberOfOutputs: 1 });
        const mute = context.createGain();
        mute.gain.value = 0;
        connect.call(node, mute);
        connect.call(mute, context.destination);
        window.pageSound.node = node;
        window.pageSound.rate = context.sampleRate;
      });
    },
  });
}

// Samples between the tap's first block and its last that it never received.
function untapped(blocks) {
  const sorted = blocks.map((block) => block.frame).sort((a, b) => a - b);
  let missing = 0;
  for (let i = 1; i < sorted.length; ++i) missing += sorted[i] - sorted[i - 1] - 128;
  return missing;
}

// The tap's blocks as one recording from the context's first sample, silence where none came.
function recording(blocks) {
  const end = blocks.reduce((last, block) => Math.max(last, block.frame + block.samples.length), 0);
  const samples = new Float32Array(end);
  for (const block of blocks) samples.set(block.samples, block.frame);
  return samples;
}

const work = mkdtempSync(join(tmpdir(), 'doodlux-page-sound-'));
const server = await serve(site);
const chromium = await launchChromium(['--autoplay-policy=no-user-gesture-required']);
try {
  copyFileSync(join(root, 'assets', 'DOODLUX.DAT'), join(work, 'DOODLUX.DAT'));
  writeFileSync(join(work, 'script'), `wait ${replaySeconds}\n`);
  execFileSync(native, ['--headless', '--script', 'script', '--dir', '.', '--tones', 'headless.tsv'], { cwd: work });

  const page = await chromium.browser.newPage();
  page.on('pageerror', (error) => console.log(`page: ${error.message}`));
  await page.evaluateOnNewDocument(tapThePage);
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.pageSound.ready !== null, { polling: 10 });
  const context = await page.evaluate(async () => {
    await window.pageSound.ready;
    return { rate: window.pageSound.rate, state: Module.doodlux.audio.state };
  });
  const blocks = [];
  const take = () => page.evaluate(() => new Promise((resolve) => {
    const port = window.pageSound.node.port;
    port.onmessage = (message) => resolve(message.data.map((b) => ({ frame: b.frame, samples: Array.from(b.samples) })));
    port.postMessage('take');
  }));
  for (let second = 0; second < replaySeconds; ++second) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    blocks.push(...await take());
  }
  const rendered = blocks.length * 128;
  const samples = recording(blocks);
  console.log(`audio context: ${context.state} at ${context.rate} Hz; tapped ${(rendered / context.rate).toFixed(2)} s ` +
              `of output in ${replaySeconds} s (${blocks.length} blocks, up to sample ${samples.length}; ` +
              `${untapped(blocks)} samples after the first block not received)`);
  writeFileSync(join(work, 'page.f32'), Buffer.from(samples.buffer));
  // Where the page's samples did not follow on: the context passed that stretch before the page
  // scheduled it (the page's thread late), and the stream skipped it.
  const chunks = await page.evaluate(() => window.pageSound.chunks);
  const holes = [];
  for (let i = 1; i < chunks.length; ++i) {
    const hole = chunks[i].at - (chunks[i - 1].at + chunks[i - 1].seconds);
    if (hole > 1e-6 && hole < 0.1) holes.push(hole * 1000);
  }
  // How far the context's clock moved against the page's while it ran, from the first reading on:
  // the recording is on the context's clock, the tones on the page's.
  const clocks = await page.evaluate(() => window.pageSound.clocks);
  const offsets = clocks.map(([pageS, contextS]) => (contextS - pageS - (clocks[0][1] - clocks[0][0])) * 1000);
  console.log(`  the context's clock against the page's over ${(clocks.at(-1)[0] - clocks[0][0]).toFixed(1)} s: ` +
              `${Math.min(...offsets).toFixed(1)} to ${Math.max(...offsets).toFixed(1)} ms off where it started`);
  const ahead = chunks.map((chunk) => (chunk.at - chunk.now) * 1000);
  console.log(`  the page scheduled ${chunks.length} stretches of samples, ${(Math.min(...ahead)).toFixed(1)} to ` +
              `${(Math.max(...ahead)).toFixed(1)} ms ahead of the context's clock; ${holes.length} left a hole ` +
              `before them (under 100 ms: ${holes.map((h) => h.toFixed(1)).join(', ') || 'none'} ms)`);
  const tones = join(work, 'headless.tsv');
  // The page keeps no tone log: the headless run's tones stand for the program's, which keep to the
  // same timeline while the page's thread is not later than the sound's lag.
  console.log(execFileSync('python3', [join(root, 'bench', 'window', 'sound_check.py'), ...(process.env.EACH ? ['--each'] : []),
                                       join(work, 'page.f32'), tones, String(context.rate)]).toString().trimEnd());
} finally {
  await chromium.close();
  server.close();
  if (!process.env.KEEP) rmSync(work, { recursive: true, force: true });
}

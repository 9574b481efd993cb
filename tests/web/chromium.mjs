// The system's Chromium, headless, with a profile of its own that is removed when it closes: for
// the page's tests and its benchmark.
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// Found on PATH: never a browser downloaded for the tests.
function executable() {
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = join(folder, 'chromium');
    if (existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not on PATH');
}

// The browser and close(), which ends it and removes its profile; `extraArgs` go on its command
// line.
export async function launchChromium(extraArgs = []) {
  const profile = mkdtempSync(join(tmpdir(), 'doodlux-chromium-'));
  // Without a session's runtime folder the browser's sound client makes its own in the temporary
  // folder and leaves it there; inside the profile it goes with it.
  const env = { ...process.env };
  if (!env.XDG_RUNTIME_DIR) {
    env.XDG_RUNTIME_DIR = join(profile, 'runtime');
    mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
  }
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--window-size=1280,1100'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  try {
    const browser = await puppeteer.launch({ executablePath: executable(), headless: true, userDataDir: profile, args, env });
    return {
      browser,
      async close() {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
      },
    };
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
}

// The system's Chromium, headless, with a profile of its own that is removed when it closes: for
// the page's tests and its benchmark.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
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

// The browser and close(), which ends it and removes its profile.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'doodlux-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--window-size=1280,1100'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  try {
    const browser = await puppeteer.launch({ executablePath: executable(), headless: true, userDataDir: profile, args });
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

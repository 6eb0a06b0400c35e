// Headless Chromium as every browser test starts it (chromium-child.sh, so that it sees the keypads of
// keypad-emulator, which runs the test), in a profile of the run's own.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

// KEYLOOM_CHROMIUM (see chromium-child.sh) names the browser it starts.
const chromium = new URL('./chromium-child.sh', import.meta.url).pathname;

// args: more of Chromium's switches; ignoreDefaultArgs: puppeteer's own to leave out. close() also
// removes the profile.
export async function launchChromium({ args = [], ignoreDefaultArgs = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'keyloom-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: chromium,
        headless: true,
        userDataDir: profile,
        // One process: in the default mode a forked child now and then hangs on a lock of umockdev's
        // preload and stays behind.
        args: ['--no-sandbox', '--disable-gpu', '--single-process', '--no-first-run', '--window-size=1366,768', ...args],
        protocolTimeout: 600000,
        dumpio: !!process.env.KEYLOOM_BROWSER_LOG,
        ignoreDefaultArgs,
    });
    return {
        browser,
        async close() {
            await browser.close().catch(() => {});
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

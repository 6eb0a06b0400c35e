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
    const launch = () => puppeteer.launch({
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
    // Chromium in one process now and then dies as it starts, before any page (a segmentation fault,
    // about one start in fifty on a loaded machine): that is no run of the case, which starts again.
    let browser;
    for (let attempt = 1; !browser; ++attempt) {
        try {
            browser = await launch();
        } catch (error) {
            if (attempt === 3 || !String(error).includes('Failed to launch the browser process')) {
                rmSync(profile, { recursive: true, force: true });
                throw error;
            }
            process.stderr.write(`Chromium did not start (attempt ${attempt}), starting it again\n`);
        }
    }
    return {
        browser,
        async close() {
            await browser.close().catch(() => {});
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

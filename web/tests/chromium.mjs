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
    let profile = '';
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
    // seen three times in a row while other emulated keypads ran beside it): that is no run of the case,
    // which starts it again in a new profile after a short pause, short because the emulator's plug and
    // unplug cases count from its own start.
    const attempts = 3;
    let browser;
    for (let attempt = 1; !browser; ++attempt) {
        profile = mkdtempSync(join(tmpdir(), 'keyloom-chromium-'));
        try {
            browser = await launch();
        } catch (error) {
            rmSync(profile, { recursive: true, force: true });
            if (attempt === attempts || !String(error).includes('Failed to launch the browser process')) throw error;
            process.stderr.write(`Chromium did not start (attempt ${attempt}), starting it again\n`);
            await new Promise((resolve) => setTimeout(resolve, 250 * attempt));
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

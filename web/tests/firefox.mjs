// Firefox ESR for the pages' tests in a browser without WebHID, driven by puppeteer-core over WebDriver
// BiDi: the same Page API as in Chromium (goto, click, keyboard, uploadFile, evaluate), and what a page
// saves arriving as downloads in a folder of the run's own.
//   const firefox = await launchFirefox();
//   const page = await firefox.browser.newPage();
//   ... await firefox.saved('Name.bin') ...   // the bytes of a finished download
//   await firefox.close();
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const firefoxPath = process.env.KEYLOOM_FIREFOX ?? '/usr/lib/firefox-esr/firefox-esr';

export async function launchFirefox() {
    const downloads = mkdtempSync(join(tmpdir(), 'keyloom-firefox-downloads-'));
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: firefoxPath,
        headless: true,
        protocolTimeout: 300000,
        dumpio: !!process.env.KEYLOOM_BROWSER_LOG,
        // Every download into the run's folder, without asking.
        extraPrefsFirefox: {
            'browser.download.dir': downloads,
            'browser.download.folderList': 2,
            'browser.download.useDownloadDir': true,
            'browser.download.always_ask_before_handling_new_types': false,
        },
    });
    return {
        browser,
        downloads,
        // The bytes of the download NAME once Firefox has written it whole (it writes NAME.part first).
        async saved(name, limitMs = 10000) {
            const file = join(downloads, name);
            for (const started = Date.now(); Date.now() - started < limitMs;) {
                if (existsSync(file) && !readdirSync(downloads).some((entry) => entry.endsWith('.part'))) return readFileSync(file);
                await new Promise((done) => setTimeout(done, 100));
            }
            throw new Error(`no download ${name} (the folder holds ${readdirSync(downloads).join(', ') || 'nothing'})`);
        },
        async close() {
            await browser.close().catch(() => {});
            rmSync(downloads, { recursive: true, force: true });
        },
    };
}

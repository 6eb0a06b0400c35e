// The pages in Firefox ESR, a browser without WebHID: the site's worker gives them isolation (the
// threaded core runs) and keeps them for use offline; Keyferry's page says that keypads need another
// browser and still opens files; Scanscope's lists the keys typed into it and saves the list as a
// download; the editor's plays the editing table and offers the flash-drive way (editor-cases.mjs).
// Prints what it saw as JSON.
//   node firefox-pages.mjs SITE PORT CASE [FILE]
// CASE: keyferry (FILE: a .ckd), scanscope (FILE: tests/data/typed-keys.txt), editing (FILE: the
// editing table; what the page saves goes to KEYLOOM_WEB_STEPS), flashdrive (FILE: a .ckd).
import { readFileSync } from 'node:fs';
import { serve } from '../serve.mjs';
import { editorCases } from './editor-cases.mjs';
import { launchFirefox } from './firefox.mjs';

const [site, port, testCase, file] = process.argv.slice(2);
const base = `http://127.0.0.1:${port}/`;
const expect = (condition, what) => {
    if (!condition) throw new Error(`expected ${what}`);
};

const server = await serve(site, Number(port));
const firefox = await launchFirefox();
const result = {};
const page = await firefox.browser.newPage();
await page.setViewport({ width: 1366, height: 768 });
page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));

const visit = async (path, ready) => {
    await page.goto(`${base}${path}`);
    await page.waitForFunction(ready, { timeout: 60000 });
};
const keyferryReady = () => window.keyferry && !window.keyferry.isBusy();
const scanscopeReady = () => window.scanscope;
// The site under its worker, as after the first visit.
const underWorker = async () => {
    await visit('', () => navigator.serviceWorker.controller && window.keyloomSite?.version);
    result.version = await page.evaluate(() => window.keyloomSite.version);
};
// The host gone: what the pages do now comes from the worker.
const hostGone = async () => {
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
};

// The editor's cases, on the site under its worker; what the page saves arrives as downloads.
const editor = editorCases({ browser: firefox.browser, page, port, result, file, expect, saved: (name) => firefox.saved(name) });
const editorCase = (run) => async () => {
    await underWorker();
    expect(await page.evaluate(() => window.crossOriginIsolated && !('hid' in navigator)), 'an isolated page without WebHID');
    await run();
};

const cases = {
    editing: editorCase(editor.editing),
    flashdrive: editorCase(editor.flashdrive),
    async keyferry() {
        await underWorker();
        await visit('keyferry.html', keyferryReady);
        expect(await page.evaluate(() => window.crossOriginIsolated && !('hid' in navigator)), 'an isolated page without WebHID');
        result.notice = await page.$eval('#notice', (box) => (box.hidden ? '' : box.textContent));
        expect(result.notice.includes('no WebHID') && result.notice.includes('Chrome, Edge or Opera'), 'the page says why keypads need another browser');
        expect(await page.$eval('#btnConnect', (button) => button.disabled), 'Connect disabled');
        const open = async () => {
            await (await page.$('#fileInput')).uploadFile(file);
            await page.waitForFunction(() => !window.keyferry.isBusy() && document.querySelector('#edFileType').value, { timeout: 30000 });
            return page.$eval('#memoProgress', (box) => box.value);
        };
        result.progress = await open();
        expect(result.progress.includes('File read SUCCESSFUL.'), 'the file read');
        await hostGone();
        await visit('keyferry.html', keyferryReady);
        expect((await open()).includes('File read SUCCESSFUL.'), 'the page working offline');
    },
    async scanscope() {
        await underWorker();
        await visit('scanscope.html', scanscopeReady);
        expect(await page.evaluate(() => window.crossOriginIsolated), 'Scanscope on the threaded core');
        const lines = Object.fromEntries(readFileSync(file, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'))
            .map((line) => line.split('|')).map(([code, , , , , press, release]) => [code, [press, release]]));
        // Keys that Firefox's WebDriver types as a keyboard does (its Enter is the keypad's), with their
        // lines in the native session.
        const typed = ['KeyA', 'Digit1', 'Minus', 'Tab', 'Backspace', 'ArrowLeft'];
        const type = async () => {
            await page.evaluate(() => document.querySelector('#btnClear').click());
            await page.focus('#listArea');
            for (const code of typed) await page.keyboard.press(code);
            return (await page.$eval('#ListBox1', (list) => list.textContent)).split('\n').filter(Boolean).map((line) => line.trimEnd());
        };
        result.lines = await type();
        const wanted = typed.flatMap((code) => lines[code]);
        expect(JSON.stringify(result.lines) === JSON.stringify(wanted), `the native lines ${JSON.stringify(wanted)}`);
        // No file picker here: Save is a download of the name typed, a line each with CR LF.
        await page.click('#btnSave');
        await page.$eval('#edSaveName', (name) => { name.value = 'keys'; });
        await page.click('#btnSaveOk');
        const saved = (await firefox.saved('keys.txt')).toString('utf8');
        expect(saved === result.lines.map((line) => `${line}\r\n`).join(''), `the saved list, not ${JSON.stringify(saved)}`);
        await hostGone();
        await visit('scanscope.html', scanscopeReady);
        expect(JSON.stringify(await type()) === JSON.stringify(wanted), 'Scanscope working offline');
    },
};

try {
    await cases[testCase]();
} catch (error) {
    result.error = String(error);
} finally {
    await firefox.close();
    server.close();
}
console.log(JSON.stringify(result));
process.exit(result.error ? 1 : 0);

// Runs one case of Keyferry's page in headless Chromium (started here, so that it sees the keypads of
// keypad-emulator, which runs this script) and prints what the page showed as JSON.
//   node page-driver.mjs SITE PORT CASE [FILE]
// CASE: standard | prg | firmware (FILE is opened, then Download) ...
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const [site, port, testCase, file] = process.argv.slice(2);
// See chromium-child.sh; KEYLOOM_CHROMIUM names the browser it starts.
const chromium = new URL('./chromium-child.sh', import.meta.url).pathname;

const server = await serve(site, Number(port));
const profile = mkdtempSync(join(tmpdir(), 'keyloom-chromium-'));
const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // One process: in the default mode a forked child now and then hangs on a lock of umockdev's
    // preload and stays behind.
    args: ['--no-sandbox', '--disable-gpu', '--single-process', '--no-first-run', '--window-size=1366,768'],
    protocolTimeout: 600000,
    dumpio: !!process.env.KEYLOOM_BROWSER_LOG,
});
const result = { messages: [] };
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
    page.on('framenavigated', (frame) => process.stderr.write(`navigated: ${frame.url()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    await page.goto(`http://127.0.0.1:${port}/keyferry.html`);
    await page.waitForFunction(() => window.keyferry && !window.keyferry.isBusy(), { timeout: 60000 });

    // Answers every message box with its default button and notes it.
    const answerBoxes = async () => {
        const open = await page.$('dialog[open]');
        if (!open) return false;
        const box = await open.evaluate((dialog) => ({
            id: dialog.id,
            title: dialog.querySelector('h2')?.textContent ?? '',
            text: dialog.querySelector('#dlgMessageText')?.textContent ?? dialog.querySelector('.guide-text')?.textContent ?? '',
        }));
        result.messages.push(box);
        const button = { dlgMessage: '#btnOk:not([hidden]), #btnYes', frmDownloadFail: '#btnCancel', frmTMode: '#btnTModeClose', frmFlashDrive: '#btnFlashClose' }[box.id];
        await page.click(`#${box.id} ${button.split(', ').join(`, #${box.id} `)}`);
        return true;
    };
    const untilIdle = async () => {
        const started = Date.now();
        for (;;) {
            await answerBoxes();
            if (await page.evaluate(() => !window.keyferry.isBusy())) return Date.now() - started;
            await new Promise((done) => setTimeout(done, 50));
        }
    };

    result.keypadAtStart = await page.$eval('#memoKeypad', (box) => box.value);
    if (file) {
        // As the picker of Open File does: the input's change event.
        const input = await page.$('#fileInput');
        await input.uploadFile(file);
        await page.waitForFunction(() => !window.keyferry.isBusy() && document.querySelector('#edFileType').value, { timeout: 30000 });
    }
    if (testCase === 'prg') await page.evaluate(() => window.keyferry.core._keyferry_command(6, 1));
    if (['standard', 'prg', 'firmware'].includes(testCase)) {
        await untilIdle();
        const started = Date.now();
        await page.click('#btnDownload');
        await untilIdle();
        result.downloadMs = Date.now() - started;
    }
    result.progress = await page.$eval('#memoProgress', (box) => box.value);
    result.keypad = await page.$eval('#memoKeypad', (box) => box.value);
} catch (error) {
    result.error = String(error);
} finally {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(result));
process.exit(result.error ? 1 : 0);

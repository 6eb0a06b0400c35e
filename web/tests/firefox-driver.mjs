// Runs one case of the editor's page in Firefox ESR (puppeteer-core over WebDriver BiDi), which has no
// WebHID but runs the pages' threaded core, and prints what the page showed as JSON.
//   node firefox-driver.mjs SITE PORT CASE [FILE]
// CASE: editing or flashdrive (editor-cases.mjs). What the page saves goes to KEYLOOM_WEB_STEPS.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';
import { editorCases } from './editor-cases.mjs';

const [site, port, testCase, file] = process.argv.slice(2);
const firefox = process.env.KEYLOOM_FIREFOX ?? '/usr/lib/firefox-esr/firefox-esr';
const server = await serve(site, Number(port), { isolated: true });
const profile = mkdtempSync(join(tmpdir(), 'keyloom-firefox-'));
const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
    protocolTimeout: 600000, dumpio: !!process.env.KEYLOOM_BROWSER_LOG });
const result = { browser: await browser.version() };
const expect = (condition, what) => {
    if (!condition) throw new Error(`expected ${what}`);
};
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    const cases = editorCases({ browser, page, port, result, file, expect, savesInPage: true });
    if (!cases[testCase]) throw new Error(`no case ${testCase}`);
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    result.isolated = await page.evaluate(() => window.crossOriginIsolated && !('hid' in navigator));
    expect(result.isolated, 'an isolated page without WebHID');
    await cases[testCase]();
} catch (error) {
    result.error = String(error);
} finally {
    await browser.close().catch(() => {});
    server.close();
    rmSync(profile, { recursive: true, force: true });
}
console.log(JSON.stringify(result));
process.exit(result.error ? 1 : 0);

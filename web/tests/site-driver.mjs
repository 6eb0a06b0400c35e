// The browser edition as one app, in headless Chromium: installable, started on a file the system opens
// with it, working offline, complete on a host that sends no isolation headers, and updated at the next
// start. Run by run-case.sh (under keypad-emulator), which compares what the keypad stored with what the
// native tool stores; prints what it saw as JSON.
//   node site-driver.mjs SITE PORT CASE [FILE]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { serve } from '../serve.mjs';
import { launchChromium } from './chromium.mjs';

const [site, port, testCase, file] = process.argv.slice(2);
const origin = `http://127.0.0.1:${port}`;
const source = new URL('../..', import.meta.url).pathname;
const expect = (condition, what) => {
    if (!condition) throw new Error(`expected ${what}`);
};
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The site as a host would hold it: a copy (which the update case changes), under a folder as GitHub
// Pages serves a project's site.
const work = mkdtempSync(join(tmpdir(), 'keyloom-site-'));
const folder = '/keyloom/';
const hosted = join(work, folder);
cpSync(site, hosted, { recursive: true });
const base = `${origin}${folder}`;

let server = await serve(work, Number(port), { isolated: testCase !== 'site-unisolated' });
const chromium = await launchChromium();
const { browser } = chromium;
const result = { messages: [] };

// What a page of the site shows and does, by its name.
function watch(page) {
    page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    page.on('framenavigated', (frame) => process.stderr.write(`navigated: ${frame.url()}\n`));
    return page;
}
const usable = {
    index: () => document.querySelector('.programs a'),
    keyferry: () => window.keyferry && !window.keyferry.isBusy(),
    scanscope: () => window.scanscope,
    editor: () => window.editorPage?.ready,
};
async function visit(page, name, path = `${name}.html`) {
    await page.goto(`${base}${path}`);
    await page.waitForFunction(usable[name], { timeout: 60000 });
}
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller && window.keyloomSite?.version,
    { timeout: 60000 });
const siteVersion = (page) => page.evaluate(() => window.keyloomSite.version);
const siteNotice = (page) => page.$eval('#siteNotice', (box) => (box.hidden ? '' : box.textContent)).catch(() => '');

// Keyferry: answers every box with its default button, until the page is idle.
async function untilIdle(page) {
    for (;;) {
        const open = await page.$('dialog[open]');
        if (open) {
            result.messages.push(await open.evaluate((dialog) => ({ id: dialog.id, title: dialog.querySelector('h2')?.textContent ?? '' })));
            await page.evaluate(() => [...document.querySelectorAll('dialog[open] .buttons button')]
                .find((button) => !button.hidden && button.value !== 'no')?.click());
        } else if (await page.evaluate(() => !window.keyferry.isBusy())) {
            return;
        }
        await sleep(50);
    }
}
const progress = (page) => page.$eval('#memoProgress', (box) => box.value);
// Keyferry downloads FILE to the emulated keypad, which run-case.sh then compares with the native download.
async function download(page) {
    await (await page.$('#fileInput')).uploadFile(file);
    await page.waitForFunction(() => !window.keyferry.isBusy() && document.querySelector('#edFileType').value, { timeout: 30000 });
    await page.click('#btnDownload');
    await untilIdle(page);
    expect((await progress(page)).includes('SUCCESS! Download Complete.'), `a successful download, not ${await progress(page)}`);
}
// Scanscope lists the keys typed into it.
async function typesKeys(page) {
    await page.focus('#listArea');
    await page.keyboard.press('KeyQ');
    const lines = await page.$eval('#ListBox1', (list) => list.textContent);
    expect(/^ 15 +51 +q$/m.test(lines), `Scanscope's line for Q, not ${JSON.stringify(lines)}`);
}
// The editor: an example of the site opened, a code added to a key, and the work saved. The pickers are
// taken away (a headless browser cannot show them), so saving ends as a download, whose bytes the page
// keeps here; the .ckd holds the edit and the .bin beside it is what keyloom bin makes of that .ckd.
const savesInPage = (page) => page.evaluateOnNewDocument(() => {
    delete window.showSaveFilePicker;
    delete window.showOpenFilePicker;
    window.savedFiles = {};
    const blobs = new Map();
    const createObjectURL = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
        const url = createObjectURL(blob);
        blobs.set(url, blob);
        return url;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        const blob = this.download && blobs.get(this.href);
        if (!blob) return click.call(this);
        void blob.arrayBuffer().then((bytes) => {
            window.savedFiles[this.download] = Array.from(new Uint8Array(bytes));
        });
    };
});
const editorIdle = (page) => page.waitForFunction(() => !window.editorPage.isBusy() || document.querySelector('dialog[open]'),
    { timeout: 30000 });
async function saved(page, name) {
    const bytes = await page.waitForFunction((wanted) => window.savedFiles?.[wanted], { timeout: 30000 }, name);
    const path = join(work, name);
    writeFileSync(path, Buffer.from(await bytes.jsonValue()));
    return path;
}
const cli = (...args) => execFileSync(process.env.KEYLOOM_CLI, args, { encoding: 'utf8' });
async function edits(page, name) {
    const example = 'DefaultRK48.ckd';
    await page.click('#btnExamples');
    await page.waitForSelector(`#menuExamples:not([hidden]) button[data-name="${example}"]`, { timeout: 10000 });
    await page.click(`#menuExamples button[data-name="${example}"]`);
    await page.waitForFunction((wanted) => document.querySelector('#lblFilename').textContent === wanted, { timeout: 10000 }, example);
    await page.click('#Key2');
    await editorIdle(page);
    await page.focus('#StringGrid1');
    await page.keyboard.type('x');
    await editorIdle(page);
    await page.click('#btnSaveAs');
    await page.waitForSelector('#dlgSaveAs[open]', { timeout: 10000 });
    await page.$eval('#edSaveName', (input, to) => { input.value = to; }, name);
    await page.click('#btnSaveAsOk');
    const ckd = await saved(page, name);
    await page.waitForSelector('#btnSaveBinBeside', { timeout: 10000 });
    await page.click('#btnSaveBinBeside');
    const bin = await saved(page, name.replace(/\.ckd$/, '.bin'));
    const codes = (path) => cli('decode', path, '--key', '2', '--level', '1').split('\n').filter((line) => line.includes('\t'));
    const key2 = codes(ckd);
    const added = key2.filter((line) => !codes(join(source, 'resources/Examples/Macro_Files', example)).includes(line));
    expect(added.length === 1 && /\tX$/i.test(added[0]), `key 2 with an X added, not ${JSON.stringify(key2)}`);
    cli('bin', ckd, '-o', join(work, 'native.bin'));
    expect(readFileSync(bin).equals(readFileSync(join(work, 'native.bin'))), 'the page\'s .bin as keyloom bin makes it');
    return key2;
}
// The programs' pages in this site.
const manifest = JSON.parse(readFileSync(join(hosted, 'manifest.webmanifest'), 'utf8'));
const pages = manifest.shortcuts.map((shortcut) => shortcut.url);

// The browser offline, as DevTools' offline emulation makes it (for the page and for its worker), and the
// host gone too.
async function offline(page) {
    const emulate = async (session) => {
        await session.send('Network.enable');
        await session.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    };
    await emulate(await page.createCDPSession());
    const worker = browser.targets().find((target) => target.type() === 'service_worker' && target.url().startsWith(base));
    expect(worker, 'the site\'s worker running');
    await emulate(await worker.createCDPSession());
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
}

// The page gets FILE as a launch of the installed app gives it (launchQueue), in a file of the origin's
// own file system, as a handle.
const launches = (page) => page.evaluateOnNewDocument((name, bytes) => {
    Object.defineProperty(window, 'launchQueue', { value: { setConsumer(consumer) {
        void (async () => {
            const handle = await (await navigator.storage.getDirectory()).getFileHandle(name, { create: true });
            const writer = await handle.createWritable();
            await writer.write(Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0)));
            await writer.close();
            consumer({ files: [handle] });
        })();
    } } });
}, basename(file), readFileSync(file).toString('base64'));

const cases = {
    // Installable as Chromium judges it, with the manifest's programs, icons and file handlers; a file
    // the system opens with the installed app starts the editor's page on it, which opens it, and
    // Keyferry's, which downloads it as the desktop Keyferry does for its argument. The launch itself cannot be started from here (this
    // Chromium's DevTools have no PWA domain): the page gets the file through launchQueue, as a launch
    // gives it. A definition, as the editor's Download hands it on, where a .bin or .upg would take
    // the flash drive or 84 s of firmware.
    async 'site-install'() {
        const page = watch(await browser.newPage());
        await visit(page, 'index', '');
        await controlled(page);
        const cdp = await page.createCDPSession();
        result.installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
        expect(result.installability.length === 0, `installable, not ${JSON.stringify(result.installability)}`);
        const app = await cdp.send('Page.getAppManifest');
        expect(app.errors.length === 0, `a manifest without errors, not ${JSON.stringify(app.errors)}`);
        expect(app.manifest.startUrl === base && app.manifest.scope === base, 'the start page and the scope of the site');
        result.shortcuts = app.manifest.shortcuts.map((shortcut) => shortcut.name);
        expect(['editor.html', 'keyferry.html', 'scanscope.html'].every((page) => pages.includes(page)), `a shortcut to each program, not ${pages}`);
        // Every program the start page offers, and every page and icon the manifest names, is there.
        const offered = await page.$$eval('.programs a', (links) => links.map((link) => link.href));
        expect(JSON.stringify(offered) === JSON.stringify(app.manifest.shortcuts.map((shortcut) => shortcut.url)),
            `the start page's programs as the shortcuts, not ${offered}`);
        const named = [...manifest.icons, ...manifest.shortcuts.flatMap((shortcut) => [shortcut, ...shortcut.icons]),
            ...manifest.file_handlers.map((handler) => ({ src: handler.action }))].map((entry) => entry.src ?? entry.url);
        const missing = await page.evaluate(async (paths) => (await Promise.all(paths.map(async (path) =>
            ((await fetch(path)).ok ? '' : path)))).filter(Boolean), named);
        expect(missing.length === 0, `everything the manifest names, not without ${missing}`);
        const sizes = manifest.icons.filter((icon) => icon.purpose === 'any').map((icon) => icon.sizes);
        expect(['192x192', '512x512'].every((size) => sizes.includes(size)), 'the icons of 192 and 512 pixels');
        // The files of the desktop programs, each to the page of its program.
        result.fileHandlers = Object.fromEntries(manifest.file_handlers.map((handler) => [handler.action,
            Object.values(handler.accept).flat()]));
        expect(JSON.stringify(result.fileHandlers['keyferry.html']) === JSON.stringify(['.bin', '.upg']), 'Keyferry opens .bin and .upg files');
        expect(JSON.stringify(result.fileHandlers['editor.html']) === JSON.stringify(['.ckd']), 'the editor opens .ckd files');

        // The editor started on a definition the system opens with the app: it opens it, as the desktop
        // editor does its argument.
        const editor = watch(await browser.newPage());
        await launches(editor);
        await visit(editor, 'editor');
        await editor.waitForFunction((name) => document.querySelector('#lblFilename').textContent === name, { timeout: 30000 }, basename(file));
        result.editorFile = basename(file);
        await editor.close();

        const launched = watch(await browser.newPage());
        await launches(launched);
        await launched.goto(`${base}keyferry.html`);
        await launched.waitForFunction(() => window.keyferry && document.querySelector('#memoFileName').value, { timeout: 60000 });
        result.fileName = await launched.$eval('#memoFileName', (box) => box.value);
        expect(result.fileName === basename(file), `the launched file loaded, not ${result.fileName}`);
        await launched.waitForFunction(() => window.keyferry.timings.length > 0 || document.querySelector('dialog[open]'), { timeout: 60000 });
        await untilIdle(launched);
        result.progress = await progress(launched);
        expect(result.progress.includes('SUCCESS! Download Complete.'), 'the launched file downloaded at once');
    },

    // The site kept whole: reloaded offline, every page works, and every file of the version is there.
    async 'site-offline'() {
        const page = watch(await browser.newPage());
        await savesInPage(page);
        await visit(page, 'index', '');
        await controlled(page);
        result.firstNotices = await page.evaluate(() => window.keyloomSite?.notices);
        expect(JSON.stringify(result.firstNotices).includes('is kept in this browser now') &&
            !JSON.stringify(result.firstNotices).includes('is ready'), 'the first visit told that the site is kept, not that another version waits');
        await offline(page);
        await page.reload();
        await page.waitForFunction(usable.index, { timeout: 30000 });
        expect(!(await page.evaluate(() => navigator.onLine)), 'the browser offline');
        const files = JSON.parse(/^const SITE=(.*);$/m.exec(readFileSync(join(hosted, 'sw.js'), 'utf8'))[1]).files;
        const notKept = await page.evaluate(async (paths) => (await Promise.all(paths.map(async (path) =>
            ((await fetch(path).catch(() => null))?.ok ? '' : path)))).filter(Boolean), files.map((entry) => entry.path));
        expect(notKept.length === 0, `every file of the site offline, not ${notKept}`);
        for (const url of pages) {
            const name = url.replace(/\.html$/, '');
            await visit(page, name, url);
            expect(await page.evaluate(() => window.crossOriginIsolated), `${name} isolated offline`);
            // Every page tells of the site's versions.
            await page.waitForFunction(() => window.keyloomSite?.version, { timeout: 10000 });
            if (name === 'keyferry') await download(page);
            if (name === 'scanscope') await typesKeys(page);
            if (name === 'editor') result.editorKey2 = await edits(page, 'offline.ckd');
        }
    },

    // A host without the isolation headers (GitHub Pages, say): the first visit reloads once, under the
    // worker, and then runs the threaded core; Keyferry downloads and Scanscope runs on it too.
    async 'site-unisolated'() {
        const page = watch(await browser.newPage());
        let loads = 0;
        page.on('load', () => ++loads);
        await visit(page, 'keyferry');
        result.loads = loads;
        expect(loads === 2, `one reload, not ${loads - 1}`);
        expect(await page.evaluate(() => window.crossOriginIsolated), 'isolated after the reload');
        const host = await page.evaluate(async () => (await fetch('keyferry.html', { cache: 'no-store' })).headers.get('Cross-Origin-Opener-Policy'));
        result.fromWorker = host;
        expect(host === 'same-origin', 'the worker\'s headers on what it serves');
        await download(page);
        await visit(page, 'scanscope');
        expect(await page.evaluate(() => window.crossOriginIsolated), 'Scanscope isolated, on the threaded core');
        await typesKeys(page);
        // The editor's first visit, in a browser that has not met the site yet: the same one reload.
        await page.evaluate(async () => {
            for (const registration of await navigator.serviceWorker.getRegistrations()) await registration.unregister();
            for (const name of await caches.keys()) await caches.delete(name);
        });
        await page.close();
        const editor = watch(await browser.newPage());
        await savesInPage(editor);
        let editorLoads = 0;
        editor.on('load', () => ++editorLoads);
        await visit(editor, 'editor');
        result.editorLoads = editorLoads;
        expect(editorLoads === 2, `the editor reloaded once, not ${editorLoads - 1} times`);
        expect(await editor.evaluate(() => window.crossOriginIsolated), 'the editor isolated after the reload');
        result.editorKey2 = await edits(editor, 'unisolated.ckd');
    },

    // A new version on the host: it installs beside the one in use, the page says it takes over at the
    // next start, and it does once every page of the old one is closed. A host that serves a file of
    // another version than its worker names keeps the old version in use, and the page says why.
    async 'site-update'() {
        let page = watch(await browser.newPage());
        await visit(page, 'index', '');
        await controlled(page);
        const first = await siteVersion(page);
        // The editor open beside it, as the new version comes.
        const editor = watch(await browser.newPage());
        await visit(editor, 'editor');
        // A tab behind another paints no frames: the waits in it poll.
        await page.bringToFront();
        // A new version: a file changed, and the site made one app again.
        const make = (change) => {
            change();
            execFileSync(process.execPath, [join(source, 'web/site/make-site.mjs'), source, hosted, first.split('+')[0]], { stdio: 'pipe' });
        };
        make(() => writeFileSync(join(hosted, 'style.css'), `${readFileSync(join(hosted, 'style.css'), 'utf8')}\n/* v2 */\n`));
        await page.reload();
        await page.waitForFunction(() => window.keyloomSite?.notices.some((text) => text.includes('is ready')), { timeout: 60000 });
        result.readyNotice = await siteNotice(page);
        expect(await siteVersion(page) === first, 'the old version still in use');
        await editor.waitForFunction(() => window.keyloomSite?.notices.some((text) => text.includes('is ready')), { timeout: 60000, polling: 100 });
        expect(await siteVersion(editor) === first, 'the old version still in use in the editor');
        expect(!(await page.evaluate(async () => (await (await fetch('style.css')).text()).includes('v2'))), 'the old files still served');
        // The notice as a screen reader meets it.
        const axe = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
        await page.setBypassCSP(true);
        await page.reload();
        await page.waitForFunction(() => window.keyloomSite?.notices.length, { timeout: 60000 });
        await page.evaluate(axe);
        result.violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
            .map((v) => `${v.id}: ${v.help}`));
        expect(result.violations.length === 0, `no accessibility faults with the notice, not ${result.violations}`);

        // The next start: every page closed, then the site opened again, in the editor.
        await page.close();
        await editor.close();
        await sleep(1000);
        page = watch(await browser.newPage());
        await visit(page, 'editor');
        await page.waitForFunction((old) => window.keyloomSite.version && window.keyloomSite.version !== old, { timeout: 60000 }, first);
        result.updatedNotice = await siteNotice(page);
        const second = await siteVersion(page);
        expect(result.updatedNotice.includes(`updated to version ${second.replace('+', ' (build ')})`), `the update told, not ${result.updatedNotice}`);
        expect(await page.evaluate(async () => (await (await fetch('style.css')).text()).includes('v2')), 'the new files served');
        result.caches = await page.evaluate(() => caches.keys());
        expect(result.caches.length === 1 && result.caches[0].endsWith(second), `only the new version kept, not ${result.caches}`);

        // A host half way through a deployment: the worker names a file the host serves otherwise.
        make(() => writeFileSync(join(hosted, 'style.css'), `${readFileSync(join(hosted, 'style.css'), 'utf8')}\n/* v3 */\n`));
        writeFileSync(join(hosted, 'keyferry.html'), `${readFileSync(join(hosted, 'keyferry.html'), 'utf8')}\n<!-- not v3 -->\n`);
        await page.reload();
        await page.waitForFunction(() => window.keyloomSite?.notices.some((text) => text.includes('could not be kept')), { timeout: 60000 });
        result.failedNotice = await siteNotice(page);
        expect(result.failedNotice.includes('keyferry.html'), 'the file that did not match named');
        expect(await siteVersion(page) === second, 'the last good version still in use');
    },
};

try {
    await cases[testCase]();
} catch (error) {
    result.error = String(error);
} finally {
    await chromium.close();
    server.close();
    rmSync(work, { recursive: true, force: true });
}
console.log(JSON.stringify(result));
process.exit(result.error ? 1 : 0);

// Runs one case of Keyferry's page in headless Chromium (started here, so that it sees the keypads of
// keypad-emulator, which runs this script) and prints what the page showed as JSON.
//   node page-driver.mjs SITE PORT CASE [FILE]
// CASE: one of the cases below.
import { existsSync, mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import { editorCases } from './editor-cases.mjs';
import { launchChromium } from './chromium.mjs';

const [site, port, testCase, file] = process.argv.slice(2);

// scanscope-lite, not-isolated: from a host that does not isolate the page (the thread-less core).
const server = await serve(site, Number(port), { isolated: !['scanscope-lite', 'not-isolated'].includes(testCase) });
const chromium = await launchChromium({
    args: testCase === 'nohid' ? ['--disable-blink-features=WebHID'] : [],
    // Puppeteer keeps background pages at full speed; the background case needs the browser's own ways.
    ignoreDefaultArgs: testCase === 'background'
        ? ['--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows']
        : [],
});
const { browser } = chromium;
const result = { messages: [] };
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    // A host without the isolation headers where the site's worker cannot stand in for them either.
    if (testCase === 'not-isolated') await page.setBypassServiceWorker(true);
    page.on('console', (message) => process.stderr.write(`page: ${message.text()}\n`));
    page.on('framenavigated', (frame) => process.stderr.write(`navigated: ${frame.url()}\n`));
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error}\n`));
    // Opens one of the site's pages and waits until its buttons work.
    const usable = {
        keyferry: testCase === 'not-isolated' ? () => !document.querySelector('#notice').hidden
            : () => window.keyferry && !window.keyferry.isBusy(),
        scanscope: () => window.scanscope,
        editor: () => window.editorPage?.ready,
        index: () => true,
    };
    const visit = async (name) => {
        await page.goto(`http://127.0.0.1:${port}/${name}.html`);
        await page.waitForFunction(usable[name], { timeout: 60000 });
    };
    const navigated = Date.now();
    const editorCase = testCase.startsWith('editor-');
    await visit(testCase.startsWith('scanscope') ? 'scanscope' : editorCase ? 'editor' : 'keyferry');
    // From navigation to a page whose buttons work, the keypad search included.
    result.readyMs = Date.now() - navigated;

    // The download-failed guide's answer.
    let guideChoice = '#btnCancel';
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
        // OK, or Yes to a question; the guides are closed.
        const buttons = { dlgMessage: ['#btnOk', '#btnYes'], frmDownloadFail: [guideChoice], frmTMode: ['#btnTModeClose'], frmFlashDrive: ['#btnFlashClose'] }[box.id];
        await page.evaluate((ids) => ids.map((id) => document.querySelector(id)).find((b) => !b.hidden).click(), buttons);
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

    const keypadText = () => page.$eval('#memoKeypad', (box) => box.value);
    const progressText = () => page.$eval('#memoProgress', (box) => box.value);
    const openFile = async (path) => {
        // As the picker of Open File does: the input's change event.
        const input = await page.$('#fileInput');
        await input.uploadFile(path);
        await page.waitForFunction(() => !window.keyferry.isBusy() && document.querySelector('#edFileType').value, { timeout: 30000 });
    };
    const click = async (id) => {
        const started = Date.now();
        await page.click(id);
        await untilIdle();
        return Date.now() - started;
    };
    // Waits until the Keypad box shows text, without any click: the page followed a plug or unplug.
    const keypadShows = (text, limit = 30000) =>
        page.waitForFunction((wanted) => document.querySelector('#memoKeypad').value.includes(wanted), { timeout: limit }, text);
    const expect = (condition, what) => {
        if (!condition) throw new Error(`expected ${what}`);
    };

    result.keypadAtStart = testCase.startsWith('scanscope') || editorCase || testCase === 'not-isolated' ? '' : await keypadText();
    // Everything the page shows in text: its boxes, its notice, and the message boxes answered.
    const everythingShown = async () => JSON.stringify(result.messages) + (await progressText()) + (await keypadText()) +
        (await page.$eval('#notice', (box) => box.textContent)) + (await page.$eval('#memoFileName', (box) => box.value));
    // Saves through the page into a folder of the run's own, and returns the file's bytes.
    const savedDownload = async (click, name) => {
        const downloads = mkdtempSync(join(tmpdir(), 'keyloom-downloads-'));
        try {
            const cdp = await page.createCDPSession();
            await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
            await click();
            const saved = join(downloads, name);
            for (let i = 0; i < 50 && !existsSync(saved); ++i) await new Promise((done) => setTimeout(done, 100));
            return existsSync(saved) ? readFileSync(saved) : null;
        } finally {
            rmSync(downloads, { recursive: true, force: true });
        }
    };
    // After a download: its timing, and that it succeeded.
    const downloaded = async () => {
        // The download's own: the command with the most pauses (a hot-plug search may follow it).
        result.timing = await page.evaluate(() => window.keyferry.timings.reduce((a, b) => (b.pausesMs > a.pausesMs ? b : a)));
        result.hid = await page.evaluate(() => window.keyferry.hidTimes());
        // No pause the keypad is promised comes short: between one report's answer and the next report the
        // page waited at least the shortest pause of a download (10 ms), for every report of it.
        const gaps = await page.evaluate(() => {
            const calls = window.keyferry.hidTimeline();
            return calls.slice(1).map((call, i) => call.made - calls[i].answered);
        });
        result.shortestGap = Math.min(...gaps);
        result.gapsUnder10 = gaps.filter((gap) => gap < 10).length;
        expect((await progressText()).includes('SUCCESS! Download Complete.'), 'a successful download');
    };
    const cases = {
        async standard() {
            await openFile(file);
            result.downloadMs = await click('#btnDownload');
            await downloaded();
            // A definition in feature reports: 10 ms at least after each.
            if (file.endsWith('.ckd')) expect(result.gapsUnder10 === 0, `no report sooner than 10 ms after the last one's answer (shortest ${result.shortestGap} ms)`);
        },
        // Users switch tabs while a download runs: in a background tab Chromium throttles timers, which
        // pace nothing here (the pauses are sleeps of the core's worker).
        async background() {
            await openFile(file);
            const other = await browser.newPage();
            await other.bringToFront();
            expect(await page.evaluate(() => document.visibilityState) === 'hidden', 'the page in the background');
            const started = Date.now();
            await page.evaluate(() => document.querySelector('#btnDownload').click());
            await page.waitForFunction(() => window.keyferry.isBusy(), { timeout: 30000 });
            await untilIdle();
            result.downloadMs = Date.now() - started;
            await downloaded();
        },
        // A second Keyferry page waits while the first talks to the keypads, and starts once it closes.
        async secondpage() {
            expect(result.keypadAtStart.includes('KEYPAD found'), 'the keypad found by the first page');
            const second = await browser.newPage();
            await second.goto(`http://127.0.0.1:${port}/keyferry.html`);
            await second.waitForFunction(() => window.keyferry && window.keyferry.waitsForKeypads, { timeout: 30000 });
            result.secondNotice = await second.$eval('#notice', (box) => (box.hidden ? '' : box.textContent));
            expect(result.secondNotice.includes('already open in another tab'), 'the second page says why it waits');
            expect(await second.$eval('#btnDownload', (button) => button.disabled), 'Download waits too');
            await page.close();
            await second.waitForFunction(() => !window.keyferry.isBusy() &&
                document.querySelector('#memoKeypad').value.includes('KEYPAD found'), { timeout: 30000 });
            expect(await second.$eval('#notice', (box) => box.hidden), 'the notice gone');
            expect(!(await second.$eval('#btnDownload', (button) => button.disabled)), 'Download usable');
        },
        async prg() {
            await page.evaluate(() => document.querySelector('#miPrgTMode').click());
            await untilIdle();
            await cases.standard();
        },
        // The browser tells that the keypad left before it answers the report that sent it away, and then
        // never answers it (as Chromium does for a call under way when its device leaves): every answer
        // comes a while after the keypad took the report, longer than the keypad takes to leave.
        async 'prg-parting'() {
            await page.evaluate(() => {
                const gone = new Set();
                window.unanswered = 0;
                navigator.hid.addEventListener('disconnect', (event) => gone.add(event.device));
                for (const name of ['sendReport', 'sendFeatureReport', 'receiveFeatureReport']) {
                    const real = HIDDevice.prototype[name];
                    HIDDevice.prototype[name] = function (...args) {
                        const answer = real.apply(this, args);
                        return new Promise((settle, fail) => setTimeout(() => {
                            if (!gone.has(this)) answer.then(settle, fail);
                            else window.unanswered += 1;
                        }, 60));
                    };
                }
            });
            await cases.prg();
            expect(!(await progressText()).includes('FAILED'), 'nothing told as failed');
            result.unanswered = await page.evaluate(() => window.unanswered);
            expect(result.unanswered > 0, 'a report left unanswered by the keypad\'s leaving');
        },
        async firmware() {
            await cases.standard();
        },
        async erase() {
            result.downloadMs = await click('#btnEraseCkd');
            expect(result.messages.some((box) => box.text.includes('Erase command sent')), 'the erase message');
        },
        // The flash-drive way in a page: its guide, with the .bin offered to save.
        async flashdrive() {
            await page.evaluate(() => document.querySelector('#miFlashDrive').click());
            await untilIdle();
            await openFile(file);
            await click('#btnDownload');
            const guide = result.messages.find((box) => box.id === 'frmFlashDrive');
            expect(guide && guide.text.includes('QUORIX'), 'the flash-drive guide');
            expect(!guide.text.includes('Show Folders'), 'no step naming a button the page does not have');
            expect(await page.$eval('#btnSaveBin', (button) => !button.hidden && !button.disabled), 'Save the .bin');
        },
        // The flash-drive way with a .ckd: the guide offers the .bin built from it, the bytes `keyloom bin`
        // writes, under the .ckd's name; the built file is gone once the guide closes.
        async 'flashdrive-ckd'() {
            await page.evaluate(() => document.querySelector('#miFlashDrive').click());
            await untilIdle();
            await openFile(file);
            await page.click('#btnDownload');
            await page.waitForSelector('#frmFlashDrive[open]', { timeout: 30000 });
            const guide = await page.$eval('#frmFlashDrive', (dialog) => dialog.querySelector('.guide-text').textContent);
            expect(!guide.includes('Show Folders') && guide.includes('QUORIX'), 'the page\'s own steps');
            const name = file.split('/').pop().replace(/\.ckd$/i, '.bin');
            const saved = await savedDownload(() => page.click('#btnSaveBin'), name);
            expect(saved && saved.equals(readFileSync(process.env.KEYLOOM_EXPECTED_BIN)), `${name} saved, as keyloom bin writes it`);
            await untilIdle();
            expect(!result.messages.some((box) => box.title === 'Download Mismatch'), 'no Download Mismatch');
            expect(JSON.stringify(await page.evaluate(() => window.keyferry.files())) === JSON.stringify([file.split('/').pop()]),
                'only the .ckd left in the page\'s memory');
        },
        // Two kinds at once: the search refuses, and so does Download.
        async conflict() {
            expect(result.keypadAtStart.includes('Please connect only ONE programmable device'), 'the conflict text');
            await openFile(file);
            await click('#btnDownload');
            expect(result.messages.some((box) => box.title === 'Download Conflict'), 'the download refused');
        },
        // The emulator plugs the keypad in a while after the start and pulls it out again.
        async hotplug() {
            expect(result.keypadAtStart.includes('No Quorix found'), 'no keypad at the start');
            await keypadShows('KEYPAD found');
            await keypadShows('No Quorix found');
        },
        // The emulator pulls the keypad out during the download. The browser never settles a report call
        // that was under way then, nor one made after: the page fails them at the disconnect, so no call
        // of the download ends at its time limit. Measured: from the disconnect to the failure told.
        async pulled() {
            await openFile(file);
            await page.evaluate(() => {
                navigator.hid.addEventListener('disconnect', () => { window.goneAt = performance.now(); });
                const box = document.querySelector('#memoProgress');
                const look = () => {
                    if (box.value.includes('Download FAILED')) window.failedAt = performance.now();
                    else setTimeout(look, 5);
                };
                look();
            });
            await click('#btnDownload');
            result.toldAfterMs = await page.evaluate(() => window.failedAt - window.goneAt);
            const download = await page.evaluate(() => window.keyferry.timings.reduce((a, b) => (b.pausesMs > a.pausesMs ? b : a)));
            expect(download.lateCalls === 0, `no report call ended at its time limit (${download.lateCalls} did)`);
            expect(await page.evaluate(() => window.keyferry.hidPending()) === 0, 'no report call of the keypad left waiting');
            const progress = await progressText();
            expect(progress.includes('Download FAILED'), 'a failed download');
            // Told as a disconnection with what to do once it is back, not as a keypad that refuses downloads.
            expect(result.messages.some((box) => box.title === 'Keypad Disconnected' &&
                box.text.includes('download the definition again')), 'the disconnection');
            expect(!result.messages.some((box) => box.id === 'frmDownloadFail'), 'no download-failed guide');
        },
        // Chromium lists the keypad but may not open it: the page names the rule to install, not the raw error.
        async refused() {
            expect(result.keypadAtStart.includes('access was refused') &&
                result.keypadAtStart.includes('sudo cp 70-keyloom.rules'), 'the refusal and its rule in the Keypad box');
            expect(await page.$eval('#notice', (box) => !box.hidden && box.textContent.includes('70-keyloom.rules')), 'the rule named');
            expect(await page.$('#notice a[download="70-keyloom.rules"]'), 'the rule offered to save');
            await openFile(file);
            await click('#btnDownload');
            expect(result.messages.some((box) => box.title === 'Access Refused'), 'the Access Refused box');
            const shown = await everythingShown();
            expect(!shown.includes('NotAllowedError'), 'no raw browser error');
            expect(!shown.includes('webhid:'), 'no device number of the page\'s own');
        },
        // The keys of the native Scanscope's table (FILE, tests/data/typed-keys.txt) typed into the
        // page make the lines the native one shows for them.
        async scanscope() {
            const keys = readFileSync(file, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'))
                .map((line) => line.split('|'));
            await page.focus('#listArea');
            // Each key as the browser names it, also those (media keys, a keypad key with Num Lock off)
            // that puppeteer's keyboard does not type.
            const cdp = await page.createCDPSession();
            for (const [code, key] of keys) {
                for (const type of ['keyDown', 'keyUp']) await cdp.send('Input.dispatchKeyEvent', { type, code, key });
            }
            const lines = (await page.$eval('#ListBox1', (list) => list.textContent)).split('\n').map((line) => line.trimEnd());
            result.lines = lines;
            keys.forEach(([code, , , , , press, release], i) => {
                const shown = lines.slice(2 * i, 2 * i + 2);
                expect(JSON.stringify(shown) === JSON.stringify([press, release]), `${code}: ${JSON.stringify([press, release])}, not ${JSON.stringify(shown)}`);
            });
            expect(new URL(page.url()).pathname === '/scanscope.html', 'the page still there after Browser Back');
        },
        // Scanscope's page as a keyboard and mouse user meets it: the list keeps every key (Tab too) and
        // says how to leave it, Esc held leaves it, the arrows move among the choices, the back button
        // stays in the list, the wheel's notches and the lock states come from the browser, Help, and
        // Save through the browser's own dialog or as a download, with the desktop's colours.
        async 'scanscope-page'() {
            await visit('index');
            await visit('scanscope');
            const listText = () => page.$eval('#ListBox1', (list) => list.textContent);
            const focused = () => page.evaluate(() => document.activeElement?.id ?? '');
            const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
            expect(await focused() === 'listArea', 'the list focused at the start');
            await page.keyboard.press('Tab');
            expect((await listText()).includes('VK_TAB') && await focused() === 'listArea', 'Tab listed, the focus kept');
            result.leaveHint = await page.$eval('#leaveHint', (hint) => hint.textContent);
            expect(result.leaveHint.includes('hold Esc'), 'the page says how to leave the list');
            await page.keyboard.down('Escape');
            await sleep(1100);
            await page.keyboard.down('Escape'); // the key's repeat
            await page.keyboard.up('Escape');
            const left = await focused();
            expect(left === 'rbHexadecimal', `the focus out of the list, on the first choice, not on ${left}`);
            await page.keyboard.press('ArrowRight');
            expect(await focused() === 'rbDecimal' && (await listText()).includes('- Dec -'), 'Decimal chosen by the arrow, the focus kept');
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('Tab');
            expect(await focused() === 'rbAllCodes', 'Tab on to the next choices');

            // The mouse's back button is listed, and the browser does not go back.
            const area = await page.$('#listArea');
            const box = await area.boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            await page.mouse.down({ button: 'back' });
            await page.mouse.up({ button: 'back' });
            await sleep(500);
            expect(new URL(page.url()).pathname === '/scanscope.html', 'the page still there after the back button');
            expect((await listText()).includes('Rev Button Down') && (await listText()).includes('Rev Button Up'), 'the back button listed');
            // A line for each wheel event, with its notches: the browser's own count, or from the turn's
            // pixels or lines.
            await page.mouse.wheel({ deltaY: -200 });
            await page.waitForFunction(() => document.querySelector('#ListBox1').textContent.includes('(94 01)'), { timeout: 5000 });
            await page.evaluate(() => {
                const area = document.querySelector('#listArea');
                area.dispatchEvent(new WheelEvent('wheel', { deltaY: -240, deltaMode: WheelEvent.DOM_DELTA_PIXEL, bubbles: true }));
                area.dispatchEvent(new WheelEvent('wheel', { deltaY: 6, deltaMode: WheelEvent.DOM_DELTA_LINE, bubbles: true }));
            });
            expect((await listText()).includes('(94 02)') && (await listText()).includes('(95 02)'), 'two notches up in pixels, two down in lines');
            // The lock states as the browser tells them.
            await page.evaluate(() => document.querySelector('#listArea').dispatchEvent(new KeyboardEvent('keydown',
                { code: 'KeyQ', key: 'q', modifierCapsLock: true, modifierNumLock: true, bubbles: true })));
            result.status = await page.$$eval('#StatusBar1 > span', (panels) => panels.map((panel) => panel.lastChild.textContent));
            expect(result.status[3] !== '' && result.status[4] !== '' && result.status[5] === '', `Caps and Num Lock on, Scroll Lock off, not ${JSON.stringify(result.status)}`);
            expect((await listText()).includes(' 15              51     Q'), 'Q with Caps Lock on');

            await page.click('#btnHelp');
            expect(await page.$eval('#frmHelp', (help) => help.open && help.textContent + help.querySelector('textarea').value)
                .then((text) => text.includes('Scanscope Notes:') && text.includes('Version')), 'the help window');
            await page.click('#BitBtn1');
            expect(!(await page.$eval('#frmHelp', (help) => help.open)), 'help closed by OK');

            const colours = await page.$eval('#listArea', (list) => [getComputedStyle(list).backgroundColor, getComputedStyle(list).color]);
            expect(JSON.stringify(colours) === JSON.stringify(['rgb(0, 0, 0)', 'rgb(0, 255, 0)']), `lime on black, not ${colours}`);
            const below = await page.evaluate(() => document.querySelector('#OptionPanels').getBoundingClientRect().top >
                document.querySelector('#listArea').getBoundingClientRect().bottom);
            expect(below, 'the option panels below the list');

            // Save: the core's dialog, then the browser's; what arrives is the list, a line each with CR LF.
            const expected = (await listText()).split('\n').filter((line) => line).map((line) => `${line}\r\n`).join('');
            await page.evaluate(() => {
                window.saved = { chunks: [] };
                window.showSaveFilePicker = async (options) => {
                    window.saved.options = options;
                    return { name: options.suggestedName, createWritable: async () => ({
                        write: async (bytes) => window.saved.chunks.push(new TextDecoder().decode(bytes)), close: async () => {} }) };
                };
            });
            await page.click('#btnSave');
            result.saveTitle = await page.$eval('#dlgSave[open] h2', (title) => title.textContent);
            expect(result.saveTitle === 'Save Scanscope Data As', 'the save dialog asked');
            await page.click('#btnSaveOk');
            await page.waitForFunction(() => window.saved.chunks.length > 0, { timeout: 5000 });
            const picked = await page.evaluate(() => window.saved);
            expect(picked.options.suggestedName === 'Scanscope.txt' && picked.options.types[0].accept['text/plain'][0] === '.txt', 'the picker offered the core\'s name and types');
            expect(picked.chunks.join('') === expected, 'the file holds the list');
            // Without the browser's dialog: a download of the name typed.
            const downloads = mkdtempSync(join(tmpdir(), 'keyloom-downloads-'));
            try {
                const cdp = await page.createCDPSession();
                await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
                await page.evaluate(() => { delete window.showSaveFilePicker; });
                await page.click('#btnSave');
                await page.$eval('#edSaveName', (name) => { name.value = 'keys'; });
                await page.click('#btnSaveOk');
                const file = join(downloads, 'keys.txt');
                for (let i = 0; i < 50 && !existsSync(file); ++i) await sleep(100);
                expect(existsSync(file) && readFileSync(file, 'utf8') === expected, 'the download keys.txt holds the list');
            } finally {
                rmSync(downloads, { recursive: true, force: true });
            }
        },
        async 'scanscope-lite'() {
            expect(!(await page.evaluate(() => window.crossOriginIsolated)), 'a page the browser does not isolate');
            await cases.scanscope();
        },
        // The pages as screen readers and keyboards meet them: axe-core's checks (names, roles, landmarks,
        // contrast) on every page, wide and at a phone's width, with the keypad found.
        async a11y() {
            const axe = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
            // The pages' content security policy keeps out scripts that are not theirs.
            await page.setBypassCSP(true);
            result.violations = [];
            for (const [width, height] of [[1366, 768], [390, 844]]) {
                await page.setViewport({ width, height });
                for (const name of ['index', 'scanscope', 'keyferry', 'editor']) {
                    await visit(name);
                    await page.evaluate(axe);
                    const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
                        .map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`));
                    result.violations.push(...found.map((v) => `${name} at ${width}: ${v}`));
                }
            }
            expect(result.violations.length === 0, `no accessibility faults, not ${result.violations.join('; ')}`);
        },
        // Questions that end without the page's answer: a dialog the page cannot show is cancelled at once
        // and the user told what it said; an open of the keypad that never settles ends at the core's time
        // limit. Either way the page goes on working.
        async unanswered() {
            await page.evaluate(() => document.querySelector('#dlgMessage').remove());
            await click('#btnEraseCkd');
            const notice = await page.$eval('#notice', (box) => (box.hidden ? '' : box.textContent));
            result.notice = notice;
            expect(notice.includes('Erase command sent') && notice.includes('cancelled'), 'the erase message told in the notice');
            // The device the search opened closes a moment after; then every open hangs.
            await new Promise((done) => setTimeout(done, 2500));
            await page.evaluate(() => {
                window.realOpen = HIDDevice.prototype.open;
                HIDDevice.prototype.open = () => new Promise(() => {});
            });
            const started = Date.now();
            await click('#btnConnect');
            result.hungConnectMs = Date.now() - started;
            expect(!(await keypadText()).includes('KEYPAD found'), 'no keypad while its open hangs');
            await page.evaluate(() => { HIDDevice.prototype.open = window.realOpen; });
            await click('#btnConnect');
            expect((await keypadText()).includes('KEYPAD found'), 'the keypad found again once it opens');
        },
        // A command that throws (as a refused settings write does) ends in the error box; the page goes on.
        async throws() {
            const raise = (name) => page.evaluate((target) =>
                (window.keyferry ?? window.scanscope).bridge.serve('tests', {}, {}).send('raise', { page: target, text: 'Unable to write to /files/Keyferry.ini' }), name);
            await raise('keyferry');
            await page.waitForSelector('dialog[open]');
            await untilIdle();
            expect(result.messages.some((box) => box.title === 'Keyferry' && box.text.includes('Unable to write to')), 'the error box');
            await click('#btnConnect');
            expect((await keypadText()).includes('KEYPAD found'), 'the page still working');
            await visit('scanscope');
            await raise('scanscope');
            await page.waitForSelector('#dlgMessage[open]');
            const box = await page.$eval('#dlgMessage', (dialog) => dialog.textContent);
            expect(box.includes('Unable to write to'), 'Scanscope\'s error box');
            await page.click('#btnOk');
            await page.focus('#listArea');
            await page.keyboard.press('KeyA');
            expect((await page.$eval('#ListBox1', (list) => list.textContent)).includes(' 1c'), 'Scanscope still listing keys');
        },
        // First visit, the keypad plugged in but not granted to the page: the desktop's words, and what to
        // do in a browser.
        async ungranted() {
            expect(result.keypadAtStart.includes('No Quorix found! Please connect your USB keypad.') &&
                result.keypadAtStart.includes('press Connect and pick it in the browser\'s list'), 'how to let the page reach the keypad');
        },
        // Files the user opens: named by their own names in every message; one too large for its kind
        // refused unread, with the limit; only the file loaded left in the page's memory.
        async files() {
            const folder = mkdtempSync(join(tmpdir(), 'keyloom-files-'));
            try {
                const empty = join(folder, 'empty.ckd');
                writeFileSync(empty, 'no sections here\n');
                await openFile(empty);
                expect((await progressText()).includes('ERROR: empty.ckd is not a definition file'), 'the user\'s file name');
                // 400 MB that take no room: a sparse file.
                const big = join(folder, 'big.ckd');
                writeFileSync(big, '');
                truncateSync(big, 400 << 20);
                const input = await page.$('#fileInput');
                await input.uploadFile(big);
                await page.waitForSelector('#dlgMessage[open]', { timeout: 30000 });
                await untilIdle();
                expect(result.messages.some((box) => box.title === 'File Too Large' &&
                    box.text.includes('big.ckd is too large for a .ckd file (over 16 MB)')), 'too large, with the limit');
                result.files = await page.evaluate(() => window.keyferry.files());
                expect(result.files.length === 0, `the large file never read, the one that did not load gone, not ${result.files}`);
                await openFile(file);
                expect((await progressText()).includes('File read SUCCESSFUL.'), 'the next file read');
                result.files = await page.evaluate(() => window.keyferry.files());
                expect(JSON.stringify(result.files) === JSON.stringify([file.split('/').pop()]), `only the loaded file kept, not ${result.files}`);
                expect(!(await everythingShown()).includes('/files'), 'no folder of the page\'s own');
            } finally {
                rmSync(folder, { recursive: true, force: true });
            }
        },
        // A host that does not isolate the page: what the user can do, no developer's script, no invitation
        // to drop a file, and a dropped file does not replace the page.
        async 'not-isolated'() {
            const notice = await page.$eval('#notice', (box) => box.textContent);
            result.notice = notice;
            for (const [text, wanted] of [['scripts/', false], ['run-web', false], ['Open it from a site that does', true],
                ['Scanscope works here', true]])
                expect(notice.includes(text) === wanted, `the notice ${wanted ? 'saying' : 'without'} "${text}"`);
            expect(await page.$$eval('.hint', (hints) => hints.every((hint) => hint.hidden || !hint.offsetParent)), 'no invitation to drop a file');
            await page.evaluate(() => {
                const data = new DataTransfer();
                data.items.add(new File(['x'], 'dropped.ckd'));
                document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
            });
            expect(new URL(page.url()).pathname === '/keyferry.html', 'the page still there');
        },
        // Busy with a download: the links away are disabled, for the mouse and the keyboard, and leaving
        // asks first; once it ends they work again.
        async busy() {
            await openFile(file);
            await page.click('#btnDownload');
            await page.waitForFunction(() => window.keyferry.isBusy() && document.querySelector('#memoProgress').value.includes('Downloading'), { timeout: 30000 });
            const links = await page.$$eval('nav a', (all) => all.map((link) => link.getAttribute('aria-disabled')));
            expect(links.length > 0 && links.every((state) => state === 'true'), `the links disabled, not ${links}`);
            await page.focus('nav a');
            await page.keyboard.press('Enter');
            await page.evaluate(() => document.querySelector('nav a').click());
            await new Promise((done) => setTimeout(done, 300));
            expect(new URL(page.url()).pathname === '/keyferry.html', 'a link does not leave');
            const asked = new Promise((done) => page.once('dialog', (dialog) => {
                done(dialog.type());
                void dialog.dismiss();
            }));
            await page.evaluate(() => { location.href = 'index.html'; });
            result.leaveQuestion = await Promise.race([asked, new Promise((done) => setTimeout(() => done('none'), 5000))]);
            expect(result.leaveQuestion === 'beforeunload', `the leave question, not ${result.leaveQuestion}`);
            await untilIdle();
            expect((await progressText()).includes('SUCCESS! Download Complete.'), 'the download went on to its end');
            expect(await page.$$eval('nav a', (all) => all.every((link) => !link.hasAttribute('aria-disabled'))), 'the links usable again');
        },
        // A phone's width: the Options menu within the screen; an item chosen by keyboard gives the focus
        // back to the menu's button; Tab closes the menu.
        async menu() {
            await page.setViewport({ width: 390, height: 844 });
            await page.focus('#btnOptions');
            await page.keyboard.press('Enter');
            await page.waitForSelector('#mnuOptions:not([hidden])');
            const edges = await page.$eval('#mnuOptions', (menu) => [menu.getBoundingClientRect().left, menu.getBoundingClientRect().right, document.documentElement.clientWidth]);
            result.menuEdges = edges;
            expect(edges[0] >= 0 && edges[1] <= edges[2], `the menu within the screen, not ${edges}`);
            await page.keyboard.press('ArrowDown');
            await page.keyboard.press('Enter');
            await untilIdle();
            const focused = () => page.evaluate(() => document.activeElement?.id ?? '');
            expect(await focused() === 'btnOptions', `the focus on the menu's button, not on ${await focused()}`);
            expect(await page.$eval('#mnuOptions', (menu) => menu.hidden), 'the menu closed after the choice');
            await page.keyboard.press('Enter');
            await page.waitForSelector('#mnuOptions:not([hidden])');
            await page.keyboard.press('Tab');
            expect(await page.$eval('#mnuOptions', (menu) => menu.hidden), 'Tab closes the menu');
            expect(await focused() !== '' && !(await page.evaluate(() => document.activeElement.closest('#mnuOptions'))), 'the focus on past the menu');
        },
        // A browser without WebHID: says so at once, and a file still opens.
        async nohid() {
            const notice = await page.$eval('#notice', (box) => (box.hidden ? '' : box.textContent));
            expect(notice.includes('no WebHID'), 'the notice that WebHID is missing');
            expect(await page.$eval('#btnConnect', (button) => button.disabled), 'Connect disabled');
            await openFile(file);
            expect((await progressText()).includes('File read SUCCESSFUL.'), 'the file read');
        },
    };
    for (const [name, run] of Object.entries(editorCases({ browser, page, port, result, file, expect })))
        cases[`editor-${name}`] = run;
    await cases[testCase]();
    if (!page.isClosed() && (await page.$('#memoProgress'))) {
        result.progress = await progressText();
        result.keypad = await keypadText();
    }
} catch (error) {
    result.error = String(error);
    // For the one who mends it: the page as it was (KEYLOOM_FAIL_SHOT names the file).
    if (process.env.KEYLOOM_FAIL_SHOT)
        await (await browser.pages()).at(-1)?.screenshot({ path: process.env.KEYLOOM_FAIL_SHOT }).catch(() => {});
} finally {
    await chromium.close();
    server.close();
}
console.log(JSON.stringify(result));
process.exit(result.error ? 1 : 0);

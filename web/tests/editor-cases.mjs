// The editor page's browser cases, run by page-driver.mjs: the editing table of tests/data/editor-steps.json
// played by clicks and typed keys, the examples downloaded through Keyferry's page, the unsaved work kept
// over a closed tab, the leave question, and links that share a definition.
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// saved(name): the bytes of a finished download, from a browser that keeps its downloads itself
// (Firefox, firefox.mjs); without it the downloads go to KEYLOOM_DOWNLOADS through Chromium's DevTools.
export function editorCases({ browser, page, port, result, file, expect, saved = null }) {
    const origin = `http://127.0.0.1:${port}`;
    const downloads = process.env.KEYLOOM_DOWNLOADS;
    const out = process.env.KEYLOOM_WEB_STEPS;

    // The editor page, fresh: no kept work, no kept settings. Without the File System Access pickers,
    // which a headless browser cannot show, saving ends in the browser's downloads.
    const open = async (target = page, address = `${origin}/editor.html`, { fresh = true } = {}) => {
        await target.evaluateOnNewDocument(() => {
            delete window.showSaveFilePicker;
            delete window.showOpenFilePicker;
        });
        if (fresh) {
            await target.goto(`${origin}/index.html`);
            await target.evaluate(() => localStorage.clear());
        }
        await target.goto(address);
        await target.waitForFunction(() => window.editorPage?.ready, { timeout: 60000 });
    };
    const idle = (target = page) => target.waitForFunction(() => !window.editorPage.isBusy() || document.querySelector('dialog[open]'), { timeout: 30000 });
    const act = async (what, target = page) => {
        await what();
        await idle(target);
    };
    const dialogOpen = (id, target = page) => target.waitForSelector(`#${id}[open]`, { timeout: 30000 });
    const menuItem = async (name) => {
        await page.waitForSelector(`.menu:not([hidden]) button[data-name="${name}"]`, { timeout: 10000 });
        await page.click(`.menu:not([hidden]) button[data-name="${name}"]`);
    };
    const downloaded = async (name) => {
        const path = join(downloads, name);
        if (saved) {
            writeFileSync(path, await saved(name));
            return path;
        }
        for (let tries = 0; tries < 200; ++tries) {
            if (existsSync(path) && !readdirSync(downloads).some((entry) => entry.endsWith('.crdownload'))) return path;
            await pause(50);
        }
        throw new Error(`no download ${name}`);
    };
    const cdp = async () => {
        const session = await browser.target().createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads, eventsEnabled: true });
    };

    // One step of the table, as a user does it.
    let level = 1;
    const previews = [];
    const steps = {
        answer: async (answer) => {
            await dialogOpen('dlgMessage');
            await act(() => page.click({ yes: '#btnYes', no: '#btnNo', cancel: '#btnCancelBox', ok: '#btnOk' }[answer]));
        },
        model: (keys) => act(() => page.click(`#btn${keys}Keys`)),
        key: (button) => act(() => page.click(`#Key${button}`)),
        click: (name) => act(() => page.click(`#${name}`)),
        type: async (text) => {
            await page.focus(`#StringGrid${level}`);
            await act(() => page.keyboard.type(text));
        },
        press: async (code, how = 'both') => {
            await page.focus(`#StringGrid${level}`);
            await act(async () => {
                if (how !== 'up') await page.keyboard.down(code);
                if (how !== 'down') await page.keyboard.up(code);
            });
        },
        menu: async (button, item) => {
            await page.click(`#${button}`);
            await act(() => menuItem(item));
        },
        delay: () => act(() => page.click('#keyDelay')),
        amount: (value) => act(() => page.$eval('#spinAmount', (input, to) => {
            input.value = String(to);
            input.dispatchEvent(new Event('input'));
        }, value)),
        level: async (n) => {
            level = n;
            await act(() => page.click(`#tab${n}`));
        },
        keyType: async (button, item) => {
            await act(() => page.click(`#Key${button}`, { button: 'right' }));
            await act(() => menuItem(item));
        },
        copy: async (button) => {
            await act(() => page.click(`#Key${button}`, { button: 'right' }));
            await act(() => menuItem('mnuCopyKeyMacro'));
        },
        paste: async (button) => {
            await act(() => page.click(`#Key${button}`, { button: 'right' }));
            await act(() => menuItem('mnuPasteKeyMacro'));
        },
        cell: (n, index) => act(() => page.click(`#g${n}c${index}`)),
        erase: (n, all) => act(() => page.click(all ? `#btnEraseAllL${n}` : `#btnEraseSelectedL${n}`)),
        autoRepeat: async (n, on) => {
            if ((await page.$eval(`#cboxAutoRepeatL${n}`, (box) => box.checked)) !== on) await act(() => page.click(`#cboxAutoRepeatL${n}`));
        },
        mode: (n, mode) => act(() => page.select(`#comboMacroMode${n}`, String(mode))),
        description: async (n, text) => {
            await page.click(`#edDescription${n}`, { clickCount: 3 });
            await act(() => page.keyboard.type(text));
        },
        undo: () => act(() => page.click('#btnUndo')),
        redo: () => act(() => page.click('#btnRedo')),
        typeText: async (text) => {
            await page.click('#keyMore');
            await menuItem('miTypeText');
            await dialogOpen('dlgTypeText');
            await page.type('#edPhrase', text);
            await idle();
            await page.click('#btnTypeTextOk');
            await page.waitForSelector('#dlgTypeText:not([open])', { timeout: 10000 });
            await idle();
        },
        properties: async (wanted) => {
            await page.click('#btnProperties');
            await dialogOpen('TfrmProperties');
            const set = (id, value) => page.$eval(id, (input, to) => {
                input.value = String(to);
                input.dispatchEvent(new Event('input'));
            }, value);
            // Only what the step names changes.
            if (wanted.rollover !== undefined) await set('#spinRollover', wanted.rollover);
            if (wanted.charPacingMs !== undefined) await set('#spinCharPacing', wanted.charPacingMs);
            for (const [at, item] of (wanted.leds ?? []).entries())
                await page.$eval(`#listboxLed${at + 1}`, (list, to) => {
                    list.selectedIndex = to;
                    list.dispatchEvent(new Event('change'));
                }, item);
            if (wanted.deviceType !== undefined)
                await page.$eval(`#TfrmProperties input[type="radio"][value="${wanted.deviceType}"]`, (radio) => radio.click());
            if (wanted.layout !== undefined) await page.select('#comboHostLayout', wanted.layout);
            await act(() => page.click('#btnPropertiesOk'));
        },
        // The preview of the key and level as the page shows it; saveAs compares it with keyloom preview's.
        preview: async (button, n, text) => {
            await steps.key(button);
            await steps.level(n);
            const shown = await page.$eval('#memoPreviewText', (box) => box.value);
            expect(shown === text, `the preview of key ${button} typing ${JSON.stringify(text)}, not ${JSON.stringify(shown)}`);
            previews.push({ button, level: n, text: shown, header: await page.$eval('#lblPreviewHeader', (label) => label.textContent) });
        },
        new: () => act(() => page.click('#btnNew')),
        saveAs: async (name) => {
            await page.click('#btnSaveAs');
            await dialogOpen('dlgSaveAs');
            await page.$eval('#edSaveName', (input, to) => { input.value = to; }, name);
            await act(() => page.click('#btnSaveAsOk'));
            const ckd = await downloaded(name);
            await page.waitForSelector('#btnSaveBinBeside', { timeout: 10000 });
            await page.click('#btnSaveBinBeside');
            const bin = await downloaded(name.replace(/\.ckd$/, '.bin'));
            // What the page previewed is what keyloom preview prints for the saved file.
            for (const shown of previews.splice(0)) {
                const printed = execFileSync(process.env.KEYLOOM_CLI, ['preview', ckd, '--key', String(shown.button), '--level', String(shown.level)], { encoding: 'utf8' });
                const line = printed.split('\n').find((row) => row.startsWith('text\t'));
                expect(line === `text\t${shown.text}`, `keyloom preview's ${JSON.stringify(line)} for key ${shown.button}, as the page's ${JSON.stringify(shown.text)}`);
                (result.previews ??= []).push(shown);
            }
            return { ckd, bin };
        },
    };

    return {
        // The table's cases, each in a fresh page; what each saved goes where run-case.sh compares it.
        async editing() {
            if (!saved) await cdp();
            const table = JSON.parse(readFileSync(file, 'utf8'));
            mkdirSync(out, { recursive: true });
            result.cases = [];
            for (const entry of table.cases) {
                await open();
                level = 1;
                let saved = null;
                for (const [kind, ...args] of entry.steps) {
                    if (!steps[kind]) throw new Error(`no step ${kind}`);
                    const got = await steps[kind](...args);
                    if (kind === 'saveAs') saved = got;
                }
                expect(saved, `${entry.name} saved`);
                copyFileSync(saved.ckd, join(out, `${entry.name}.ckd`));
                copyFileSync(saved.bin, join(out, `${entry.name}.bin`));
                result.cases.push(entry.name);
            }
        },
        // An example opened in the editor and sent with Download: Keyferry's page loads it and downloads
        // it to the keypad, as the native Keyferry does with its argument.
        async download() {
            await open();
            const name = file.slice(file.lastIndexOf('/') + 1);
            await page.click('#btnExamples');
            await act(() => menuItem(name));
            await page.waitForFunction((wanted) => document.querySelector('#lblFilename').textContent === wanted, { timeout: 10000 }, name);
            const opened = new Promise((done) => browser.once('targetcreated', done));
            await page.click('#btnDownload');
            const keyferry = await (await opened).page();
            await keyferry.waitForFunction(() => window.keyferry && !window.keyferry.isBusy() &&
                document.querySelector('#memoProgress').value.includes('SUCCESS! Download Complete.'), { timeout: 120000 });
            result.progress = await keyferry.$eval('#memoProgress', (box) => box.value);
            // Offered again in the list of recent definitions.
            result.downloadAgain = await keyferry.$$eval('#gbRecent button', (buttons) => buttons.map((b) => b.textContent));
            expect(result.downloadAgain.includes(name), 'the definition in the list to download again');
        },
        // Unsaved work kept over a closed tab, offered back, and the leave question while it is unsaved.
        async kept() {
            await open();
            await steps.key(2);
            await steps.type('kept');
            const first = await page.$$eval('#StringGrid1 .cell', (cells) => cells.slice(0, 4).map((c) => c.textContent));
            let asked = null;
            page.on('dialog', (dialog) => {
                asked = dialog.type();
                void dialog.accept();
            });
            await page.close({ runBeforeUnload: true });
            for (let tries = 0; tries < 100 && !page.isClosed(); ++tries) await pause(50);
            expect(asked === 'beforeunload', `the leave question, not ${asked}`);
            const again = await browser.newPage();
            await open(again, `${origin}/editor.html`, { fresh: false });
            await again.waitForSelector('#btnRestoreKept', { timeout: 10000 });
            result.notice = await again.$eval('#notice', (box) => box.textContent);
            await again.click('#btnRestoreKept');
            await again.waitForFunction(() => document.querySelector('#lblModified').textContent === 'Modified', { timeout: 10000 });
            await again.click('#Key2');
            await idle(again);
            const restored = await again.$$eval('#StringGrid1 .cell', (cells) => cells.slice(0, 4).map((c) => c.textContent));
            expect(JSON.stringify(restored) === JSON.stringify(first), `the kept codes ${first}, not ${restored}`);
            result.restored = restored;
        },
        // A browser without WebHID: Download offers the .bin the save wrote, with the flash-drive way's
        // steps; the .bin is what keyloom bin makes of the definition.
        async flashdrive() {
            if (!saved) await cdp();
            await open();
            const name = file.slice(file.lastIndexOf('/') + 1);
            await page.click('#btnExamples');
            await act(() => menuItem(name));
            await page.click('#btnDownload');
            await dialogOpen('frmFlashDrive');
            result.guide = await page.$eval('#frmFlashDrive', (dialog) => dialog.textContent);
            expect(result.guide.includes('no WebHID'), 'the guide says why');
            await page.click('#btnSaveBin');
            copyFileSync(await downloaded(name.replace(/\.ckd$/, '.bin')), join(out, 'flashdrive.bin'));
            await page.click('#btnFlashClose');
        },
        // The keyboard alone: Tab reaches every group of controls in the desktop editor's order and leaves
        // each one (the grid too: Tab is no code there), the arrows reach every key of a group, a menu
        // opens from its button and gives the focus back.
        async walk() {
            await open();
            await page.click('#btn48Keys');
            await idle();
            await page.focus('#btnNew');
            const stops = ['btnNew'];
            for (let tries = 0; tries < 150; ++tries) {
                await page.keyboard.press('Tab');
                const at = await page.evaluate(() => {
                    const focused = document.activeElement;
                    // Past the page's last control the browser's own take the focus.
                    if (!focused || focused === document.body) return '';
                    return focused.id || focused.getAttribute('aria-label') || focused.textContent.trim();
                });
                if (at === 'btnNew') break;
                if (!at) continue;
                expect(!stops.includes(at), `Tab moving on from ${at}, not coming back to it`);
                stops.push(at);
            }
            expect(stops.length > 20, 'the walk back at its start');
            result.stops = stops;
            // Every control is a stop, or reached by the arrows from its group's stop.
            const unreached = await page.evaluate((seen) => {
                const groups = ['#keypad', '#keyboard', '#tabBar'];
                return [...document.querySelectorAll('#screen button, #screen input, #screen select, #screen [role="grid"]')]
                    .filter((control) => control.offsetParent !== null && !control.disabled && !control.closest('[hidden]'))
                    .filter((control) => !seen.includes(control.id || control.getAttribute('aria-label') || control.textContent.trim()))
                    .filter((control) => !groups.some((group) => control.closest(group)))
                    .map((control) => control.id || control.outerHTML.slice(0, 60));
            }, stops);
            expect(unreached.length === 0, `every control reached, not ${unreached.join(', ')}`);
            const order = ['btnNew', 'Key1', 'keyLED1', 'btn24Keys', 'keyEsc', 'TrackBar1', 'keyDelay', 'tab1', 'StringGrid1', 'edDescription1'];
            const places = order.map((id) => stops.indexOf(id));
            expect(places.every((place, at) => place >= 0 && (at === 0 || place > places[at - 1])), `the desktop's order ${order}, not ${stops.join(' ')}`);
            // The arrows within the keypad and the keyboard.
            await page.focus('#Key1');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowDown');
            expect(await page.evaluate(() => document.activeElement.id) === 'Key6', 'the arrows across the keypad');
            await page.focus('#keyQ');
            await page.keyboard.press('ArrowDown');
            expect(await page.evaluate(() => document.activeElement.id) === 'keyA', 'the arrows across the keyboard');
            // A menu opens from its button with the keyboard, and Escape gives the focus back.
            await page.focus('#keyMedia');
            await page.keyboard.press('Enter');
            await page.waitForSelector('#menuMedia:not([hidden])');
            expect(await page.evaluate(() => document.activeElement.closest('.menu')?.id) === 'menuMedia', 'the focus in the menu');
            await page.keyboard.press('Escape');
            expect(await page.evaluate(() => document.activeElement.id) === 'keyMedia', 'the focus back on its button');
            await page.focus('#Key2');
            await page.keyboard.down('Shift');
            await page.keyboard.press('F10');
            await page.keyboard.up('Shift');
            await page.waitForSelector('#menuKeyType:not([hidden])', { timeout: 10000 });
            await page.keyboard.press('Escape');
            expect(await page.evaluate(() => document.activeElement.id) === 'Key2', 'the key menu from the keyboard, and back');
            // Typing in the grid and leaving it: Tab enters nothing there.
            await page.focus('#StringGrid1');
            await page.keyboard.type('a');
            await idle();
            await page.keyboard.press('Tab');
            expect(await page.evaluate(() => document.activeElement.id) !== 'StringGrid1', 'Tab leaves the grid');
            await idle();
            const cells = await page.$$eval('#StringGrid1 .cell', (all) => all.slice(0, 2).map((cell) => cell.textContent));
            expect(cells[0] === 'a' && cells[1] === '', `only the typed code entered, not ${cells}`);
            // Play from the keyboard (Alt+P): named Stop while it types the preview's text into its box,
            // here for the delay after the code.
            await page.$eval('#spinAmount', (input) => {
                input.value = '100';
                input.dispatchEvent(new Event('input'));
            });
            await idle();
            await act(() => page.click('#keyDelay'));
            result.previewTime = await page.$eval('#lblPreviewTime', (label) => label.textContent);
            await page.keyboard.down('Alt');
            await page.keyboard.press('KeyP');
            await page.keyboard.up('Alt');
            expect(await page.evaluate(() => window.editorPage.playing()), 'Play started by Alt+P');
            expect(await page.$eval('#btnPlay', (button) => button.textContent) === 'Stop', 'Play named Stop while it plays');
            await page.waitForFunction(() => !window.editorPage.playing(), { timeout: 10000 });
            expect(await page.$eval('#btnPlay', (button) => button.textContent) === 'Play', 'named Play again');
            expect(await page.$eval('#memoPreviewText', (box) => box.value) === 'a', 'the text typed whole');
        },
        // A computer whose keyboard types as a German one (the browser's layout map): the page names the
        // layout and changes nothing until the user chooses it in Properties, which is then an edit.
        async layout() {
            await page.evaluateOnNewDocument(() => {
                const german = { KeyQ: 'q', KeyW: 'w', KeyY: 'z', KeyZ: 'y', KeyA: 'a', Digit2: '2', Minus: 'ß',
                    Equal: '´', BracketLeft: 'ü', BracketRight: '+', Semicolon: 'ö', Quote: 'ä', Backquote: '^', Slash: '-' };
                Object.defineProperty(navigator, 'keyboard', { value: { getLayoutMap: async () => new Map(Object.entries(german)) } });
            });
            await open();
            await page.waitForSelector('#btnSuggestedLayout', { timeout: 10000 });
            result.notice = await page.$eval('#notice', (box) => box.textContent);
            expect(result.notice.includes('German') && result.notice.includes('English (US)'), `the German layout named, not ${result.notice}`);
            const header = () => page.$eval('#lblPreviewHeader', (label) => label.textContent);
            expect((await header()).endsWith('with the English (US) layout'), 'the preview for the layout in force');
            expect(!(await page.evaluate(() => window.editorPage.modified())), 'no change by itself');
            await page.click('#btnSuggestedLayout');
            await dialogOpen('TfrmProperties');
            const shown = () => page.$eval('#comboHostLayout', (list) => list.selectedOptions[0]?.textContent);
            expect(await shown() === 'English (US)', 'Properties showing the layout in force');
            result.suggestion = await page.$eval('#lblSuggestedLayout', (line) => line.textContent);
            await page.click('#btnUseSuggestedLayout');
            expect(await shown() === 'German', 'the suggested layout chosen by the user');
            expect(await page.$eval('#lblSuggestedLayout', (line) => line.hidden), 'the suggestion gone once chosen');
            await act(() => page.click('#btnPropertiesOk'));
            expect((await header()).endsWith('with the German layout'), `the preview for German, not ${await header()}`);
            expect(await page.evaluate(() => window.editorPage.modified()), 'an edit');
            expect(await page.$eval('#keyY', (key) => key.textContent) === 'Z', 'the keyboard captioned for German');
            await act(() => page.click('#btnUndo'));
            expect((await header()).endsWith('with the English (US) layout'), 'undone');
        },
        // A shared link opens as new, unsaved work after the core asked; a damaged link says so.
        async share() {
            await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
            await open();
            await steps.key(3);
            await steps.type('shared');
            const first = await page.$$eval('#StringGrid1 .cell', (cells) => cells.slice(0, 6).map((c) => c.textContent));
            await page.click('#btnCopyLink');
            await page.waitForFunction(() => !document.querySelector('#notice').hidden, { timeout: 10000 });
            const link = await page.evaluate(() => navigator.clipboard.readText());
            // Leaving the unsaved work: the browser's leave question, answered.
            page.on('dialog', (dialog) => void dialog.accept());
            result.linkLength = link.length;
            expect(link.includes('#ckd='), 'a link with the definition');
            await page.goto(`${origin}/index.html`);
            await page.evaluate(() => localStorage.clear());
            await page.goto(link);
            await page.waitForFunction(() => window.editorPage?.ready, { timeout: 60000 });
            await dialogOpen('dlgMessage');
            result.question = await page.$eval('#dlgMessageText', (text) => text.textContent);
            await act(() => page.click('#btnYes'));
            await page.waitForFunction(() => document.querySelector('#lblModified').textContent === 'Modified', { timeout: 10000 });
            expect(await page.$eval('#lblFilename', (label) => label.textContent) === 'Untitled.ckd', 'a new, unsaved definition');
            expect(!(await page.evaluate(() => location.hash)), 'the link taken out of the address');
            await act(() => page.click('#Key3'));
            const opened = await page.$$eval('#StringGrid1 .cell', (cells) => cells.slice(0, 6).map((c) => c.textContent));
            expect(JSON.stringify(opened) === JSON.stringify(first), `the shared codes ${first}, not ${opened}`);
            // Damaged: changed characters, and a definition cut short.
            result.damaged = [];
            for (const bad of ['#ckd=%%%not-base64', `#ckd=${link.split('#ckd=')[1].slice(0, 20)}`, '#ckd=']) {
                await page.goto(`${origin}/index.html`);
                await page.evaluate(() => localStorage.clear());
                await page.goto(`${origin}/editor.html${bad}`);
                await page.waitForFunction(() => window.editorPage?.ready, { timeout: 60000 });
                await dialogOpen('dlgMessage');
                const said = await page.$eval('#dlgMessageText', (text) => text.textContent);
                result.damaged.push(said);
                expect(said.includes('does not hold a keypad definition'), `the damaged link told, not ${said}`);
                await page.click('#btnOk');
                expect(await page.$eval('#lblFilename', (label) => label.textContent) === 'Untitled.ckd', 'nothing opened');
            }
        },
    };
}

// Keyferry's page: the core's Downloader runs on its own thread; this script shows what it says,
// answers its questions and forwards the page's buttons, files and WebHID's device events.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    const Command = { OpenFile: 0, Connect: 1, Download: 2, Reboot: 3, Erase: 4, LaunchBootloader: 5, SetMode: 6, HotPlug: 7 };
    // In the order of the core's box icons: none, information, warning, question, error.
    const icons = ['', 'ℹ', '⚠', '?', '⛔'];
    const commandControls = [...document.querySelectorAll('.toolbar button, #mnuOptions button')];
    const whyNoHid = keyloomPage.whyNoHid();
    let core = null;
    let webHid = null;
    let busy = true;
    let hotPlugPending = false;
    let fileName = '';
    const timings = [];
    let mode = Number(localStorage.getItem('keyferry.DownloadMode') ?? 0);

    function setBusy(value) {
        busy = value;
        for (const control of commandControls)
            control.disabled = busy || (!!whyNoHid && control.hasAttribute('data-needs-hid'));
        document.body.classList.toggle('busy', busy);
        document.body.setAttribute('aria-busy', busy ? 'true' : 'false');
        if (!busy && hotPlugPending) {
            hotPlugPending = false;
            command(Command.HotPlug);
        }
    }

    function command(which, argument = 0) {
        setBusy(true);
        core._keyferry_command(which, argument);
    }

    function append(box, text) {
        box.value += keyloomPage.shown(text);
        box.scrollTop = box.scrollHeight;
    }

    function showMode(value) {
        mode = value;
        localStorage.setItem('keyferry.DownloadMode', String(value));
        for (const item of document.querySelectorAll('#mnuOptions [data-mode]'))
            item.setAttribute('aria-checked', Number(item.dataset.mode) === value ? 'true' : 'false');
    }

    const events = {
        running: () => setBusy(true),
        idle: () => setBusy(false),
        progress: (text) => append($('memoProgress'), text),
        keypad: (text) => {
            $('memoKeypad').value = keyloomPage.shown(text);
            // The core names the rule that gives access; the page offers the file itself.
            if (text.includes('70-keyloom.rules')) {
                keyloomPage.notice('The browser may not open the keypad: Linux gives it no access yet. Save the rule, ' +
                    'then run: sudo cp 70-keyloom.rules /etc/udev/rules.d/ && sudo udevadm control --reload-rules ' +
                    '&& sudo udevadm trigger, and replug the keypad. ');
                const link = document.createElement('a');
                link.href = '70-keyloom.rules';
                link.download = '70-keyloom.rules';
                link.textContent = 'Save 70-keyloom.rules';
                $('notice').append(link);
            }
        },
        keypadAppend: (text) => append($('memoKeypad'), text),
        barMaximum: (_, value) => { $('pbProgress').max = Math.max(value, 1); },
        barPosition: (_, value) => { $('pbProgress').value = value; },
        barStep: () => { $('pbProgress').value += 1; },
        barFill: () => { $('pbProgress').value = $('pbProgress').max; },
        busy: () => {},
        // The last command's wall time, the pauses it asked for and its time asleep, in milliseconds.
        timing: (text) => {
            const [wallMs, pausesMs, asleepMs] = text.split(' ').map((us) => Number(us) / 1000);
            timings.push({ wallMs, pausesMs, asleepMs });
        },
        fileName: (text) => { $('memoFileName').value = text.replace(/^\/files\//, ''); },
        fileType: (text) => { $('edFileType').value = text; },
        mode: (_, value) => showMode(value),
    };

    const questions = {
        async message(text, title, icon) {
            return showBox(text, title, icons[icon] ?? '', false);
        },
        async question(text, title) {
            return showBox(text, title, icons[3], true);
        },
        async downloadFailed(text, title) {
            const dialog = $('frmDownloadFail');
            keyloomPage.fillGuide(dialog, title, text);
            return Number(await keyloomPage.ask(dialog)) || 0;
        },
        async tmode(text, title, shown) {
            const dialog = $('frmTMode');
            keyloomPage.fillGuide(dialog, title, text);
            $('btnTModeConnect').textContent = shown === 1 ? 'Contacted!' : 'Connect via PRG';
            $('btnDownloadFile').disabled = shown !== 1;
            $('lblNotFound').style.visibility = shown === 2 ? 'visible' : 'hidden';
            return Number(await keyloomPage.ask(dialog)) || 0;
        },
        async flashDrive(text, title) {
            const dialog = $('frmFlashDrive');
            keyloomPage.fillGuide(dialog, title, text);
            const save = () => saveFile(fileName);
            $('btnSaveBin').addEventListener('click', save);
            $('btnSaveBin').dataset.keepOpen = '1';
            await keyloomPage.ask(dialog);
            $('btnSaveBin').removeEventListener('click', save);
            return 0;
        },
    };

    function showBox(text, title, icon, yesNo) {
        const dialog = $('dlgMessage');
        $('dlgMessageTitle').textContent = title || 'Keyferry';
        $('dlgMessageText').textContent = keyloomPage.shown(text);
        $('dlgMessageIcon').textContent = icon;
        $('btnYes').hidden = !yesNo;
        $('btnNo').hidden = !yesNo;
        $('btnOk').hidden = yesNo;
        return keyloomPage.ask(dialog).then((value) => Number(value) || 0);
    }

    function saveFile(name) {
        if (!name) return;
        const bytes = core.FS.readFile('/files/' + name);
        keyloomPage.save(name, bytes);
    }

    async function openFile(file) {
        if (!file) {
            core.ccall('keyferry_open', null, ['string'], ['']);
            setBusy(true);
            return;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        core.FS.mkdirTree('/files');
        core.FS.writeFile('/files/' + file.name, bytes);
        fileName = file.name;
        setBusy(true);
        core.ccall('keyferry_open', null, ['string'], ['/files/' + file.name]);
    }

    // The keypads of the core's device table, as the browser's chooser filters them.
    function deviceFilters() {
        const at = core._malloc(1024);
        core._keyferry_device_filters(at, 1024);
        const text = core.UTF8ToString(at);
        core._free(at);
        return text.trim().split('\n').map((line) => {
            const [vendorId, productId] = line.split(' ').map(Number);
            return { vendorId, productId };
        });
    }

    async function onConnect() {
        // The chooser grants a keypad to this page once; granted keypads come back by themselves.
        if (webHid.devices().length === 0) {
            try {
                await navigator.hid.requestDevice({ filters: deviceFilters() });
            } catch (error) {
                // Dismissed, or no chooser in this browser: the search below says what it finds.
            }
            await webHid.refresh();
        }
        command(Command.Connect);
    }

    function toggleMenu(open) {
        $('mnuOptions').hidden = !open;
        $('btnOptions').setAttribute('aria-expanded', open ? 'true' : 'false');
        if (open) $('mnuOptions').querySelector('[aria-checked="true"]').focus();
    }

    function wireControls() {
        $('btnOpenFile').addEventListener('click', () => {
            $('fileInput').value = '';
            $('fileInput').click();
        });
        $('fileInput').addEventListener('change', () => openFile($('fileInput').files[0]));
        $('fileInput').addEventListener('cancel', () => openFile(null));
        $('btnConnect').addEventListener('click', onConnect);
        $('btnDownload').addEventListener('click', () => command(Command.Download));
        $('btnReboot').addEventListener('click', () => command(Command.Reboot));
        $('btnEraseCkd').addEventListener('click', () => command(Command.Erase));
        $('btnOptions').addEventListener('click', () => toggleMenu($('mnuOptions').hidden));
        $('mnuOptions').addEventListener('click', (event) => {
            const item = event.target.closest('button');
            if (!item) return;
            toggleMenu(false);
            if (item.id === 'miLaunchBootloader') command(Command.LaunchBootloader);
            else command(Command.SetMode, Number(item.dataset.mode));
        });
        $('mnuOptions').addEventListener('keydown', (event) => {
            const items = [...$('mnuOptions').querySelectorAll('button')];
            const at = items.indexOf(document.activeElement);
            if (event.key === 'Escape') {
                toggleMenu(false);
                $('btnOptions').focus();
            } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
                event.preventDefault();
                items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
            }
        });
        document.addEventListener('click', (event) => {
            if (!event.target.closest('.menu-holder')) toggleMenu(false);
        });
        document.addEventListener('dragover', (event) => event.preventDefault());
        document.addEventListener('drop', (event) => {
            event.preventDefault();
            const file = event.dataTransfer.files[0];
            if (file && !busy) openFile(file);
        });
    }

    async function start() {
        setBusy(true);
        wireControls();
        keyloomPage.notice(whyNoHid);
        const whyNot = keyloomPage.whyNoCore();
        if (whyNot) {
            keyloomPage.notice(whyNot);
            return;
        }
        core = await keyloomPage.startCore({
            fromCore: (event, text, value) => events[event]?.(text, value),
            askPage: (event, text, title, value, answer) => {
                questions[event](text, title, value).then((chosen) => core._keyloom_settle(answer, chosen, 0));
            },
        });
        webHid = makeWebHid(core, () => {
            if (core.started) {
                if (busy) hotPlugPending = true;
                else command(Command.HotPlug);
            }
        });
        core.webHid = webHid;
        window.keyferry = { core, webHid, isBusy: () => busy, timings, waitsForKeypads: false };
        takeKeypads(async () => {
            await webHid.refresh();
            showMode(mode);
            core.started = true;
            core._keyferry_start(mode);
        });
    }

    // One Keyferry page of this browser talks to the keypads at a time: another page's search in the
    // middle of a download or an upgrade (a keypad that restarts sets one off in every page) would
    // spoil it. A second page waits, and starts once the first is closed.
    function takeKeypads(start) {
        if (!navigator.locks || whyNoHid) {
            start();
            return;
        }
        const lockName = 'keyloom-keyferry-keypads';
        const holdUntilClosed = () => new Promise(() => {});
        navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
            if (lock) {
                start();
                return holdUntilClosed();
            }
            window.keyferry.waitsForKeypads = true;
            keyloomPage.notice('Keyferry is already open in another tab or window of this browser. Only one ' +
                'Keyferry page talks to the keypads at a time, so that none disturbs another\'s download: ' +
                'close the other one, and this page starts by itself.');
            navigator.locks.request(lockName, () => {
                window.keyferry.waitsForKeypads = false;
                $('notice').hidden = true;
                start();
                return holdUntilClosed();
            });
            return undefined;
        });
    }

    start();
})();

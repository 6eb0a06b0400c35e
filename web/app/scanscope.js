// Scanscope's page: key and mouse events go to the core's ViewerSession; its lines come back.
'use strict';

(() => {
    const $ = (id) => document.getElementById(id);
    // KeyboardEvent.code to the Linux input code of the same physical key.
    const inputCodes = {
        Escape: 1, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, BracketLeft: 26, BracketRight: 27, Enter: 28,
        ControlLeft: 29, Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42, Backslash: 43, Comma: 51,
        Period: 52, Slash: 53, ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58,
        NumLock: 69, ScrollLock: 70, Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75,
        Numpad5: 76, Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82,
        NumpadDecimal: 83, IntlBackslash: 86, F11: 87, F12: 88, IntlRo: 89, NumpadEnter: 96, ControlRight: 97,
        NumpadDivide: 98, PrintScreen: 99, AltRight: 100, Home: 102, ArrowUp: 103, PageUp: 104, ArrowLeft: 105,
        ArrowRight: 106, End: 107, ArrowDown: 108, PageDown: 109, Insert: 110, Delete: 111, NumpadEqual: 117,
        Pause: 119, NumpadComma: 121, IntlYen: 124, MetaLeft: 125, MetaRight: 126, ContextMenu: 127,
    };
    '1234567890'.split('').forEach((d, i) => { inputCodes['Digit' + d] = 2 + i; });
    [['QWERTYUIOP', 16], ['ASDFGHJKL', 30], ['ZXCVBNM', 44]].forEach(([row, first]) =>
        row.split('').forEach((letter, i) => { inputCodes['Key' + letter] = first + i; }));
    for (let f = 1; f <= 10; ++f) inputCodes['F' + f] = 58 + f;
    for (let f = 13; f <= 24; ++f) inputCodes['F' + f] = 170 + f;

    // The character a letter or keypad digit key gives, as the host layout decides it.
    function toolkitKey(event) {
        const k = event.key;
        if (k.length === 1 && /[a-z]/i.test(k)) return k.toUpperCase().charCodeAt(0);
        if (event.code.startsWith('Numpad') && k.length === 1 && /[0-9.,]/.test(k)) return k.charCodeAt(0);
        return 0;
    }

    let core = null;
    const list = $('List1');
    const events = {
        line: (text) => {
            list.textContent += text + '\n';
            $('listArea').scrollTop = $('listArea').scrollHeight;
        },
        status: (text) => {
            const panels = text.split('\t').slice(0, 7);
            $('StatusBar1').replaceChildren(...panels.map((panel) => Object.assign(document.createElement('span'), { textContent: panel })));
        },
        displayMode: (_, allCodes) => {
            $('listArea').hidden = !allCodes;
            $('StatusBar1').hidden = !allCodes;
            $('Edit1').hidden = !!allCodes;
            (allCodes ? $('listArea') : $('Edit1')).focus();
            for (const radio of document.querySelectorAll('[name=keyColumn]')) radio.disabled = !allCodes;
        },
        focusList: () => $('listArea').focus(),
        clearList: () => { list.textContent = ''; },
        clearText: () => { $('Edit1').value = ''; },
        message: (text) => keyloomPage.notice(text),
    };

    function onKey(event, down) {
        if ($('listArea').hidden) return;
        const kept = core._scanscope_key(inputCodes[event.code] ?? 0, toolkitKey(event), down ? 1 : 0, event.repeat ? 1 : 0);
        if (kept) event.preventDefault();
    }

    function wire() {
        const area = $('listArea');
        area.addEventListener('keydown', (event) => onKey(event, true));
        area.addEventListener('keyup', (event) => onKey(event, false));
        area.addEventListener('blur', () => core._scanscope_keyboard_lost());
        area.addEventListener('contextmenu', (event) => event.preventDefault());
        area.addEventListener('mousedown', (event) => core._scanscope_mouse(0, 1 << [0, 2, 1, 3, 4][event.button], event.buttons));
        area.addEventListener('mouseup', (event) => core._scanscope_mouse(1, 1 << [0, 2, 1, 3, 4][event.button], event.buttons));
        area.addEventListener('dblclick', (event) => core._scanscope_mouse(2, 1 << [0, 2, 1, 3, 4][event.button], event.buttons));
        area.addEventListener('wheel', (event) => {
            event.preventDefault();
            if (event.deltaY) core._scanscope_wheel(event.buttons, event.deltaY < 0 ? 120 : -120);
        }, { passive: false });
        for (const radio of document.querySelectorAll('[name=keyColumn], [name=displayMode]'))
            radio.addEventListener('change', () => core._scanscope_choose(Number(radio.value)));
        for (const radio of document.querySelectorAll('[name=mouseClicks]'))
            radio.addEventListener('change', () => core._scanscope_options(Number(radio.value)));
        $('btnClear').addEventListener('click', () => core._scanscope_choose(4));
        $('btnSave').addEventListener('click', () => {
            const path = core.UTF8ToString(core.ccall('scanscope_save', 'number', ['string'], [$('Edit1').value]));
            keyloomPage.save('Scanscope.txt', core.FS.readFile(path), 'text/plain');
        });
        const canLock = navigator.keyboard && navigator.keyboard.lock;
        if (!canLock) {
            $('lockHint').textContent = window.isSecureContext
                ? 'This browser cannot hand those keys to a page (no Keyboard Lock).'
                : 'Only a page from a secure origin (https://) may take those keys.';
        }
        $('btnFullScreen').addEventListener('click', async () => {
            await document.documentElement.requestFullscreen();
            if (canLock) await navigator.keyboard.lock();
            area.focus();
        });
    }

    async function start() {
        const whyNot = keyloomPage.whyNoCore({ threads: false });
        if (whyNot) {
            keyloomPage.notice(whyNot);
            return;
        }
        core = await keyloomPage.startCore({ fromCore: (event, text, value) => events[event]?.(text, value) });
        wire();
        core._scanscope_start();
        $('listArea').focus();
        window.scanscope = { core };
    }

    start();
})();

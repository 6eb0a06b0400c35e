// What every page of the browser edition shares: what the browser can do, the core's start, texts,
// dialogs and saving files.
'use strict';

const keyloomPage = {
    // Why this browser cannot talk to keypads; empty when it can.
    whyNoHid() {
        if (!window.isSecureContext)
            return 'This page was not served from a secure origin (https:// or http://127.0.0.1), so the ' +
                'browser keeps USB keypads from it. Open it through https or on this computer.';
        if (!('hid' in navigator))
            return 'This browser cannot talk to USB keypads: it has no WebHID. Use Chrome, Edge or Opera ' +
                '(version 89 or later) on Windows, macOS, Linux or ChromeOS. Opening and checking files ' +
                'works here.';
        return '';
    },

    // Why the core cannot run at all; empty when it can. A page whose core waits for nothing (Scanscope)
    // runs the thread-less one where the browser does not isolate the page.
    whyNoCore({ threads = true } = {}) {
        if (!threads) return '';
        if (!window.isSecureContext)
            return 'This page was not served from a secure origin (https:// or http://127.0.0.1): the browser ' +
                'runs neither its program nor its USB access there.';
        if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined')
            return 'This page needs cross-origin isolation (the server must send Cross-Origin-Opener-Policy: ' +
                'same-origin and Cross-Origin-Embedder-Policy: require-corp). scripts/run-web.sh serves it so.';
        return '';
    },

    notice(text) {
        const box = document.getElementById('notice');
        if (!box || !text) return;
        box.textContent = text;
        box.hidden = false;
    },

    // The core's texts bring Windows line breaks, some a lone \r.
    shown(text) {
        return text.replace(/\r\n|\r/g, '\n');
    },

    // Shows a modal dialog; resolves to the value of the button that closed it ('' for Escape).
    ask(dialog) {
        return new Promise((done) => {
            const finish = (value) => {
                dialog.removeEventListener('click', onClick);
                dialog.removeEventListener('cancel', onCancel);
                dialog.close();
                done(value);
            };
            const onClick = (event) => {
                const button = event.target.closest('button[value]');
                if (button && dialog.contains(button) && !button.dataset.keepOpen) finish(button.value);
            };
            const onCancel = (event) => {
                event.preventDefault();
                finish('');
            };
            dialog.addEventListener('click', onClick);
            dialog.addEventListener('cancel', onCancel);
            dialog.showModal();
        });
    },

    // Fills a guide dialog: the first line is the heading, the others its paragraphs.
    fillGuide(dialog, title, text) {
        dialog.querySelector('h2').textContent = title;
        const body = dialog.querySelector('.guide-text');
        body.replaceChildren();
        text.split('\n').forEach((line, i) => {
            const p = document.createElement(i === 0 ? 'h3' : 'p');
            p.textContent = line;
            body.append(p);
        });
    },

    save(name, bytes, type = 'application/octet-stream') {
        const url = URL.createObjectURL(new Blob([bytes], { type }));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 10000);
    },

    // Loads the core with the page's handlers: keyloom.js, or where the page is not isolated the
    // thread-less keyloom-lite.js. Resolves to the module once it runs.
    async startCore(handlers) {
        const Module = Object.assign({ locateFile: (name) => name }, handlers);
        if (window.crossOriginIsolated) return KeyloomCore(Module);
        await new Promise((loaded, failed) => {
            const script = Object.assign(document.createElement('script'), { src: 'keyloom-lite.js' });
            script.addEventListener('load', loaded);
            script.addEventListener('error', () => failed(new Error('keyloom-lite.js did not load')));
            document.head.append(script);
        });
        return KeyloomCoreLite(Module);
    },
};

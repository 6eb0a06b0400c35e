// What every page of the browser edition shares: what the browser can do, notices, the core's texts,
// and saving files.

// Why this browser cannot talk to keypads; empty when it can.
export function whyNoHid(): string {
    if (!window.isSecureContext)
        return 'This page was not served from a secure origin (https:// or http://127.0.0.1), so the ' +
            'browser keeps USB keypads from it. Open it through https or on this computer.';
    if (!('hid' in navigator))
        return 'This browser cannot talk to USB keypads: it has no WebHID. Use Chrome, Edge or Opera ' +
            '(version 89 or later) on Windows, macOS, Linux or ChromeOS. Opening and checking files ' +
            'works here.';
    return '';
}

// Why the core cannot run at all; empty when it can. A page whose core waits for nothing (Scanscope)
// runs the thread-less one where the browser does not isolate the page.
export function whyNoCore({ threads = true } = {}): string {
    if (!threads) return '';
    if (!window.isSecureContext)
        return 'This page was not served from a secure origin (https:// or http://127.0.0.1): the browser ' +
            'runs neither its program nor its USB access there.';
    if (!window.crossOriginIsolated || typeof SharedArrayBuffer === 'undefined')
        return 'This program cannot run from this address: its site does not let the browser keep the page ' +
            'apart from other sites (cross-origin isolation), which the program needs. Open it from a site that ' +
            'does, or use the desktop program; Scanscope works here. (For the site\'s owner: send the headers ' +
            'Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.)';
    return '';
}

export function byId<T extends HTMLElement = HTMLElement>(id: string): T {
    const element = document.getElementById(id);
    if (!element) throw new Error(`the page has no #${id}`);
    return element as T;
}

// Shows a notice above the page's controls; nodes follow the text (a link to save, say).
export function notice(text: string, ...nodes: Node[]): void {
    const box = document.getElementById('notice');
    if (!box || !text) return;
    box.replaceChildren(text, ...nodes);
    box.hidden = false;
}

// The core's texts bring Windows line breaks, some a lone \r.
export function shown(text: string): string {
    return text.replace(/\r\n|\r/g, '\n');
}

// A caption of the core: '&' marks the letter of its access key.
export interface Caption {
    before: string;
    key: string;
    after: string;
}
export function captionOf(text: string): Caption {
    const at = text.indexOf('&');
    if (at < 0 || at + 1 >= text.length) return { before: text.replace('&', ''), key: '', after: '' };
    return { before: text.slice(0, at), key: text[at + 1] ?? '', after: text.slice(at + 2) };
}
// The caption as text, and as nodes with its access key underlined.
export function captionText(text: string): string {
    const { before, key, after } = captionOf(text);
    return before + key + after;
}
export function captionNodes(text: string): Node[] {
    const { before, key, after } = captionOf(text);
    if (!key) return [document.createTextNode(before)];
    return [document.createTextNode(before), Object.assign(document.createElement('u'), { textContent: key }),
        document.createTextNode(after)];
}

export function save(name: string, bytes: Uint8Array, type = 'application/octet-stream'): void {
    const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

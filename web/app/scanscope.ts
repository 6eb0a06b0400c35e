// Scanscope's page: the browser's key and mouse events go to the core's ViewerSession as they come; its
// lines, status and answers come back. What an event means (which key, which line, whether the page keeps
// it) is the core's to say.
import type { ScanscopeChoice, ScanscopeEvents, ScanscopeFilter, ScanscopeLocks } from '@keyloom/schema';
import { Bridge, type Channel, startCore } from './core';
import { ask, messageBox } from './dialogs';
import { byId, notice, save, shown, whyNoCore } from './page';
import { startSite } from './site';

let channel: Channel<'scanscope'>;
let saveFilters: ScanscopeFilter[] = [];
// Where the next save goes: a file the user chose in the browser's own dialog, or a download.
let saveHandle: FileSystemFileHandle | null = null;
let savePending = false;

const list = () => byId('listArea');

function locksOf(event: KeyboardEvent | MouseEvent): ScanscopeLocks {
    return { known: true, capsLock: event.getModifierState('CapsLock'), numLock: event.getModifierState('NumLock'),
        scrollLock: event.getModifierState('ScrollLock') };
}

// The first control after the list, where a keyboard user goes on leaving it.
function focusAfterList(): void {
    const focusable = [...document.querySelectorAll<HTMLElement>('button, input, select, textarea, a[href], [tabindex="0"]')]
        .filter((element) => !element.hidden && !(element as HTMLButtonElement).disabled && element.offsetParent !== null);
    const after = focusable.find((element) => list().compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING &&
        !list().contains(element));
    (after ?? focusable[0])?.focus();
}

function onKey(event: KeyboardEvent, down: boolean): void {
    if (list().hidden) return;
    const result = channel.send('key', { code: event.code, key: event.key, down, repeat: event.repeat,
        time: Math.round(event.timeStamp), locks: locksOf(event) });
    if (result?.kept) event.preventDefault();
    if (result?.leave) focusAfterList();
}

// The button whose press and release the core kept from the page (the back and forward buttons): its
// click must not make the browser go back or forward either.
let keptButton: number | null = null;

function onMouse(event: MouseEvent, action: 'press' | 'release'): void {
    const kept = channel.send('mouse', { action, button: event.button, buttons: event.buttons, clicks: event.detail,
        locks: locksOf(event) });
    keptButton = kept ? event.button : null;
    if (kept) event.preventDefault();
}

function appendLine(text: string): void {
    byId('ListBox1').append(`${text}\n`);
    list().scrollTop = list().scrollHeight;
}

function buildWindow(window: ScanscopeEvents['window']): void {
    document.title = window.title;
    for (const [id, caption] of [['btnClear', window.clear], ['btnSave', window.save], ['btnHelp', window.help]] as const) {
        const span = byId(id).querySelector('span');
        if (span) span.textContent = caption;
    }
    byId('HeaderControl1').replaceChildren(...window.columns.map((column) =>
        Object.assign(document.createElement('span'), { textContent: column })));
    list().setAttribute('aria-label', window.listName);
    byId('leaveHint').textContent = window.leaveHint;
    byId('Memo1').setAttribute('aria-label', window.textName);
    // The option panels: a legend over two radio buttons each.
    byId('OptionPanels').replaceChildren(...window.panels.map((panel) => {
        const fieldset = Object.assign(document.createElement('fieldset'), { id: panel.name });
        fieldset.append(Object.assign(document.createElement('legend'), { textContent: panel.caption }));
        for (const option of panel.options) {
            const radio = Object.assign(document.createElement('input'), { type: 'radio', name: panel.name, id: option.name,
                checked: option.checked });
            radio.dataset['choice'] = option.choice;
            const label = document.createElement('label');
            label.append(radio, ` ${option.caption}`);
            fieldset.append(label);
        }
        return fieldset;
    }));
    // Each panel with its name for screen readers, which the desktop's panels give as their names.
    byId('StatusBar1').replaceChildren(...window.statusNames.map((name) => {
        const panel = Object.assign(document.createElement('span'), { title: name });
        panel.append(Object.assign(document.createElement('span'), { className: 'unseen', textContent: `${name}: ` }),
            document.createElement('span'));
        return panel;
    }));
    byId('dlgSaveTitle').textContent = window.saveTitle;
    byId<HTMLInputElement>('edSaveName').value = window.saveName;
    saveFilters = window.saveFilters;
    byId('cbSaveType').replaceChildren(...saveFilters.map((filter, i) =>
        Object.assign(document.createElement('option'), { value: String(i), textContent: filter.description })));
    byId('frmHelp').setAttribute('aria-label', window.helpTitle);
    byId('lblTitle').textContent = window.helpProgram;
    byId('lblVersion').textContent = window.helpVersion;
    byId<HTMLTextAreaElement>('helpText').value = window.helpText;
}

const events: { [E in keyof ScanscopeEvents]: (payload: ScanscopeEvents[E]) => void } = {
    window: buildWindow,
    line: ({ text }) => appendLine(text),
    status: ({ panels }) => {
        [...byId('StatusBar1').children].forEach((panel, i) => {
            if (panel.lastElementChild) panel.lastElementChild.textContent = panels[i] ?? '';
        });
    },
    displayMode: ({ allCodes, focus }) => {
        list().hidden = !allCodes;
        byId('leaveHint').hidden = !allCodes;
        byId('StatusBar1').hidden = !allCodes;
        byId('Memo1').hidden = allCodes;
        if (focus) (allCodes ? list() : byId('Memo1')).focus();
        for (const radio of document.querySelectorAll<HTMLInputElement>('#Panel1 input')) radio.disabled = !allCodes;
    },
    focusList: () => list().focus(),
    clearList: () => byId('ListBox1').replaceChildren(),
    clearText: () => {
        byId<HTMLTextAreaElement>('Memo1').value = '';
    },
    saved: ({ file, name }) => void handOver(file, name),
    message: ({ text, title, icon }) => void messageBox(text, title, icon),
};

// Gives the written file to the browser: into the file the user chose, or as a download.
async function handOver(file: string, name: string): Promise<void> {
    const core = scanscope.core;
    if (!core) return;
    const bytes = core.FS.readFile(file);
    core.FS.unlink(file);
    const handle = saveHandle;
    saveHandle = null;
    if (!handle) {
        save(name, bytes, 'text/plain');
        return;
    }
    const writable = await handle.createWritable();
    await writable.write(bytes as BlobPart);
    await writable.close();
}

interface SavePickerWindow {
    showSaveFilePicker?: (options: { suggestedName: string; types: { description: string; accept: Record<string, string[]> }[];
        excludeAcceptAllOption?: boolean; startIn?: string; id?: string }) => Promise<FileSystemFileHandle>;
}

// Save to File: the core's save dialog, then the browser's own where it has one, else a download.
async function onSave(): Promise<void> {
    if (savePending) return;
    savePending = true;
    try {
        const chosen = await ask(byId<HTMLDialogElement>('dlgSave')).catch(() => '');
        if (chosen !== 'save') return;
        let name = byId<HTMLInputElement>('edSaveName').value.trim();
        const filter = saveFilters[Number(byId<HTMLSelectElement>('cbSaveType').value)];
        const picker = (window as unknown as SavePickerWindow).showSaveFilePicker;
        if (picker) {
            const types = saveFilters.filter((f) => f.extensions.length)
                .map((f) => ({ description: f.description, accept: { 'text/plain': f.extensions } }));
            try {
                saveHandle = await picker({ suggestedName: name || 'Scanscope.txt', types, id: 'scanscope-save', startIn: 'documents',
                    excludeAcceptAllOption: !!filter?.extensions.length });
            } catch {
                return; // the user cancelled the browser's dialog
            }
            name = saveHandle.name;
        }
        channel.send('save', { name, text: byId<HTMLTextAreaElement>('Memo1').value });
    } finally {
        savePending = false;
    }
}

function wire(): void {
    const area = list();
    area.addEventListener('keydown', (event) => onKey(event, true));
    area.addEventListener('keyup', (event) => onKey(event, false));
    area.addEventListener('blur', () => channel.send('keyboardLost', {}));
    area.addEventListener('contextmenu', (event) => event.preventDefault());
    area.addEventListener('mousedown', (event) => onMouse(event, 'press'));
    area.addEventListener('mouseup', (event) => onMouse(event, 'release'));
    area.addEventListener('auxclick', (event) => {
        if (event.button === keptButton) event.preventDefault();
    });
    area.addEventListener('wheel', (event) => {
        // The browser's own count of notches, which only its own events carry.
        const wheelDeltaY = event.isTrusted ? (event as WheelEvent & { wheelDeltaY?: number }).wheelDeltaY ?? 0 : 0;
        channel.send('wheel', { deltaY: Math.round(event.deltaY), deltaMode: event.deltaMode, wheelDeltaY, buttons: event.buttons });
    }, { passive: true });
    // A choice made with the arrow keys leaves the focus among the choices; a click moves it to the list.
    let pointing = false;
    const panels = byId('OptionPanels');
    panels.addEventListener('pointerdown', () => {
        pointing = true;
    });
    panels.addEventListener('change', (event) => {
        const radio = event.target as HTMLInputElement;
        const choice = radio.dataset['choice'] as ScanscopeChoice | undefined;
        if (choice) channel.send('choose', { choice, byKeyboard: !pointing });
        pointing = false;
    });
    byId('btnClear').addEventListener('click', () => channel.send('clear', {}));
    byId('btnSave').addEventListener('click', () => void onSave());
    byId('edSaveName').addEventListener('keydown', (event) => {
        if (event.key === 'Enter') byId('btnSaveOk').click();
    });
    byId('btnHelp').addEventListener('click', () => {
        const help = byId<HTMLDialogElement>('frmHelp');
        if (!help.open) help.show();
        byId('BitBtn1').focus();
    });
    byId('BitBtn1').addEventListener('click', () => byId<HTMLDialogElement>('frmHelp').close());
    const keyboard = (navigator as Navigator & { keyboard?: { lock?: () => Promise<void> } }).keyboard;
    if (!keyboard?.lock) {
        byId('lockHint').textContent = window.isSecureContext
            ? 'This browser cannot hand those keys to a page (no Keyboard Lock).'
            : 'Only a page from a secure origin (https://) may take those keys.';
    }
    byId('btnFullScreen').addEventListener('click', async () => {
        await document.documentElement.requestFullscreen();
        if (keyboard?.lock) await keyboard.lock();
        area.focus();
    });
}

// What the tests read.
const scanscope: { core?: Awaited<ReturnType<typeof startCore>>; channel?: Channel<'scanscope'>; bridge?: Bridge } = {};
declare global {
    interface Window {
        scanscope?: typeof scanscope;
    }
}

async function start(): Promise<void> {
    // Its core waits for nothing: the page goes on without isolation (on the thread-less core) until the
    // worker gives it.
    void startSite({ needsIsolation: false });
    const whyNot = whyNoCore({ threads: false });
    if (whyNot) {
        notice(whyNot);
        return;
    }
    const core = await startCore();
    const bridge = new Bridge(core, (text) => {
        console.error(text);
        notice(shown(text));
    });
    channel = bridge.serve('scanscope', events, {});
    wire();
    channel.send('start', {});
    list().focus();
    Object.assign(scanscope, { core, channel, bridge });
    window.scanscope = scanscope;
}

void start();

// Keyferry's page: the core's Downloader runs on its own thread; this page shows what it says, answers
// its questions and forwards the page's buttons, files and WebHID's device events.
import type { KeyferryControl, KeyferryDownloadMode, KeyferryEvents, KeyferryModeItem } from '@keyloom/schema';
import { KeyferryDownloadModeNames } from '@keyloom/schema';
import { Bridge, type Channel, type CoreModule, startCore } from './core';
import { ask, fillGuide, messageBox } from './dialogs';
import { byId, captionNodes, captionOf, captionText, notice, save, shown, whyNoCore, whyNoHid } from './page';
import { handedOver, recentHandovers } from './store';
import { receiveLaunches, startSite } from './site';
import { makeWebHid, type WebHid } from './webhid';

const hidMissing = whyNoHid();
const storedMode = (): KeyferryDownloadMode => {
    const kept = localStorage.getItem('keyferry.DownloadMode');
    return KeyferryDownloadModeNames.find((mode) => mode === kept) ?? 'standard';
};

let core: CoreModule;
let channel: Channel<'keyferry'>;
let webHid: WebHid;
let busy = true;
let started = false;
let hotPlugPending = false;
// A file the system opened with the installed app, which Keyferry starts on as the desktop one does on
// its one argument: loaded, then downloaded once the keypad is found.
let launched: File | null = null;
let deviceFilters: HIDDeviceFilter[] = [];
const timings: { wallMs: number; pausesMs: number; asleepMs: number; calls: number; callsMs: number; lateCalls: number }[] = [];

// The controls that start a command, with whether they need a keypad.
const commandControls: { element: HTMLButtonElement; needsKeypad: boolean }[] = [];

// While a command runs (a download, an upgrade, an erase) leaving the page would cut it off halfway:
// the links away are disabled and the browser asks before the page goes.
const working = (): boolean => busy && started;
// The control the focus goes back to once a command ends, when the command took it away (a menu item
// that closed with its menu, a button disabled while busy).
let refocus: HTMLElement | null = null;

function setBusy(value: boolean): void {
    busy = value;
    if (busy && !refocus && document.activeElement instanceof HTMLButtonElement) refocus = document.activeElement;
    for (const { element, needsKeypad } of commandControls) element.disabled = busy || (!!hidMissing && needsKeypad);
    document.body.classList.toggle('busy', busy);
    document.body.setAttribute('aria-busy', busy ? 'true' : 'false');
    for (const link of document.querySelectorAll<HTMLAnchorElement>('nav a')) {
        if (working()) link.setAttribute('aria-disabled', 'true');
        else link.removeAttribute('aria-disabled');
    }
    if (!busy && refocus) {
        if (!document.activeElement || document.activeElement === document.body) refocus.focus();
        refocus = null;
    }
    if (!busy && started && launched) {
        void startOn(launched);
    } else if (!busy && hotPlugPending) {
        hotPlugPending = false;
        command('hotPlug');
    }
}

function command(name: 'connect' | 'download' | 'reboot' | 'erase' | 'launchBootloader' | 'hotPlug'): void {
    setBusy(true);
    channel.send(name, {});
}

function append(box: HTMLTextAreaElement, text: string): void {
    box.value += shown(text);
    box.scrollTop = box.scrollHeight;
}

function showMode(mode: KeyferryDownloadMode): void {
    localStorage.setItem('keyferry.DownloadMode', mode);
    for (const item of document.querySelectorAll<HTMLElement>('#mnuOptions [data-mode]'))
        item.setAttribute('aria-checked', item.dataset['mode'] === mode ? 'true' : 'false');
}

// A tool button or menu item of the core's window.
function controlButton(control: KeyferryControl | KeyferryModeItem, role?: string): HTMLButtonElement {
    const button = document.createElement('button');
    button.id = control.name;
    if (role) button.setAttribute('role', role);
    const { key } = captionOf(control.caption);
    if (key) button.accessKey = key.toLowerCase();
    if ('hint' in control && control.hint) button.title = control.hint;
    if ('icon' in control && control.icon) {
        button.append(Object.assign(document.createElement('img'), { src: `${control.icon}.svg`, alt: '' }),
            Object.assign(document.createElement('span'), {}));
        button.lastElementChild?.append(...captionNodes(control.caption));
    } else {
        button.textContent = captionText(control.caption);
    }
    return button;
}

const handlers: Record<string, () => void> = {
    btnOpenFile: () => {
        const input = byId<HTMLInputElement>('fileInput');
        input.value = '';
        input.click();
    },
    btnConnect: () => void onConnect(),
    btnDownload: () => command('download'),
    btnReboot: () => command('reboot'),
    btnEraseCkd: () => command('erase'),
    btnOptions: () => toggleMenu(byId('mnuOptions').hidden),
    miLaunchBootloader: () => command('launchBootloader'),
};

function buildWindow(window: KeyferryEvents['window']): void {
    document.title = window.title;
    for (const box of window.boxes) {
        const legend = document.querySelector(`#${box.name} > legend`);
        if (legend) legend.textContent = box.caption.trim();
    }
    for (const text of window.texts) document.getElementById(text.name)?.setAttribute('aria-label', text.caption);
    deviceFilters = window.deviceFilters;
    const bar = byId('toolbar');
    bar.replaceChildren();
    commandControls.length = 0;
    for (const control of window.buttons) {
        const button = controlButton(control);
        button.addEventListener('click', () => handlers[control.name]?.());
        commandControls.push({ element: button, needsKeypad: control.needsKeypad });
        if (control.name !== 'btnOptions') {
            bar.append(button);
            continue;
        }
        // The Options menu: the download modes, then Launch Bootloader.
        button.setAttribute('aria-haspopup', 'menu');
        button.setAttribute('aria-expanded', 'false');
        button.setAttribute('aria-controls', 'mnuOptions');
        const menu = Object.assign(document.createElement('div'), { id: 'mnuOptions', hidden: true });
        menu.setAttribute('role', 'menu');
        menu.setAttribute('aria-label', captionText(control.caption));
        for (const mode of window.modes) {
            const item = controlButton(mode, 'menuitemradio');
            item.dataset['mode'] = mode.mode;
            item.setAttribute('aria-checked', 'false');
            item.addEventListener('click', () => {
                closeMenuTo(button);
                setBusy(true);
                channel.send('setMode', { mode: mode.mode });
            });
            menu.append(item);
            commandControls.push({ element: item, needsKeypad: false });
        }
        menu.append(document.createElement('hr'));
        const launch = controlButton(window.launchBootloader, 'menuitem');
        launch.addEventListener('click', () => {
            closeMenuTo(button);
            handlers[window.launchBootloader.name]?.();
        });
        menu.append(launch);
        commandControls.push({ element: launch, needsKeypad: window.launchBootloader.needsKeypad });
        menu.addEventListener('keydown', onMenuKey);
        const holder = Object.assign(document.createElement('div'), { className: 'menu-holder' });
        holder.append(button, menu);
        bar.append(holder);
    }
    showMode(storedMode());
    setBusy(busy);
    downloadAgain = { caption: window.downloadAgain, hint: window.downloadAgainHint };
    void showRecent();
}

// The definitions the editor's page handed over last, each a button that loads and downloads it again.
let downloadAgain = { caption: '', hint: '' };
async function showRecent(): Promise<void> {
    const box = document.getElementById('gbRecent');
    if (!box) return;
    const recent = await recentHandovers().catch(() => []);
    box.hidden = recent.length === 0;
    const list = document.createElement('ul');
    for (const kept of recent) {
        const button = Object.assign(document.createElement('button'), { textContent: kept.name, title: downloadAgain.hint });
        button.addEventListener('click', () => void startHandedOver(kept.key));
        commandControls.push({ element: button, needsKeypad: true });
        const item = document.createElement('li');
        item.append(button);
        list.append(item);
    }
    box.replaceChildren(Object.assign(document.createElement('legend'), { textContent: downloadAgain.caption }), list);
    setBusy(busy);
}

// A definition handed over by the editor's page, as the native Keyferry takes its one argument: loaded,
// then downloaded. An empty name when there is none.
async function takeHandedOver(key: string | null): Promise<string> {
    const kept = key ? await handedOver(key).catch(() => undefined) : undefined;
    if (!kept) return '';
    core.FS.mkdirTree('/files');
    core.FS.writeFile(`/files/${kept.name}`, kept.bytes);
    return kept.name;
}

async function startHandedOver(key: string): Promise<void> {
    const name = await takeHandedOver(key);
    if (!name) return;
    setBusy(true);
    channel.send('start', { mode: storedMode(), file: name });
}

const events: { [E in keyof KeyferryEvents]: (payload: KeyferryEvents[E]) => void } = {
    window: buildWindow,
    running: () => setBusy(true),
    // Until the page may talk to the keypads, the window stays busy.
    idle: () => setBusy(!started),
    progress: ({ text }) => append(byId<HTMLTextAreaElement>('memoProgress'), text),
    keypad: ({ text }) => {
        byId<HTMLTextAreaElement>('memoKeypad').value = shown(text);
    },
    keypadAppend: ({ text }) => append(byId<HTMLTextAreaElement>('memoKeypad'), text),
    barMaximum: ({ value }) => {
        byId<HTMLProgressElement>('pbProgress').max = Math.max(value, 1);
    },
    barPosition: ({ value }) => {
        byId<HTMLProgressElement>('pbProgress').value = value;
    },
    barStep: () => {
        byId<HTMLProgressElement>('pbProgress').value += 1;
    },
    barFill: () => {
        const bar = byId<HTMLProgressElement>('pbProgress');
        bar.value = bar.max;
    },
    fileName: ({ text }) => {
        byId<HTMLTextAreaElement>('memoFileName').value = text;
    },
    fileType: ({ text }) => {
        byId<HTMLInputElement>('edFileType').value = text;
    },
    mode: ({ mode }) => showMode(mode),
    // The core names the rule that gives access; the page offers the file itself.
    accessRefused: ({ advice, ruleFile, saveCaption }) => {
        const link = Object.assign(document.createElement('a'), { href: ruleFile, download: ruleFile, textContent: saveCaption });
        notice(`${shown(advice)} `, link);
    },
    // The last command's wall time, the pauses it asked for, its time asleep, and its report calls with
    // the time the core waited for them, and those that ended at their time limit.
    timing: ({ wallUs, pausesUs, asleepUs, calls, callsUs, lateCalls }) => {
        timings.push({ wallMs: wallUs / 1000, pausesMs: pausesUs / 1000, asleepMs: asleepUs / 1000, calls, callsMs: callsUs / 1000, lateCalls });
    },
};

// The file the user chose, which the core reads (readFile) only when its size can load.
let chosenFile: File | null = null;

function openFile(file: File | null): void {
    setBusy(true);
    chosenFile = file;
    channel.send('openFile', { name: file?.name ?? '', size: Math.min(file?.size ?? 0, 0x7fffffff) });
}

async function readChosenFile(path: string): Promise<boolean> {
    const file = chosenFile;
    chosenFile = null;
    if (!file) return false;
    try {
        core.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
        return true;
    } catch {
        // Gone or changed since it was chosen: the core says the file could not be read.
        return false;
    }
}

// Puts a file into the core's file system; its name for the core.
async function intoCore(file: File): Promise<string> {
    const bytes = new Uint8Array(await file.arrayBuffer());
    core.FS.mkdirTree('/files');
    core.FS.writeFile(`/files/${file.name}`, bytes);
    return file.name;
}

// The start-up with the file the system opened the app with; the one at the page's start, or a later one.
async function startOn(file: File | null): Promise<void> {
    launched = null;
    setBusy(true);
    channel.send('start', { mode: storedMode(), file: file ? await intoCore(file) : '' });
}

async function onConnect(): Promise<void> {
    // The chooser grants a keypad to this page once; granted keypads come back by themselves.
    if (webHid.devices().length === 0) {
        try {
            await navigator.hid.requestDevice({ filters: deviceFilters });
        } catch {
            // Dismissed, or no chooser in this browser: the search below says what it finds.
        }
        await webHid.refresh();
    }
    command('connect');
}

function toggleMenu(open: boolean): void {
    const menu = document.getElementById('mnuOptions');
    if (!menu) return;
    menu.hidden = !open;
    byId('btnOptions').setAttribute('aria-expanded', open ? 'true' : 'false');
    if (!open) return;
    // Within the screen, however narrow: moved left by what it would run past the right edge.
    menu.style.left = '';
    const over = menu.getBoundingClientRect().right - (document.documentElement.clientWidth - 8);
    if (over > 0) menu.style.left = `${-over}px`;
    menu.querySelector<HTMLElement>('[aria-checked="true"]')?.focus();
}

// Closes the menu with the focus on its button, also through the command an item starts.
function closeMenuTo(button: HTMLButtonElement): void {
    toggleMenu(false);
    button.focus();
    refocus = button;
}

function onMenuKey(event: KeyboardEvent): void {
    const items = [...byId('mnuOptions').querySelectorAll<HTMLButtonElement>('button')];
    const at = items.indexOf(document.activeElement as HTMLButtonElement);
    // Tab goes on from the menu's button, the menu closed.
    if (event.key === 'Escape' || event.key === 'Tab') {
        if (event.key === 'Escape') event.preventDefault();
        toggleMenu(false);
        byId('btnOptions').focus();
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        event.preventDefault();
        items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length]?.focus();
    }
}

// A dropped file never replaces the page; it opens only where the core runs.
function wireDrop(opens: boolean): void {
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        const file = event.dataTransfer?.files[0];
        if (opens && file && !busy) openFile(file);
    });
}

function wireControls(): void {
    const input = byId<HTMLInputElement>('fileInput');
    input.addEventListener('change', () => openFile(input.files?.[0] ?? null));
    input.addEventListener('cancel', () => openFile(null));
    document.addEventListener('click', (event) => {
        if (!(event.target as Element).closest('.menu-holder')) toggleMenu(false);
    });
    // A link disabled while busy stays so for the keyboard too.
    document.addEventListener('click', (event) => {
        if ((event.target as Element).closest('a[aria-disabled="true"]')) event.preventDefault();
    });
    window.addEventListener('beforeunload', (event) => {
        if (!working()) return;
        event.preventDefault();
        event.returnValue = '';
    });
}

function answerWith(dialog: HTMLDialogElement): Promise<string> {
    return ask(dialog);
}

function serve(bridge: Bridge): Channel<'keyferry'> {
    return bridge.serve('keyferry', events, {
        message: async ({ text, title, icon }) => {
            await messageBox(text, title, icon);
            return null;
        },
        readFile: ({ path }) => readChosenFile(path),
        question: async ({ text, title }) => ((await messageBox(text, title, 'question', true)) === 'yes' ? 'yes' : 'no'),
        downloadFailed: async ({ guide, choices, cancel, note }) => {
            const dialog = byId<HTMLDialogElement>('frmDownloadFail');
            fillGuide(dialog, guide);
            byId('frmDownloadFailChoices').replaceChildren(...choices.map((choice) => {
                const figure = document.createElement('figure');
                figure.append(Object.assign(document.createElement('img'), { src: `${choice.picture.file}.svg`, alt: choice.picture.description }),
                    Object.assign(document.createElement('button'), { id: choice.name, value: choice.name, textContent: choice.caption }));
                return figure;
            }));
            byId('frmDownloadFailNote').textContent = note;
            byId('btnCancel').textContent = cancel;
            return answerWith(dialog);
        },
        tMode: async ({ guide, state, connect, contacted, download, notFound, done }) => {
            const dialog = byId<HTMLDialogElement>('frmTMode');
            fillGuide(dialog, guide);
            byId('btnTModeConnect').textContent = state === 'contacted' ? contacted : connect;
            byId<HTMLButtonElement>('btnDownloadFile').textContent = download;
            byId<HTMLButtonElement>('btnDownloadFile').disabled = state !== 'contacted';
            byId('lblNotFound').textContent = notFound;
            byId('lblNotFound').style.visibility = state === 'notFound' ? 'visible' : 'hidden';
            byId('btnTModeClose').textContent = done;
            const chosen = await answerWith(dialog);
            return chosen === 'connect' || chosen === 'download' ? chosen : 'close';
        },
        flashDrive: async ({ guide, note, file, saveAs, save: saveCaption, done }) => {
            const dialog = byId<HTMLDialogElement>('frmFlashDrive');
            fillGuide(dialog, guide);
            byId('frmFlashDriveNote').textContent = note;
            const button = byId<HTMLButtonElement>('btnSaveBin');
            button.textContent = saveCaption;
            button.disabled = !file;
            button.dataset['keepOpen'] = '1';
            byId('btnFlashClose').textContent = done;
            const onSave = () => save(saveAs, core.FS.readFile(file));
            button.addEventListener('click', onSave);
            try {
                await answerWith(dialog);
            } finally {
                button.removeEventListener('click', onSave);
            }
            return null;
        },
    });
}

// One Keyferry page of this browser talks to the keypads at a time: another page's search in the
// middle of a download or an upgrade (a keypad that restarts sets one off in every page) would spoil
// it. A second page waits, and starts once the first is closed.
function takeKeypads(begin: () => void): void {
    if (!navigator.locks || hidMissing) {
        begin();
        return;
    }
    const lockName = 'keyloom-keyferry-keypads';
    const holdUntilClosed = () => new Promise<void>(() => {});
    void navigator.locks.request(lockName, { ifAvailable: true }, (lock) => {
        if (lock) {
            begin();
            return holdUntilClosed();
        }
        keyferry.waitsForKeypads = true;
        notice('Keyferry is already open in another tab or window of this browser. Only one Keyferry page talks ' +
            'to the keypads at a time, so that none disturbs another\'s download: close the other one, and this ' +
            'page starts by itself.');
        void navigator.locks.request(lockName, () => {
            keyferry.waitsForKeypads = false;
            byId('notice').hidden = true;
            begin();
            return holdUntilClosed();
        });
        return undefined;
    });
}

// What the tests and the benchmark read.
const keyferry = {
    isBusy: () => busy,
    timings,
    hidTimes: () => webHid.times(),
    hidTimeline: () => webHid.timeline(),
    hidPending: () => webHid.pending(),
    files: () => core.FS.readdir('/files').filter((name) => name !== '.' && name !== '..'),
    waitsForKeypads: false,
    channel: () => channel,
    bridge: undefined as Bridge | undefined,
};
declare global {
    interface Window {
        keyferry?: typeof keyferry;
    }
}

async function start(): Promise<void> {
    setBusy(true);
    // As the desktop Keyferry, one file or none.
    receiveLaunches((files) => {
        if (files.length !== 1) return;
        launched = files[0] ?? null;
        if (started && !busy) void startOn(launched);
    });
    notice(hidMissing);
    await startSite({ needsIsolation: true });
    const whyNot = whyNoCore();
    wireDrop(!whyNot);
    if (whyNot) {
        // Nothing works here: the page invites to nothing.
        for (const hint of document.querySelectorAll<HTMLElement>('.hint')) hint.hidden = true;
        notice(whyNot);
        return;
    }
    wireControls();
    core = await startCore();
    const bridge = new Bridge(core, (text) => {
        console.error(text);
        notice(text);
    });
    keyferry.bridge = bridge;
    channel = serve(bridge);
    webHid = makeWebHid(core, bridge, () => {
        if (!started) return;
        if (busy) hotPlugPending = true;
        else command('hotPlug');
    });
    window.keyferry = keyferry;
    channel.send('show', {});
    takeKeypads(() => {
        void webHid.refresh().then(async () => {
            const file = await takeHandedOver(new URLSearchParams(location.search).get('open'));
            started = true;
            // A definition the editor's page handed over comes first; else the file the app was opened on.
            if (file) {
                launched = null;
                channel.send('start', { mode: storedMode(), file });
            } else {
                void startOn(launched);
            }
        });
    });
}

void start();

// The site's service worker as every page meets it: the site kept in the browser for use offline, the
// pages isolated on any host, a new version taking over at the next start; and the notices that say so.
import type { FromWorker, ToWorker } from '../site/routes';

// The version a page last ran under, to tell an update once.
const lastVersionKey = 'keyloom.site.version';
// Set while a page reloads to come under the worker, so that it reloads once only.
const reloadKey = 'keyloom.site.reloaded';

// What the tests read.
export const siteState = { version: '', notices: [] as string[] };
declare global {
    interface Window {
        keyloomSite?: typeof siteState;
    }
}

// A notice of the site's, apart from the page's own (which tells what the page is doing).
export function siteNotice(text: string): void {
    let box = document.getElementById('siteNotice');
    if (!box) {
        box = Object.assign(document.createElement('div'), { id: 'siteNotice', className: 'notice site-notice' });
        box.setAttribute('role', 'status');
        const close = Object.assign(document.createElement('button'), { textContent: '×', title: 'Dismiss' });
        close.setAttribute('aria-label', 'Dismiss');
        close.addEventListener('click', () => {
            if (box) box.hidden = true;
        });
        box.append(Object.assign(document.createElement('p'), {}), close);
        const bar = document.querySelector('header .bar');
        if (bar) bar.after(box);
        else document.body.prepend(box);
    }
    box.querySelector('p')?.replaceChildren(text);
    box.hidden = false;
    siteState.notices.push(text);
}

function ask(worker: ServiceWorker): Promise<Extract<FromWorker, { kind: 'version' }> | null> {
    const channel = new MessageChannel();
    return new Promise((done) => {
        const late = setTimeout(() => done(null), 5000);
        channel.port1.onmessage = (event: MessageEvent<FromWorker>) => {
            clearTimeout(late);
            done(event.data.kind === 'version' ? event.data : null);
        };
        worker.postMessage({ kind: 'version' } satisfies ToWorker, [channel.port2]);
    });
}

// Under a worker: the version, told once when it is new to this browser.
async function tellVersion(worker: ServiceWorker): Promise<void> {
    const answer = await ask(worker);
    if (!answer) return;
    siteState.version = answer.version;
    document.dispatchEvent(new CustomEvent('keyloom-site-version', { detail: answer.version }));
    const last = localStorage.getItem(lastVersionKey);
    if (last === answer.version) return;
    localStorage.setItem(lastVersionKey, answer.version);
    siteNotice(last
        ? `${answer.name} was updated to version ${versionText(answer.version)}.`
        : `${answer.name} ${versionText(answer.version)} is kept in this browser now: it starts and works without a network.`);
}

// A version installed beside the one in use, which takes over at the next start.
function watchUpdates(registration: ServiceWorkerRegistration): void {
    const container = navigator.serviceWorker;
    // Told once, and only while it waits (the first version installed goes on to control the page).
    const waiting = async (worker: ServiceWorker) => {
        const answer = await ask(worker);
        if (answer && registration.waiting === worker)
            siteNotice(`Version ${versionText(answer.version)} of ${answer.name} is ready. It takes over the next time ` +
                `${answer.name} starts, once all its tabs and windows are closed.`);
    };
    const followed = new Set<ServiceWorker>();
    const follow = (worker: ServiceWorker | null) => {
        if (!worker || followed.has(worker)) return;
        followed.add(worker);
        worker.addEventListener('statechange', () => {
            if (worker.state === 'installed') void waiting(worker);
        });
    };
    follow(registration.installing);
    if (registration.waiting) void waiting(registration.waiting);
    registration.addEventListener('updatefound', () => follow(registration.installing));
    // Also where the browser looks only now and then; offline it fails, and the version in use goes on.
    if (container.controller) registration.update().catch(() => {});
}

// 0.1.0+1a2b3c as users read it: the project's version, and the build of the site's files.
export function versionText(version: string): string {
    const [project, build] = version.split('+');
    return build ? `${project} (build ${build})` : version;
}

function controlled(): Promise<ServiceWorker> {
    const container = navigator.serviceWorker;
    return new Promise((done) => {
        if (container.controller) done(container.controller);
        else container.addEventListener('controllerchange', () => container.controller && done(container.controller), { once: true });
    });
}

// Registers the worker, and tells what it does. A page whose core needs isolation (threads) and did not
// get it from the host reloads once the worker controls it, which gives it; such a page goes on only
// when it has isolation or cannot get it (the returned promise never settles when the page reloads).
export async function startSite({ needsIsolation }: { needsIsolation: boolean }): Promise<void> {
    window.keyloomSite = siteState;
    const container = navigator.serviceWorker;
    if (!window.isSecureContext || !container) return;
    container.addEventListener('message', (event: MessageEvent<FromWorker>) => {
        if (event.data?.kind === 'failed')
            siteNotice(`${event.data.name} ${versionText(event.data.version)} could not be kept for use offline (${event.data.reason}). ` +
                'The browser tries again at the next start.');
    });
    container.startMessages();
    const registered = container.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
        watchUpdates(registration);
        return registration;
    }, (error: unknown) => {
        siteNotice(`This browser could not keep these pages for use offline: ${String(error)}`);
        return null;
    });
    if (container.controller) {
        void tellVersion(container.controller);
        if (window.crossOriginIsolated) sessionStorage.removeItem(reloadKey);
        return;
    }
    // The first visit: the worker is being installed.
    if (!needsIsolation || window.crossOriginIsolated || sessionStorage.getItem(reloadKey)) {
        void controlled().then(tellVersion);
        return;
    }
    if (!(await registered)) return;
    siteNotice('This host does not send the headers that the programs need, so this page is getting ready ' +
        'to work without them (and without a network): it loads once more by itself in a moment.');
    await controlled();
    sessionStorage.setItem(reloadKey, '1');
    location.reload();
    await new Promise(() => {});
}

// The files the system opened with the installed app (its manifest's file handlers name the page).
// Read through a type of its own: TypeScript's DOM library has no launchQueue yet.
interface LaunchParams {
    readonly files: readonly FileSystemHandle[];
}
interface LaunchQueue {
    setConsumer(consumer: (params: LaunchParams) => void): void;
}
// The files, and their handles for a page that writes back to them.
export function receiveLaunches(take: (files: File[], handles: FileSystemFileHandle[]) => void): void {
    (window as unknown as { launchQueue?: LaunchQueue }).launchQueue?.setConsumer((params) => {
        const handles = params.files.filter((handle): handle is FileSystemFileHandle => handle.kind === 'file');
        if (handles.length) void Promise.all(handles.map((handle) => handle.getFile())).then((files) => take(files, handles));
    });
}

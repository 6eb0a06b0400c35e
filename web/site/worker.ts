// The site's service worker: keeps every file of its version for use offline and serves the pages from
// there, with the headers they need whatever the host sends (so a host that cannot send the isolation
// headers, GitHub Pages say, runs the threaded core too). A new version installs beside the one in use
// and takes over at the next start, when no page of the old one is open.
import { cachePrefix, fileOf, type FromWorker, hex, type Site, type ToWorker, withHeaders } from './routes';

// Written by make-site.mjs: the version and its files.
declare const SITE: Site;
declare const self: ServiceWorkerGlobalScope;

const scope = new URL(self.registration.scope);
const cacheName = `${cachePrefix(scope)}${SITE.version}`;

async function tellPages(message: FromWorker): Promise<void> {
    for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'window' })) client.postMessage(message);
}

// Each file as this version has it: a host still serving another version's file (a deployment under
// way, a cache in front of the host) fails the install, and the browser tries again at the next start.
async function keep(): Promise<void> {
    const cache = await caches.open(cacheName);
    try {
        await Promise.all(SITE.files.map(async ({ path, sha256 }) => {
            const url = new URL(path, scope);
            const response = await fetch(url, { cache: 'reload' });
            if (!response.ok) throw new Error(`${path}: the host answered ${response.status}`);
            const body = await response.arrayBuffer();
            if (hex(await crypto.subtle.digest('SHA-256', body)) !== sha256)
                throw new Error(`${path}: the host sent another version of it`);
            await cache.put(url, withHeaders(new Response(body, { headers: response.headers }), path));
        }));
    } catch (error) {
        await caches.delete(cacheName);
        await tellPages({ kind: 'failed', name: SITE.name, version: SITE.version, reason: error instanceof Error ? error.message : String(error) });
        throw error;
    }
}

self.addEventListener('install', (event) => event.waitUntil(keep()));

// The versions before this one go; pages opened before the first version was kept come under it now.
// The claim is not waited for: Firefox settles it only once every worker of a page has taken it, and the
// core's threads wait in Atomics.wait, so activation (and every navigation behind it) would wait for good.
self.addEventListener('activate', (event) => {
    void self.clients.claim();
    event.waitUntil((async () => {
        for (const name of await caches.keys())
            if (name.startsWith(cachePrefix(scope)) && name !== cacheName) await caches.delete(name);
    })());
});

async function answer(request: Request, path: string): Promise<Response> {
    const kept = await (await caches.open(cacheName)).match(new URL(path, scope));
    if (kept) return kept;
    // Not a file of this version (a new one on the host, a mistyped name): the host's, with the headers.
    return withHeaders(await fetch(request), path);
}

self.addEventListener('fetch', (event) => {
    const path = fileOf(new URL(event.request.url), scope);
    if (event.request.method !== 'GET' || path === null) return;
    event.respondWith(answer(event.request, path));
});

self.addEventListener('message', (event) => {
    const message = event.data as ToWorker;
    if (message?.kind === 'version')
        event.ports[0]?.postMessage({ kind: 'version', name: SITE.name, version: SITE.version, files: SITE.files.length } satisfies FromWorker);
});

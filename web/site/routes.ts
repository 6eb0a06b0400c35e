// What the site's service worker and the pages share: which file a request asks for, the headers the
// worker serves it with, and the messages between the two. No browser API beyond fetch's types, so
// that node's test runner reaches it too.
import served from './headers.json';

// Every file of one version of the site, with the hash it must have.
export interface SiteFile {
    path: string;
    sha256: string;
}
export interface Site {
    name: string;
    version: string;
    files: SiteFile[];
}

// A page asks the worker which version it is; the worker tells the pages when it could not keep one.
export type ToWorker = { kind: 'version' };
export type FromWorker =
    | { kind: 'version'; name: string; version: string; files: number }
    | { kind: 'failed'; name: string; version: string; reason: string };

// The file of the site a request asks for, as the worker keeps it (relative to its scope, '' and a
// folder meaning its index.html); null for what is not the site's.
export function fileOf(url: URL, scope: URL): string | null {
    if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
    const path = url.pathname.slice(scope.pathname.length);
    return path === '' || path.endsWith('/') ? `${path}index.html` : path;
}

// The versions of one site (one scope) share the start of their cache's name; another site of the same
// origin has its own.
export function cachePrefix(scope: URL): string {
    return `keyloom ${scope.pathname} `;
}

// A response with the headers the site needs, whatever the host sent: isolation, the content security
// policy, nosniff, and the file's type.
export function withHeaders(response: Response, path: string): Response {
    const headers = new Headers();
    for (const [name, value] of Object.entries({ ...served.isolation, ...served.always })) headers.set(name, value);
    const extension = /\.[^./]+$/.exec(path)?.[0] ?? '';
    const type = (served.types as Record<string, string>)[extension] ?? response.headers.get('Content-Type');
    if (type) headers.set('Content-Type', type);
    return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

export function hex(digest: ArrayBuffer): string {
    return [...new Uint8Array(digest)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

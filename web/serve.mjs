// Serves the browser edition's files with the headers it needs: cross-origin isolation (the core's
// threads share memory) and a content security policy that keeps every request on this origin.
//   node web/serve.mjs SITE_DIR [PORT]
import { createServer, STATUS_CODES } from 'node:http';
import { readFileSync } from 'node:fs';
import { readFile, realpath } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// The headers and types of web/site/headers.json, which the site's service worker also sends.
const site = JSON.parse(readFileSync(new URL('./site/headers.json', import.meta.url), 'utf8'));
const types = site.types;

export const headers = { ...site.isolation, ...site.always, 'Cache-Control': 'no-cache' };

// The file a request's path names inside root (a real path, every link resolved), or the status that
// refuses it: 400 for a path that cannot be read (bad escapes, a NUL), 404 for none or one that leads
// out of the site, links included.
async function resolveRequest(root, url) {
    let path;
    try {
        path = decodeURIComponent(new URL(url, 'http://x').pathname);
    } catch {
        return { status: 400 };
    }
    if (path.includes('\0')) return { status: 400 };
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    if (!file.startsWith(root + sep)) return { status: 404 };
    let real;
    try {
        real = await realpath(file);
    } catch {
        return { status: 404 };
    }
    // A link that points out of the site is as good as no file.
    if (!real.startsWith(root + sep)) return { status: 404 };
    return { status: 200, file: real };
}

// Starts serving root on 127.0.0.1:port (0: any free port); resolves to the server once it listens.
// isolated: false leaves out the cross-origin isolation headers, as a host that cannot send them does.
export async function serve(root, port, { isolated = true } = {}) {
    const base = await realpath(resolve(root));
    const sent = { ...headers };
    if (!isolated) {
        for (const name of Object.keys(site.isolation)) delete sent[name];
    }
    const refuse = (response, status, extra = {}) => {
        response.writeHead(status, { ...sent, 'Content-Type': 'text/plain; charset=utf-8', ...extra });
        response.end(`${status} ${STATUS_CODES[status]}\n`);
    };
    const server = createServer(async (request, response) => {
        // Nothing a request holds may end the server: every failure is this request's answer.
        try {
            if (request.method !== 'GET' && request.method !== 'HEAD') {
                refuse(response, 405, { Allow: 'GET, HEAD' });
                return;
            }
            const { status, file } = await resolveRequest(base, request.url ?? '');
            if (!file) {
                refuse(response, status);
                return;
            }
            const body = await readFile(file);
            response.writeHead(200, { ...sent, 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            // A folder, a file that went away or cannot be read.
            if (!response.headersSent) refuse(response, 404);
            else response.destroy();
        }
    });
    server.on('clientError', (_, socket) => {
        if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
        else socket.destroy();
    });
    return new Promise((done, failed) => {
        server.once('error', failed);
        server.listen(port, '127.0.0.1', () => done(server));
    });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [root, port = '8080'] = process.argv.slice(2);
    if (!root) {
        console.error('usage: node serve.mjs SITE_DIR [PORT]');
        process.exit(2);
    }
    await serve(root, Number(port));
    console.log(`Keyloom in the browser: http://127.0.0.1:${port}/ (Ctrl+C ends it)`);
}

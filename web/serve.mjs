// Serves the browser edition's files with the headers it needs: cross-origin isolation (the core's
// threads share memory) and a content security policy that keeps every request on this origin.
//   node web/serve.mjs SITE_DIR [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.json': 'application/json',
    '.rules': 'text/plain; charset=utf-8',
};

export const headers = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
    'Content-Security-Policy':
        "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; " +
        "connect-src 'self'; img-src 'self' data: blob:; style-src 'self'; object-src 'none'; " +
        "base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
    'X-Content-Type-Options': 'nosniff',
    'Cache-Control': 'no-cache',
};

// Starts serving root on 127.0.0.1:port; resolves to the server once it listens. isolated: false
// leaves out the cross-origin isolation headers, as a host that cannot send them does.
export function serve(root, port, { isolated = true } = {}) {
    const base = resolve(root);
    const sent = { ...headers };
    if (!isolated) {
        delete sent['Cross-Origin-Opener-Policy'];
        delete sent['Cross-Origin-Embedder-Policy'];
    }
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        if (path.endsWith('/')) path += 'index.html';
        const file = normalize(join(base, path));
        if (!file.startsWith(base + '/')) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { ...sent, 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
            response.end(body);
        } catch {
            response.writeHead(404, sent).end('not found');
        }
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

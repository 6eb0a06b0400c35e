// Serves the browser edition's files with the headers it needs: cross-origin isolation (the core's
// threads share memory) and a content security policy that keeps every request on this origin.
//   node web/serve.mjs SITE_DIR [PORT]
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

// The headers and types of web/site/headers.json, which the site's service worker also sends.
const site = JSON.parse(readFileSync(new URL('./site/headers.json', import.meta.url), 'utf8'));
const types = site.types;

export const headers = { ...site.isolation, ...site.always, 'Cache-Control': 'no-cache' };

// Starts serving root on 127.0.0.1:port; resolves to the server once it listens. isolated: false
// leaves out the cross-origin isolation headers, as a host that cannot send them does.
export function serve(root, port, { isolated = true } = {}) {
    const base = resolve(root);
    const sent = { ...headers };
    if (!isolated) {
        for (const name of Object.keys(site.isolation)) delete sent[name];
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

// The development server (web/serve.mjs) as a browser, a mistyped address and a hostile client meet it:
// the headers every page needs, and requests that must neither end the server nor reach a file out of
// the site.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../serve.mjs';

let work;
let server;
let port;

// The path as sent, byte for byte: no client library normalises it first.
function get(path, method = 'GET', via = port) {
    return new Promise((done, failed) => {
        const sent = request({ host: '127.0.0.1', port: via, path, method }, (response) => {
            let body = '';
            response.setEncoding('utf8');
            response.on('data', (chunk) => { body += chunk; });
            response.on('end', () => done({ status: response.statusCode, headers: response.headers, body }));
        });
        sent.on('error', failed);
        sent.end();
    });
}

// A request line that no HTTP client would send.
function raw(text) {
    return new Promise((done, failed) => {
        const socket = connect(port, '127.0.0.1', () => socket.end(text));
        let answer = '';
        socket.on('data', (chunk) => { answer += chunk; });
        socket.on('end', () => done(answer));
        socket.on('error', failed);
    });
}

before(async () => {
    work = mkdtempSync(join(tmpdir(), 'keyloom-serve-'));
    const site = join(work, 'site');
    mkdirSync(join(site, 'sub'), { recursive: true });
    writeFileSync(join(site, 'index.html'), 'the start page');
    writeFileSync(join(site, 'page.html'), 'a page');
    writeFileSync(join(site, 'sub', 'index.html'), 'a folder\'s page');
    writeFileSync(join(work, 'secret.txt'), 'outside the site');
    mkdirSync(join(work, 'outside'));
    writeFileSync(join(work, 'outside', 'file.txt'), 'outside the site too');
    symlinkSync(join(work, 'secret.txt'), join(site, 'out.txt'));
    symlinkSync(join(work, 'outside'), join(site, 'outfolder'));
    symlinkSync(join(site, 'page.html'), join(site, 'in.html'));
    server = await serve(site, 0);
    port = server.address().port;
});

after(() => {
    server?.close();
    rmSync(work, { recursive: true, force: true });
});

test('every page comes with the isolation headers, the content security policy and nosniff', { timeout: 20000 }, async () => {
    const answer = await get('/page.html');
    assert.equal(answer.status, 200);
    assert.equal(answer.body, 'a page');
    assert.equal(answer.headers['cross-origin-opener-policy'], 'same-origin');
    assert.equal(answer.headers['cross-origin-embedder-policy'], 'require-corp');
    assert.match(answer.headers['content-security-policy'], /frame-ancestors 'none'/);
    assert.equal(answer.headers['x-content-type-options'], 'nosniff');
    assert.equal(answer.headers['content-type'], 'text/html; charset=utf-8');
});

test('what each request gets', { timeout: 20000 }, async () => {
    const cases = [
        // path, status, body
        ['/', 200, 'the start page'],
        ['/sub/', 200, 'a folder\'s page'],
        ['/in.html', 200, 'a page'],
        ['/missing.html', 404],
        ['/sub', 404],
        ['/%E0%A4%A', 400],
        ['/%', 400],
        ['/page.html%00.txt', 400],
        ['/../secret.txt', 404],
        ['/%2e%2e/secret.txt', 404],
        ['/sub/..%2f..%2fsecret.txt', 404],
        ['/out.txt', 404],
        ['/outfolder/file.txt', 404],
    ];
    for (const [path, status, body] of cases) {
        const answer = await get(path);
        assert.equal(answer.status, status, path);
        if (body !== undefined) assert.equal(answer.body, body, path);
        assert.doesNotMatch(answer.body, /outside the site/, path);
        // Refusals carry the same headers as pages.
        assert.equal(answer.headers['x-content-type-options'], 'nosniff', path);
    }
});

test('only GET and HEAD', { timeout: 20000 }, async () => {
    const head = await get('/page.html', 'HEAD');
    assert.equal(head.status, 200);
    assert.equal(head.body, '');
    const post = await get('/page.html', 'POST');
    assert.equal(post.status, 405);
    assert.equal(post.headers.allow, 'GET, HEAD');
});

test('malformed requests end in an answer, and the server goes on', { timeout: 20000 }, async () => {
    assert.match(await raw('GET /%E0%A4%A HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n'), /^HTTP\/1\.1 400/);
    assert.match(await raw('NONSENSE\r\n\r\n'), /^HTTP\/1\.1 400/);
    assert.match(await raw('GET http://[::1 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n'), /^HTTP\/1\.1 (400|404)/);
    assert.equal((await get('/page.html')).status, 200);
});

test('a host without the isolation headers still sends the others', { timeout: 20000 }, async () => {
    const plain = await serve(join(work, 'site'), 0, { isolated: false });
    try {
        const answer = await get('/page.html', 'GET', plain.address().port);
        assert.equal(answer.status, 200);
        assert.equal(answer.headers['cross-origin-opener-policy'], undefined);
        assert.equal(answer.headers['cross-origin-embedder-policy'], undefined);
        assert.match(answer.headers['content-security-policy'], /frame-ancestors 'none'/);
        assert.equal(answer.headers['x-content-type-options'], 'nosniff');
    } finally {
        plain.close();
    }
});

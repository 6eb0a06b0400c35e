// The site's worker: which file a request asks for, on a host's root and under a project's folder, and
// the headers it serves the files with whatever the host sent.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { versionText } from '../../app/site';
import served from '../../site/headers.json';
import { cachePrefix, fileOf, withHeaders } from '../../site/routes';

test('the file a request asks for', () => {
    const cases: [string, string, string | null][] = [
        ['https://example.org/', 'https://example.org/', 'index.html'],
        ['https://example.org/', 'https://example.org/keyferry.html?from=launch#x', 'keyferry.html'],
        ['https://example.org/', 'https://example.org/Examples/Macro_Files/My%20Pad.ckd', 'Examples/Macro_Files/My%20Pad.ckd'],
        ['https://example.org/', 'https://example.org/Examples/', 'Examples/index.html'],
        ['https://user.github.io/keyloom/', 'https://user.github.io/keyloom/', 'index.html'],
        ['https://user.github.io/keyloom/', 'https://user.github.io/keyloom/scanscope.html', 'scanscope.html'],
        // Another site of the same origin, and another origin: not this site's.
        ['https://user.github.io/keyloom/', 'https://user.github.io/other/index.html', null],
        ['https://user.github.io/keyloom/', 'https://user.github.io/keyloom-old/index.html', null],
        ['https://example.org/', 'https://cdn.example.org/index.html', null],
    ];
    for (const [scope, url, file] of cases) assert.equal(fileOf(new URL(url), new URL(scope)), file, url);
    assert.notEqual(cachePrefix(new URL('https://user.github.io/keyloom/')), cachePrefix(new URL('https://user.github.io/other/')));
});

test('the headers the worker serves a file with', async () => {
    const host = new Response('wasm bytes', {
        status: 200,
        headers: { 'Content-Type': 'application/octet-stream', 'Content-Encoding': 'gzip', 'Content-Length': '3',
            'Content-Security-Policy': "default-src *" },
    });
    const response = withHeaders(host, 'keyloom.wasm');
    for (const [name, value] of Object.entries({ ...served.isolation, ...served.always }))
        assert.equal(response.headers.get(name), value, name);
    assert.equal(response.headers.get('Content-Type'), 'application/wasm');
    // The body as fetch gave it, already decoded: no encoding or length of the host's.
    assert.equal(response.headers.get('Content-Encoding'), null);
    assert.equal(response.headers.get('Content-Length'), null);
    assert.equal(await response.text(), 'wasm bytes');

    assert.equal(withHeaders(new Response('', { status: 404, headers: { 'Content-Type': 'text/html' } }), 'nothing.xyz').status, 404);
    assert.equal(withHeaders(new Response('', { headers: { 'Content-Type': 'text/x-thing' } }), 'file.xyz').headers.get('Content-Type'), 'text/x-thing');
});

test('versions as users read them', () => {
    assert.equal(versionText('0.1.0+1a2b3c4d5e'), '0.1.0 (build 1a2b3c4d5e)');
    assert.equal(versionText('0.1.0'), '0.1.0');
});

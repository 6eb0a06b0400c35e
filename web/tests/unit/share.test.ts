// A definition in a link: what goes in comes out, a link too long is refused, and whatever an address's
// fragment holds (cut short, changed, random, a bomb that unpacks without end) ends in an answer, never in
// an exception or a hang.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { decodeFragment, encodeDefinition, fromBase64Url, toBase64Url, type LinkLimits } from '../../app/share';

// As the core sets them (editor/main/SharedLink.h); small ones where a case needs them small.
const limits: LinkLimits = { key: 'ckd', linkLimit: 8000, unpackLimit: 1 << 20 };
const example = new Uint8Array(readFileSync(new URL('../../../resources/Examples/Macro_Files/DefaultRK48.ckd', import.meta.url)));

test('a definition comes back from its link', async () => {
    const fragment = await encodeDefinition(example, limits);
    assert.ok(fragment && fragment.startsWith('ckd='));
    assert.ok(/^ckd=[A-Za-z0-9_-]+$/.test(fragment), 'only characters an address keeps as they are');
    const decoded = await decodeFragment(`#${fragment}`, limits);
    assert.equal(decoded.kind, 'definition');
    assert.deepEqual(decoded.kind === 'definition' ? decoded.bytes : null, example);
});

test('a definition too large for a link is refused', async () => {
    let state = 1;
    const noise = new Uint8Array(20000).map(() => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return state >>> 24;
    });
    assert.equal(await encodeDefinition(noise, limits), null);
    assert.ok(await encodeDefinition(noise, { ...limits, linkLimit: 100000 }));
});

test('fragments that hold no definition, and damaged ones', async () => {
    const good = (await encodeDefinition(example, limits)) ?? '';
    const cases: [string, string][] = [
        ['', 'none'],
        ['#', 'none'],
        ['#other=1', 'none'],
        ['#ckd=', 'damaged'],
        ['#ckd=!!!!', 'damaged'],
        ['#ckd=a', 'damaged'], // no base64 has one character over a multiple of four
        ['#ckd=AAAA', 'damaged'],
        [`#${good.slice(0, good.length / 2)}`, 'damaged'], // cut short
        [`#${good}`, 'definition'],
    ];
    for (const [fragment, kind] of cases) assert.equal((await decodeFragment(fragment, limits)).kind, kind, fragment);
});

test('a link that unpacks past the limit is refused while it unpacks', async () => {
    const zeros = new Uint8Array(4 << 20);
    const bomb = await encodeDefinition(zeros, { ...limits, linkLimit: Number.MAX_SAFE_INTEGER });
    assert.ok(bomb && bomb.length < 20000, 'a small link');
    assert.equal((await decodeFragment(`#${bomb}`, limits)).kind, 'damaged');
});

test('base64url both ways', () => {
    for (let length = 0; length < 40; ++length) {
        const bytes = new Uint8Array(length).map((_, at) => (at * 37 + length) & 0xff);
        assert.deepEqual(fromBase64Url(toBase64Url(bytes)), bytes);
    }
    assert.equal(fromBase64Url('ab+c'), null);
    assert.equal(fromBase64Url('ab c'), null);
});

// Random fragments and mutations of a good one: every one ends in an answer of the three kinds.
test('fuzzed fragments never throw', async () => {
    let seed = 12345;
    const random = (below: number) => {
        seed = (seed * 1103515245 + 12345) >>> 0;
        return seed % below;
    };
    const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_=+/%#&';
    const good = (await encodeDefinition(example, limits)) ?? '';
    const counts = { none: 0, damaged: 0, definition: 0 };
    for (let round = 0; round < 600; ++round) {
        let fragment: string;
        if (round % 2 === 0) {
            fragment = `ckd=${Array.from({ length: random(200) }, () => alphabet[random(alphabet.length)]).join('')}`;
        } else {
            const chars = [...good];
            for (let edits = 1 + random(4); edits > 0; --edits) {
                const at = 4 + random(chars.length - 4);
                if (random(3) === 0) chars.splice(at, 1);
                else chars[at] = alphabet[random(alphabet.length)] ?? 'A';
            }
            fragment = chars.join('');
        }
        const decoded = await decodeFragment(fragment, limits);
        counts[decoded.kind] += 1;
        if (decoded.kind === 'definition') assert.ok(decoded.bytes.length > 0 && decoded.bytes.length <= limits.unpackLimit);
    }
    assert.ok(counts.damaged > 0);
});

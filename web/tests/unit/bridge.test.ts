// The page's side of the channel to the core, against a module that records what reaches it: the
// paths a browser test seldom takes (a question the page cannot show, a dialog that fails, an event
// the page does not know) must end in a cancel the core can go on from, and a message for the user.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Bridge, type CoreModule, Dismissed } from '../../app/core';

// The module's memory and the calls that reach the core.
function fakeCore(reply = '') {
    const heap = new Uint8Array(1 << 16);
    let top = 8;
    const text = (at: number) => new TextDecoder().decode(heap.subarray(at, heap.indexOf(0, at)));
    const put = (value: string) => {
        const bytes = new TextEncoder().encode(value);
        const at = top;
        heap.set(bytes, at);
        heap[at + bytes.length] = 0;
        top += bytes.length + 1;
        return at;
    };
    const seen = { commands: [] as unknown[], answers: [] as [number, unknown][], cancels: [] as number[] };
    const core = {
        HEAPU8: heap,
        _malloc: (size: number) => ((top += size), top - size),
        _free: () => {},
        lengthBytesUTF8: (value: string) => new TextEncoder().encode(value).length,
        stringToUTF8: (value: string, at: number) => {
            const bytes = new TextEncoder().encode(value);
            heap.set(bytes, at);
            heap[at + bytes.length] = 0;
        },
        UTF8ToString: text,
        _keyloom_command: (at: number) => {
            seen.commands.push(JSON.parse(text(at)));
            return reply ? put(reply) : 0;
        },
        _keyloom_answer: (answer: number, at: number) => seen.answers.push([answer, JSON.parse(text(at))]),
        _keyloom_cancel: (answer: number) => seen.cancels.push(answer),
    } as unknown as CoreModule;
    return { core, seen };
}

const settled = () => new Promise((done) => setTimeout(done, 0));

test('events reach their handlers; one the page does not know is told, not thrown', () => {
    const { core } = fakeCore();
    const reports: string[] = [];
    const bridge = new Bridge(core, (text) => reports.push(text));
    const lines: string[] = [];
    bridge.serve('scanscope', {
        window: () => {}, line: ({ text }) => lines.push(text), status: () => {}, displayMode: () => {},
        focusList: () => {}, clearList: () => {}, clearText: () => {}, saved: () => {}, message: () => {},
    }, {});
    core.fromCore?.(JSON.stringify({ page: 'scanscope', event: 'line', payload: { text: ' 1c' } }));
    core.fromCore?.(JSON.stringify({ page: 'scanscope', event: 'lines', payload: {} }));
    core.fromCore?.(JSON.stringify({ page: 'editor', event: 'line', payload: {} }));
    assert.deepEqual(lines, [' 1c']);
    assert.equal(reports.length, 2);
    assert.match(reports[0] ?? '', /scanscope\.lines/);
    assert.match(reports[1] ?? '', /editor\.line/);
});

// Every way a question can end, and what reaches the core for it.
const endings: { name: string; handler: () => Promise<unknown>; answered?: unknown; reported: boolean }[] = [
    { name: 'answered', handler: async () => 'yes', answered: { answer: 'yes' }, reported: false },
    { name: 'answered with nothing', handler: async () => null, answered: { answer: null }, reported: false },
    { name: 'dismissed by the user', handler: () => Promise.reject(new Dismissed()), reported: false },
    { name: 'a dialog that failed', handler: () => Promise.reject(new Error('no dialog')), reported: true },
    { name: 'a handler that throws', handler: () => { throw new Error('broken'); }, reported: true },
];
for (const ending of endings) {
    test(`a question ${ending.name}`, async () => {
        const { core, seen } = fakeCore();
        const reports: string[] = [];
        const bridge = new Bridge(core, (text) => reports.push(text));
        bridge.serve('keyferry', {} as never, { question: ending.handler } as never);
        core.askPage?.(JSON.stringify({ page: 'keyferry', question: 'question', payload: { text: 'Erase?', title: 'Confirm' } }), 42);
        await settled();
        if (ending.answered) {
            assert.deepEqual(seen.answers, [[42, ending.answered]]);
            assert.deepEqual(seen.cancels, []);
        } else {
            assert.deepEqual(seen.answers, []);
            assert.deepEqual(seen.cancels, [42]);
        }
        assert.equal(reports.length, ending.reported ? 1 : 0);
        if (ending.reported) assert.match(reports[0] ?? '', /Confirm: Erase\?/);
    });
}

test('a question the page has no dialog for is cancelled at once, and the user told what it said', () => {
    const { core, seen } = fakeCore();
    const reports: string[] = [];
    const bridge = new Bridge(core, (text) => reports.push(text));
    bridge.serve('keyferry', {} as never, {} as never);
    core.askPage?.(JSON.stringify({ page: 'keyferry', question: 'message', payload: { text: 'Erase command sent', title: 'Erase' } }), 7);
    assert.deepEqual(seen.cancels, [7]);
    assert.match(reports[0] ?? '', /Erase: Erase command sent/);
});

test('a command returns what the core returns; a command the core refuses is told', () => {
    const answered = fakeCore('{"result":{"kept":true,"leave":false}}');
    const channel = new Bridge(answered.core, () => {}).serve('scanscope', {} as never, {});
    const locks = { known: false, capsLock: false, numLock: false, scrollLock: false };
    assert.deepEqual(channel.send('key', { code: 'KeyA', key: 'a', down: true, repeat: false, time: 0, locks }),
        { kept: true, leave: false });
    assert.deepEqual(answered.seen.commands[0], { page: 'scanscope', command: 'key',
        payload: { code: 'KeyA', key: 'a', down: true, repeat: false, time: 0, locks } });

    const refused = fakeCore('{"error":"The core has no command key for scanscope."}');
    const reports: string[] = [];
    const other = new Bridge(refused.core, (text) => reports.push(text)).serve('scanscope', {} as never, {});
    assert.equal(other.send('clear', {}), undefined);
    assert.deepEqual(reports, ['The core has no command key for scanscope.']);
});

// The report calls the core posts into shared memory, read as the page reads them: in order, each
// once, across the wrap of the 32-bit counts.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { WebhidRing } from '@keyloom/schema';
import { takeCalls } from '../../app/webhid';

// A ring at word `base` with `count` calls posted from `first` on: call i carries the answer 1000 + i.
function ring(base: number, first: number, count: number) {
    const heap = new Int32Array(base + WebhidRing.firstSlot + WebhidRing.slots * WebhidRing.slotWords);
    for (let i = 0; i < count; ++i) {
        const n = (first + i) >>> 0;
        const at = base + WebhidRing.firstSlot + (n % WebhidRing.slots) * WebhidRing.slotWords;
        heap[at + WebhidRing.connection] = 3;
        heap[at + WebhidRing.call] = i % 3;
        heap[at + WebhidRing.answer] = 1000 + i;
        heap[at + WebhidRing.length] = 6;
    }
    heap[base + WebhidRing.taken] = first | 0;
    heap[base + WebhidRing.posted] = (first + count) | 0;
    return heap;
}

for (const [where, first] of [['at the start', 0], ['where the count turns negative', 2 ** 31 - 5],
    ['where it wraps to zero', 2 ** 32 - 5]] as const) {
    test(`calls are taken in order ${where}`, () => {
        const base = 4;
        const count = WebhidRing.slots - 1;
        const heap = ring(base, first, count);
        const answers: number[] = [];
        const now = takeCalls(heap, base, (connection, kind, answer, length) => {
            assert.equal(connection, 3);
            assert.equal(length, 6);
            assert.equal(kind, answers.length % 3);
            answers.push(answer);
        });
        assert.deepEqual(answers, Array.from({ length: count }, (_, i) => 1000 + i));
        assert.equal(heap[base + WebhidRing.taken], now);
        // Nothing new posted: nothing taken twice.
        takeCalls(heap, base, () => assert.fail('a call taken twice'));
    });
}

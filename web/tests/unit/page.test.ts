// The core's captions as the pages show them: '&' marks the access key.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { captionOf, captionText } from '../../app/page';

test('captions and their access keys', () => {
    const cases: [string, string, string][] = [
        ['&Open File', 'Open File', 'O'],
        ['&Download', 'Download', 'D'],
        ['Erase CKD', 'Erase CKD', ''],
        ['Launch Bootloader...', 'Launch Bootloader...', ''],
        ['Save to &File', 'Save to File', 'F'],
        ['Trailing&', 'Trailing', ''],
    ];
    for (const [caption, text, key] of cases) {
        assert.equal(captionText(caption), text, caption);
        assert.equal(captionOf(caption).key, key, caption);
    }
});

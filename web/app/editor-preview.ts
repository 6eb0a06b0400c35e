// The editor page's preview: what a computer with the definition's layout receives from the shown key
// and level, as the core words it (the text, the timeline with its total, the warnings), and Play, which
// types the text into its box at the keypad's pace.
import type { EditorEvents, EditorPreviewWords } from '@keyloom/schema';
import { byId } from './page';

type Preview = EditorEvents['preview'];

let words: EditorPreviewWords;
let shown: Preview | null = null;
let timer = 0;
let started = 0;
let nextStep = 0;

export function buildPreview(previewWords: EditorPreviewWords): void {
    words = previewWords;
    const panel = byId('PreviewPanel');
    panel.setAttribute('aria-label', words.accessibleName);
    byId('lblPreviewTitle').textContent = words.title;
    byId('lblPreviewText').textContent = words.textLabel;
    const text = byId<HTMLTextAreaElement>('memoPreviewText');
    text.setAttribute('aria-label', words.textName);
    text.placeholder = words.noText;
    byId('lblTimeline').textContent = words.timelineLabel;
    const timeline = byId('listboxTimeline');
    timeline.setAttribute('aria-label', words.timelineName);
    byId('timelineBox').setAttribute('aria-label', words.timelineName);
    const head = timeline.querySelector('thead tr')!;
    head.replaceChildren(...words.columns.map((column) => Object.assign(document.createElement('th'), { textContent: column, scope: 'col' })));
    byId('lblWarnings').textContent = words.warningsLabel;
    byId('memoPreviewWarnings').setAttribute('aria-label', words.warningsName);
    const play = byId<HTMLButtonElement>('btnPlay');
    play.setAttribute('aria-keyshortcuts', words.shortcut);
    play.addEventListener('click', togglePlay);
    showPlaying(false);
    play.disabled = true;
}

// The tool bar's Alt+P.
export function isPlayShortcut(pressed: string): boolean {
    return !!words && pressed === words.shortcut;
}

export function togglePlay(): void {
    if (timer || started) stopPlay();
    else startPlay();
}

export function showPreview(preview: Preview): void {
    stopPlay();
    shown = preview;
    byId('lblPreviewHeader').textContent = preview.header;
    byId('lblPreviewTime').textContent = preview.totalText;
    // The rows there are keep their cells; an edit changes few of them.
    const body = byId<HTMLTableElement>('listboxTimeline').tBodies[0]!;
    while (body.rows.length > preview.rows.length) body.deleteRow(-1);
    preview.rows.forEach((row, at) => {
        const line = body.rows[at] ?? body.insertRow();
        [row.time, row.event, row.result].forEach((text, column) => {
            const cell = line.cells[column] ?? line.insertCell();
            if (cell.textContent !== text) cell.textContent = text;
        });
    });
    const warnings = byId<HTMLTextAreaElement>('memoPreviewWarnings');
    warnings.value = preview.warningsText;
    warnings.classList.toggle('warned', preview.warnings.length > 0);
    byId<HTMLButtonElement>('btnPlay').disabled = preview.steps.length === 0;
    byId<HTMLTextAreaElement>('memoPreviewText').value = preview.text;
}

function showPlaying(playing: boolean): void {
    const play = byId<HTMLButtonElement>('btnPlay');
    play.textContent = playing ? words.stop : words.play;
    play.title = playing ? words.stopHint : words.playHint;
}

function currentRow(at: number): void {
    const body = byId<HTMLTableElement>('listboxTimeline').tBodies[0]!;
    [...body.rows].forEach((row, index) => row.classList.toggle('current', index === at));
    // Within the timeline's box only: the page itself stays where the user has it.
    const row = body.rows[at];
    const box = byId('timelineBox');
    if (!row) return;
    const header = box.querySelector('thead')?.offsetHeight ?? 0;
    if (row.offsetTop - header < box.scrollTop) box.scrollTop = row.offsetTop - header;
    else if (row.offsetTop + row.offsetHeight > box.scrollTop + box.clientHeight) box.scrollTop = row.offsetTop + row.offsetHeight - box.clientHeight;
}

function startPlay(): void {
    if (!shown?.steps.length) return;
    nextStep = 0;
    started = performance.now();
    showPlaying(true);
    byId<HTMLTextAreaElement>('memoPreviewText').value = '';
    playDue();
}

function stopPlay(): void {
    clearTimeout(timer);
    timer = 0;
    if (started) {
        started = 0;
        showPlaying(false);
        currentRow(-1);
    }
    if (shown) byId<HTMLTextAreaElement>('memoPreviewText').value = shown.text;
}

// Shows every step that is due and waits for the next; steps are timed from the start, so that a late
// timer does not slow the rest.
function playDue(): void {
    timer = 0;
    if (!shown) return;
    const elapsed = performance.now() - started;
    const text = byId<HTMLTextAreaElement>('memoPreviewText');
    while (nextStep < shown.steps.length && shown.steps[nextStep]!.atMs <= elapsed) {
        const step = shown.steps[nextStep++]!;
        if (text.value !== step.text) {
            text.value = step.text;
            text.scrollTop = text.scrollHeight;
        }
        currentRow(step.row);
    }
    const next = shown.steps[nextStep];
    if (next) timer = window.setTimeout(playDue, Math.max(next.atMs - elapsed, 0));
    else if (elapsed < shown.totalMs) timer = window.setTimeout(playDue, shown.totalMs - elapsed); // the last delay runs out
    else stopPlay();
}

// What the tests read.
export function playing(): boolean {
    return started !== 0;
}

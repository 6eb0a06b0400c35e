// The editor page's dialogs: the core's questions (message boxes, Properties, About, the flash-drive
// guide, the file choosers through Files) and the windows the page opens itself (Type Text, Print
// Labels), all filled with the core's words.
import type { BoxIcon, EditorChoice, EditorEvents, EditorWords } from '@keyloom/schema';
import type { Channel, CoreModule, QuestionHandlers } from './core';
import { ask, fillGuide } from './dialogs';
import type { Files } from './editor-files';
import { byId, save, shown } from './page';

const iconSymbols: Record<BoxIcon, string> = { none: '', information: 'ℹ', warning: '⚠', question: '?', error: '✖' };

let texts = { ok: 'OK', yes: 'Yes', no: 'No', cancel: 'Cancel', close: 'Close' };
export function setDialogWords(words: EditorWords): void {
    texts = { ok: words.ok, yes: words.yes, no: words.no, cancel: words.cancel, close: words.close };
}

// A message box: OK, or the question's buttons. Resolves to the button's value.
export function box(text: string, title: string, icon: BoxIcon, buttons: ('ok' | 'yes' | 'no' | 'cancel')[]): Promise<string> {
    byId('dlgMessageTitle').textContent = title;
    byId('dlgMessageText').textContent = shown(text);
    byId('dlgMessageIcon').textContent = iconSymbols[icon];
    const all = { ok: 'btnOk', yes: 'btnYes', no: 'btnNo', cancel: 'btnCancelBox' } as const;
    for (const [value, id] of Object.entries(all)) {
        const button = byId(id);
        button.textContent = texts[value as keyof typeof texts];
        button.hidden = !buttons.includes(value as keyof typeof all);
    }
    const dialog = byId<HTMLDialogElement>('dlgMessage');
    const answered = ask(dialog);
    byId(all[buttons[0] ?? 'ok']).focus();
    return answered;
}

function labelled(text: string, control: HTMLElement): HTMLLabelElement {
    const label = document.createElement('label');
    label.append(Object.assign(document.createElement('span'), { textContent: text }), control);
    return label;
}

export function serveQuestions(core: CoreModule, files: Files): QuestionHandlers<'editor'> {
    return {
        message: async ({ text, title, icon }) => {
            await box(text, title, icon, ['ok']);
            return null;
        },
        confirm: async ({ text, title, buttons }) => {
            const chosen = await box(text, title, 'question', buttons === 'yesNo' ? ['yes', 'no'] : ['yes', 'no', 'cancel']);
            return chosen === 'yes' ? 'yes' : chosen === 'no' ? 'no' : 'cancel';
        },
        chooseOpen: (question) => files.chooseOpen(question),
        chooseSave: (question) => files.chooseSave(question),
        properties: async (question) => {
            const dialog = byId<HTMLDialogElement>('TfrmProperties');
            byId('TfrmPropertiesTitle').textContent = question.title;
            let changed = false;
            let deviceType = 0;
            const body = byId('propertiesBody');
            body.replaceChildren();
            const spins = [question.rollover, question.pacing].map((text, at) => {
                const input = Object.assign(document.createElement('input'), {
                    type: 'number', id: text.name, min: String(text.minimum), max: String(text.maximum), step: String(text.step),
                    value: String(at === 0 ? question.shown.rollover : question.shown.charPacingMs),
                });
                input.setAttribute('aria-label', text.accessibleName);
                input.addEventListener('input', () => { changed = true; });
                const group = Object.assign(document.createElement('fieldset'), { id: `gbox${text.name}` });
                group.append(Object.assign(document.createElement('legend'), { textContent: text.group }),
                    Object.assign(document.createElement('p'), { textContent: text.question }), input);
                body.append(group);
                return input;
            });
            const devices = Object.assign(document.createElement('fieldset'), { className: 'devices' });
            devices.append(Object.assign(document.createElement('legend'), { textContent: question.deviceGroup }));
            const radios = question.deviceTypes.map((type, at) => {
                const radio = Object.assign(document.createElement('input'), { type: 'radio', name: 'deviceType', id: type.name, value: String(type.deviceType) });
                radio.checked = type.deviceType === question.shown.deviceButton;
                radio.setAttribute('aria-label', type.accessibleName);
                radio.addEventListener('change', () => { deviceType = type.deviceType; });
                const label = labelled(type.caption, radio);
                label.prepend(radio);
                devices.append(label);
                // The last caption goes on over the word below it, which chooses it too.
                if (at === question.deviceTypes.length - 1) {
                    const more = Object.assign(document.createElement('span'), { id: 'lbKbm', className: 'continued', textContent: question.mouseLabel });
                    more.addEventListener('click', () => {
                        radio.checked = true;
                        deviceType = type.deviceType;
                    });
                    devices.append(more);
                }
                return radio;
            });
            body.append(devices);
            const lists = question.ledGroups.map((group, at) => {
                const list = document.createElement('select');
                list.id = `listboxLed${at + 1}`;
                list.size = question.ledNames.length;
                list.setAttribute('aria-label', group);
                list.append(...question.ledNames.map((name, index) => Object.assign(document.createElement('option'), { value: String(index), textContent: name })));
                list.selectedIndex = question.shown.ledItems[at] ?? -1;
                list.disabled = at > 0 && !question.shown.led2And3Enabled;
                list.addEventListener('change', () => { changed = true; });
                const box_ = Object.assign(document.createElement('fieldset'), { id: `gboxLED${at + 1}` });
                box_.append(Object.assign(document.createElement('legend'), { textContent: group }), list);
                body.append(box_);
                return list;
            });
            // The layout of the computer the keypad is for, and the one this computer's keyboard types,
            // chosen only when the user says so.
            const layout = Object.assign(document.createElement('fieldset'), { id: question.layoutGroup.groupName, className: 'host-layout' });
            const layouts = Object.assign(document.createElement('select'), { id: question.layoutGroup.name });
            layouts.setAttribute('aria-label', question.layoutGroup.accessibleName);
            layouts.append(...question.layouts.map((choice) => Object.assign(document.createElement('option'), { value: choice.name, textContent: choice.caption })));
            layouts.selectedIndex = question.shown.hostLayout;
            const question_ = Object.assign(document.createElement('label'), { htmlFor: layouts.id, textContent: question.layoutGroup.question });
            layout.append(Object.assign(document.createElement('legend'), { textContent: question.layoutGroup.group }), question_, layouts);
            if (question.suggested >= 0) {
                const use = Object.assign(document.createElement('button'), { id: 'btnUseSuggestedLayout', type: 'button', textContent: question.useSuggestion });
                const suggestion = Object.assign(document.createElement('p'), { id: 'lblSuggestedLayout', className: 'suggestion' });
                suggestion.append(`${question.suggestion} `, use);
                const follow = () => { suggestion.hidden = layouts.selectedIndex === question.suggested; };
                use.addEventListener('click', () => {
                    layouts.selectedIndex = question.suggested;
                    follow();
                    layouts.focus();
                });
                layouts.addEventListener('change', follow);
                follow();
                layout.append(suggestion);
            }
            byId('propertiesLayout').replaceChildren(layout);
            byId('lblLedNote').textContent = question.ledNote;
            byId('btnPropertiesOk').textContent = question.ok;
            byId('btnPropertiesCancel').textContent = question.cancel;
            const answering = ask(dialog);
            spins[0]?.focus();
            const chosen = await answering;
            const number = (input: HTMLInputElement | undefined, fallback: number) => {
                const value = Math.round(Number(input?.value));
                return Number.isFinite(value) ? value : fallback;
            };
            const clamp = (value: number, text: { minimum: number; maximum: number }) => Math.min(text.maximum, Math.max(text.minimum, value));
            return {
                ok: chosen === 'ok',
                changed,
                deviceType,
                shown: {
                    rollover: clamp(number(spins[0], question.shown.rollover), question.rollover),
                    charPacingMs: clamp(number(spins[1], question.shown.charPacingMs), question.pacing),
                    ledItems: lists.map((list) => list.selectedIndex),
                    deviceButton: Number(radios.find((radio) => radio.checked)?.value ?? question.shown.deviceButton),
                    led2And3Enabled: question.shown.led2And3Enabled,
                    hostLayout: layouts.selectedIndex,
                },
            };
        },
        about: async (about) => {
            byId('TfrmAboutTitle').textContent = about.title;
            byId('Label1').textContent = about.product;
            byId('Label2').textContent = about.description;
            byId('Label4').textContent = about.version;
            byId('Label5').textContent = about.buildDate;
            byId<HTMLTextAreaElement>('Memo1').value = shown(about.documentsArea);
            byId('Button1').textContent = about.ok;
            const answering = ask(byId<HTMLDialogElement>('TfrmAbout'));
            byId('Button1').focus();
            await answering.catch(() => '');
            return null;
        },
        flashDrive: async ({ guide, note, file, saveAs, save: caption, done }) => {
            const dialog = byId<HTMLDialogElement>('frmFlashDrive');
            fillGuide(dialog, guide);
            byId('frmFlashDriveNote').textContent = note;
            const button = byId<HTMLButtonElement>('btnSaveBin');
            button.textContent = caption;
            button.disabled = !file;
            byId('btnFlashClose').textContent = done;
            const onSave = () => save(saveAs, core.FS.readFile(file));
            button.addEventListener('click', onSave);
            try {
                await ask(dialog).catch(() => '');
            } finally {
                button.removeEventListener('click', onSave);
            }
            return null;
        },
    };
}

type Send = Channel<'editor'>['send'];

// Type Text: the core checks the phrase as it is typed and enters it on OK, or says what to mend.
export async function showTypeText(words: EditorWords, send: Send,
    shownBy: (handlers: { check(check: EditorEvents['typeTextCheck']): void; done(done: EditorEvents['typeTextDone']): void }) => void): Promise<void> {
    const dialog = byId<HTMLDialogElement>('dlgTypeText');
    const phrase = byId<HTMLInputElement>('edPhrase');
    const ok = byId<HTMLButtonElement>('btnTypeTextOk');
    const status = byId('lblTypeTextStatus');
    byId('dlgTypeTextTitle').textContent = words.typeTextTitle;
    byId('lblPhrase').textContent = words.typeTextPrompt;
    phrase.setAttribute('aria-label', words.phraseName);
    status.setAttribute('aria-label', words.typeTextStatusName);
    ok.textContent = words.ok;
    byId('btnTypeTextCancel').textContent = words.cancel;
    phrase.value = '';
    shownBy({
        check: (check) => {
            status.textContent = check.status;
            status.classList.toggle('problem', check.problem);
            ok.disabled = !check.okEnabled;
        },
        done: (done) => {
            if (done.close) {
                dialog.close();
                dialog.dispatchEvent(new Event('cancel'));
                return;
            }
            phrase.focus();
            phrase.setSelectionRange(done.selectStart, done.selectStart + done.selectLength);
        },
    });
    const onInput = () => send('typeTextCheck', { text: phrase.value });
    const onOk = () => send('typeTextOk', { text: phrase.value });
    const onEnter = (event: KeyboardEvent) => {
        if (event.key === 'Enter' && !ok.disabled) {
            event.preventDefault();
            onOk();
        }
    };
    phrase.addEventListener('input', onInput);
    phrase.addEventListener('keydown', onEnter);
    ok.addEventListener('click', onOk);
    onInput();
    const answering = ask(dialog);
    phrase.focus();
    try {
        await answering.catch(() => '');
    } finally {
        phrase.removeEventListener('input', onInput);
        phrase.removeEventListener('keydown', onEnter);
        ok.removeEventListener('click', onOk);
    }
}

const um = (value: number) => `${value / 1000}mm`;

// The core's label sheet drawn in millimetres: for the preview, and for the browser's print (and so PDF).
function drawSheet(target: HTMLElement, sheet: EditorEvents['labelSheet']): void {
    target.replaceChildren();
    target.style.width = um(sheet.pageWidthUm - 2 * sheet.marginUm);
    const run = (text: EditorEvents['labelSheet']['title'], className = '') => {
        const line = Object.assign(document.createElement('div'), { className: `run ${className}`, textContent: text.text });
        Object.assign(line.style, { left: um(text.xUm), top: um(text.yUm), fontSize: `${text.centiPoints / 100}pt`,
            fontWeight: text.bold ? 'bold' : 'normal' });
        if (text.gray) line.classList.add('gray');
        return line;
    };
    let bottom = 0;
    target.append(run(sheet.title));
    for (const block of sheet.blocks) {
        target.append(run(block.heading));
        for (const label of block.labels) {
            const square = Object.assign(document.createElement('div'), { className: 'label' });
            Object.assign(square.style, { left: um(label.xUm), top: um(label.yUm), width: um(sheet.labelUm), height: um(sheet.labelUm),
                borderWidth: um(sheet.cutLineUm) });
            target.append(square, run(label.number), ...label.lines.map((line) => run(line)));
            bottom = Math.max(bottom, label.yUm + sheet.labelUm);
        }
    }
    target.style.height = um(bottom);
}

export async function showPrintLabels(words: EditorWords, caps: EditorChoice[], send: Send,
    shownBy: (show: (sheet: EditorEvents['labelSheet']) => void) => void): Promise<void> {
    const dialog = byId<HTMLDialogElement>('dlgPrintLabels');
    byId('dlgPrintLabelsTitle').textContent = words.printTitle;
    byId('lblPrintIntro').textContent = words.printIntro;
    byId('lblLabelSize').textContent = words.capSizeGroup;
    byId('lblBothLevels').textContent = words.bothLevels.replace('&', '');
    byId('cboxBothLevels').setAttribute('aria-label', words.bothLevelsName);
    byId('lblLabelFit').setAttribute('aria-label', words.fitName);
    byId('btnPrint').textContent = words.printButton.replace('&', '');
    byId('btnClose').textContent = words.close;
    const sizes = byId('labelSizes');
    sizes.replaceChildren(...caps.map((cap, at) => {
        const radio = Object.assign(document.createElement('input'), { type: 'radio', name: 'labelSize', id: cap.name, value: String(at), checked: at === 0 });
        radio.setAttribute('aria-label', cap.accessibleName);
        const label = document.createElement('label');
        label.append(radio, ` ${cap.caption.replace('&', '')}`);
        return label;
    }));
    const both = byId<HTMLInputElement>('cboxBothLevels');
    const layOut = () => send('layOutLabels', {
        size: Number(sizes.querySelector<HTMLInputElement>('input:checked')?.value ?? 0), bothLevels: both.checked,
    });
    let sheetShown: EditorEvents['labelSheet'] | null = null;
    shownBy((sheet) => {
        sheetShown = sheet;
        byId('lblLabelFit').textContent = sheet.fitText;
        drawSheet(byId('labelPreview'), sheet);
        drawSheet(byId('printSheet'), sheet);
    });
    const onPrint = () => {
        if (!sheetShown) return;
        const title = document.title;
        document.title = sheetShown.documentTitle;
        window.print();
        document.title = title;
    };
    sizes.addEventListener('change', layOut);
    both.addEventListener('change', layOut);
    byId('btnPrint').addEventListener('click', onPrint);
    layOut();
    const answering = ask(dialog);
    try {
        await answering.catch(() => '');
    } finally {
        sizes.removeEventListener('change', layOut);
        both.removeEventListener('change', layOut);
        byId('btnPrint').removeEventListener('click', onPrint);
    }
}

// The pages' modal dialogs: message boxes and the guides, filled with what the core says.
import type { BoxIcon, KeyferryGuide } from '@keyloom/schema';
import { Dismissed } from './core';
import { byId, shown } from './page';

// Shows a modal dialog; resolves to the value of the button that closed it, rejects with Dismissed for
// Escape.
export function ask(dialog: HTMLDialogElement): Promise<string> {
    return new Promise((done, dismissed) => {
        const finish = (value: string | null) => {
            dialog.removeEventListener('click', onClick);
            dialog.removeEventListener('cancel', onCancel);
            dialog.close();
            if (value === null) dismissed(new Dismissed());
            else done(value);
        };
        const onClick = (event: Event) => {
            const button = (event.target as Element).closest<HTMLButtonElement>('button[value]');
            if (button && dialog.contains(button) && !button.dataset['keepOpen']) finish(button.value);
        };
        const onCancel = (event: Event) => {
            event.preventDefault();
            finish(null);
        };
        dialog.addEventListener('click', onClick);
        dialog.addEventListener('cancel', onCancel);
        dialog.showModal();
    });
}

// Fills a guide dialog: its title, heading, paragraphs and pictures.
export function fillGuide(dialog: HTMLDialogElement, guide: KeyferryGuide): void {
    const title = dialog.querySelector('h2');
    if (title) title.textContent = guide.title;
    const body = dialog.querySelector('.guide-text');
    body?.replaceChildren(Object.assign(document.createElement('h3'), { textContent: guide.heading }),
        ...guide.paragraphs.map((text) => Object.assign(document.createElement('p'), { textContent: shown(text) })));
    const pictures = dialog.querySelector('.pictures');
    pictures?.replaceChildren(...guide.pictures.map((picture) =>
        Object.assign(document.createElement('img'), { src: `${picture.file}.svg`, alt: picture.description })));
}

// The symbols of the core's box icons.
const iconSymbols: Record<BoxIcon, string> = { none: '', information: 'ℹ', warning: '⚠', question: '?', error: '⛔' };

// A message box (OK) or a question (Yes, No): resolves to 'ok', 'yes' or 'no'.
export function messageBox(text: string, title: string, icon: BoxIcon, yesNo = false): Promise<string> {
    const dialog = byId<HTMLDialogElement>('dlgMessage');
    byId('dlgMessageTitle').textContent = title;
    byId('dlgMessageText').textContent = shown(text);
    byId('dlgMessageIcon').textContent = iconSymbols[yesNo ? 'question' : icon];
    byId('btnYes').hidden = !yesNo;
    byId('btnNo').hidden = !yesNo;
    byId('btnOk').hidden = yesNo;
    return ask(dialog);
}

// The editor page's files: what the user opens (picker, drop, the installed app, an example, a link, the
// files opened last) goes into the core's file system; what the core saves goes back to the user's
// files (File System Access where the browser has it, else a download). The unsaved work and the
// settings are kept in the origin's storage; a definition to download is handed to Keyferry's page.
import type { EditorEvents, EditorQuestions, EditorWords } from '@keyloom/schema';
import type { Channel, CoreModule } from './core';
import { Dismissed } from './core';
import { ask } from './dialogs';
import { box, setDialogWords } from './editor-dialogs';
import { byId, notice, save, whyNoHid } from './page';
import { decodeFragment, encodeDefinition, fromBase64Url, type LinkLimits, toBase64Url } from './share';
import { receiveLaunches } from './site';
import { get, handOver, put } from './store';

type Send = Channel<'editor'>['send'];
type Ask<Q extends keyof EditorQuestions> = EditorQuestions[Q]['ask'];

// Where the page puts the files it hands to the core (dropped, launched, examples, links, restored).
const filesFolder = '/files';
const recentCount = 8;
const unsavedKey = 'editor.unsaved';
const settingsKey = 'editor.settings';

interface FilePickerWindow {
    showOpenFilePicker?(options: unknown): Promise<FileSystemFileHandle[]>;
    showSaveFilePicker?(options: unknown): Promise<FileSystemFileHandle>;
}
interface WritableHandle extends FileSystemFileHandle {
    queryPermission?(options: { mode: string }): Promise<string>;
    requestPermission?(options: { mode: string }): Promise<string>;
}
const pickers = window as unknown as FilePickerWindow;

function baseName(path: string): string {
    return path.slice(path.lastIndexOf('/') + 1);
}

export class Files {
    private words!: EditorWords;
    private wordsKnown!: () => void;
    private readonly wordsArrived = new Promise<void>((done) => { this.wordsKnown = done; });
    // The user's file behind a path of the core's file system, where the browser gave a handle.
    private readonly handles = new Map<string, WritableHandle>();
    private examples: { name: string; url: string }[] = [];

    constructor(private readonly core: CoreModule, private readonly send: Send) {}

    setWords(words: EditorWords): void {
        this.words = words;
        setDialogWords(words);
        this.wordsKnown();
    }

    private get limits(): LinkLimits {
        return { key: this.words.linkKey, linkLimit: this.words.linkLimit, unpackLimit: this.words.linkUnpackLimit };
    }

    // The status bar names the user's file, not the page's folder for it.
    shownName(path: string): string {
        return path.startsWith('/') ? baseName(path) : path;
    }

    private put(folder: string, name: string, bytes: Uint8Array): string {
        this.core.FS.mkdirTree(folder);
        const path = `${folder}/${baseName(name) || 'Untitled.ckd'}`;
        this.core.FS.writeFile(path, bytes);
        return path;
    }

    private async readFile(file: File): Promise<Uint8Array | null> {
        if (file.size > this.words.linkUnpackLimit) {
            await box(this.words.fileTooLarge, file.name, 'warning', ['ok']);
            return null;
        }
        try {
            return new Uint8Array(await file.arrayBuffer());
        } catch (error) {
            await box(this.words.unreadable + String(error), file.name, 'warning', ['ok']);
            return null;
        }
    }

    // Hands a file the page has to the core's Open.
    async openGiven(file: File, handle?: WritableHandle): Promise<void> {
        const bytes = await this.readFile(file);
        if (!bytes) return;
        const path = this.put(filesFolder, file.name, bytes);
        if (handle) {
            this.handles.set(path, handle);
            void this.remember(handle);
        } else {
            this.handles.delete(path);
        }
        this.send('openFile', { path });
    }

    // --- The core's file choosers ----------------------------------------------------------------------

    async chooseOpen(question: Ask<'chooseOpen'>): Promise<string> {
        if (question.chooser === 'labels') return this.chooseFromList(question.title, question.documents);
        const accept = question.extensions.map((extension) => extension.startsWith('.') ? extension : `.${extension}`);
        if (pickers.showOpenFilePicker) {
            try {
                const [handle] = await pickers.showOpenFilePicker({
                    id: 'definitions', types: [{ description: question.filterName.trim(), accept: { 'application/octet-stream': accept } }],
                });
                if (!handle) return '';
                const bytes = await this.readFile(await handle.getFile());
                if (!bytes) return '';
                const path = this.put(question.folder || filesFolder, handle.name, bytes);
                this.handles.set(path, handle as WritableHandle);
                void this.remember(handle as WritableHandle);
                return path;
            } catch (error) {
                if ((error as Error).name === 'AbortError') return '';
                // A picker the browser refused (no user activation): the plain file input below.
            }
        }
        const input = byId<HTMLInputElement>('fileInput');
        input.accept = accept.join(',');
        input.value = '';
        const file = await new Promise<File | null>((done) => {
            const finish = (chosen: File | null) => {
                input.removeEventListener('change', onChange);
                input.removeEventListener('cancel', onCancel);
                done(chosen);
            };
            const onChange = () => finish(input.files?.[0] ?? null);
            const onCancel = () => finish(null);
            input.addEventListener('change', onChange);
            input.addEventListener('cancel', onCancel);
            input.click();
        });
        if (!file) return '';
        const bytes = await this.readFile(file);
        return bytes ? this.put(question.folder || filesFolder, file.name, bytes) : '';
    }

    // The site's label templates, to pick one from.
    private async chooseFromList(title: string, documents: { name: string; path: string }[]): Promise<string> {
        const dialog = byId<HTMLDialogElement>('dlgChoose');
        byId('dlgChooseTitle').textContent = title;
        byId('lstChoose').replaceChildren(...documents.map((document_) => {
            const item = document.createElement('li');
            item.append(Object.assign(document.createElement('button'), { value: document_.path, textContent: document_.name, type: 'button' }));
            return item;
        }));
        byId('btnChooseCancel').textContent = this.words.cancel;
        const answering = ask(dialog);
        dialog.querySelector<HTMLButtonElement>('#lstChoose button')?.focus();
        return answering.catch(() => '');
    }

    async chooseSave(question: Ask<'chooseSave'>): Promise<string> {
        const folder = question.folder || filesFolder;
        const extension = question.extension ? `.${question.extension}` : '';
        if (pickers.showSaveFilePicker) {
            try {
                const handle = await pickers.showSaveFilePicker({
                    id: 'definitions', suggestedName: question.fileName,
                    types: [{ description: question.filterName.trim(), accept: { 'application/octet-stream': [extension || '.ckd'] } }],
                }) as WritableHandle;
                const path = `${folder}/${handle.name}`;
                this.handles.set(path, handle);
                return path;
            } catch (error) {
                if ((error as Error).name === 'AbortError') return '';
            }
        }
        // No file system access: the page asks for the name, and the file goes to the downloads.
        const dialog = byId<HTMLDialogElement>('dlgSaveAs');
        byId('dlgSaveAsTitle').textContent = question.title;
        byId('lblSaveName').textContent = this.words.saveAsPrompt;
        byId('btnSaveAsOk').textContent = this.words.ok;
        byId('btnSaveAsCancel').textContent = this.words.cancel;
        const name = byId<HTMLInputElement>('edSaveName');
        name.value = question.fileName;
        const answering = ask(dialog);
        name.focus();
        name.select();
        const chosen = await answering.catch(() => 'cancel');
        const typed = baseName(name.value.trim());
        if (chosen !== 'ok' || !typed) return '';
        const path = `${folder}/${/\.[^.]+$/.test(typed) ? typed : typed + extension}`;
        this.handles.delete(path);
        return path;
    }

    // --- What the core wrote ---------------------------------------------------------------------------

    // The saved .ckd goes back to the user's file (or the downloads); the .bin is offered beside it.
    async written(definition: string, flashImage: string): Promise<void> {
        const bytes = this.core.FS.readFile(definition);
        let handle = this.handles.get(definition);
        if (!handle && pickers.showSaveFilePicker) {
            handle = await pickers.showSaveFilePicker({ suggestedName: baseName(definition) }).catch(() => undefined) as WritableHandle | undefined;
            if (handle) this.handles.set(definition, handle);
        }
        let written = false;
        if (handle) {
            try {
                const out = await handle.createWritable();
                await out.write(bytes as BufferSource);
                await out.close();
                written = true;
                void this.remember(handle);
            } catch (error) {
                await box(`${this.words.unreadable}${String(error)}`, baseName(definition), 'error', ['ok']);
            }
        }
        if (!written) save(baseName(definition), bytes);
        if (!flashImage) return;
        const offer = Object.assign(document.createElement('button'), { type: 'button', id: 'btnSaveBinBeside', textContent: this.words.saveBin });
        offer.addEventListener('click', () => save(baseName(flashImage), this.core.FS.readFile(flashImage)));
        notice(`${this.words.binBeside} `, offer);
    }

    // --- Storage ---------------------------------------------------------------------------------------

    keepUnsaved(unsaved: EditorEvents['unsaved']): void {
        try {
            if (unsaved.modified)
                localStorage.setItem(unsavedKey, JSON.stringify({
                    fileName: unsaved.fileName, definition: toBase64Url(this.core.FS.readFile(unsaved.definition)), time: Date.now(),
                }));
            else localStorage.removeItem(unsavedKey);
        } catch {
            // Storage full or refused: the leave question still guards the work.
        }
    }

    keepSettings(file: string): void {
        try {
            localStorage.setItem(settingsKey, JSON.stringify({ file, text: new TextDecoder().decode(this.core.FS.readFile(file)) }));
        } catch {
            // The settings are a convenience; the defaults serve.
        }
    }

    // KeyloomRKxx.ini where the core reads it at its start.
    restoreSettings(): void {
        try {
            const kept = JSON.parse(localStorage.getItem(settingsKey) ?? 'null') as { file: string; text: string } | null;
            if (!kept?.file.startsWith('/')) return;
            this.core.FS.mkdirTree(kept.file.slice(0, kept.file.lastIndexOf('/')));
            this.core.FS.writeFile(kept.file, new TextEncoder().encode(kept.text));
        } catch {
            // As above.
        }
    }

    // The files opened or saved last, as handles the browser keeps for this origin.
    private async remember(handle: WritableHandle): Promise<void> {
        try {
            const recent = ((await get<WritableHandle[]>('handles', 'recent')) ?? []);
            const others: WritableHandle[] = [];
            for (const other of recent) if (!(await other.isSameEntry(handle))) others.push(other);
            await put('handles', 'recent', [handle, ...others].slice(0, recentCount));
            await this.showRecent();
        } catch {
            // Without IndexedDB there is no list.
        }
    }

    private async showRecent(): Promise<void> {
        const menu = document.getElementById('menuRecent');
        const recent = (await get<WritableHandle[]>('handles', 'recent').catch(() => undefined)) ?? [];
        if (!menu) return;
        menu.replaceChildren(...recent.map((handle) => {
            const item = Object.assign(document.createElement('button'), { textContent: handle.name, type: 'button', tabIndex: -1 });
            item.setAttribute('role', 'menuitem');
            item.dataset['name'] = handle.name;
            item.addEventListener('click', () => {
                menu.hidden = true;
                void this.openRecent(handle);
            });
            return item;
        }));
        byId<HTMLButtonElement>('btnRecent').disabled = recent.length === 0;
    }

    private async openRecent(handle: WritableHandle): Promise<void> {
        try {
            if ((await handle.queryPermission?.({ mode: 'readwrite' })) !== 'granted')
                await handle.requestPermission?.({ mode: 'readwrite' });
            await this.openGiven(await handle.getFile(), handle);
        } catch (error) {
            await box(this.words.unreadable + String(error), handle.name, 'warning', ['ok']);
        }
    }

    showExamples(examples: EditorEvents['examples']): void {
        if (examples.labels) return;
        this.examples = examples.documents;
        const menu = document.getElementById('menuExamples');
        if (!menu) return;
        menu.replaceChildren(...this.examples.map((example) => {
            const item = Object.assign(document.createElement('button'), { textContent: example.name, type: 'button', tabIndex: -1 });
            item.setAttribute('role', 'menuitem');
            item.dataset['name'] = example.name;
            item.addEventListener('click', () => {
                menu.hidden = true;
                void this.openExample(example);
            });
            return item;
        }));
    }

    private async openExample(example: { name: string; url: string }): Promise<void> {
        const response = await fetch(example.url).catch(() => null);
        if (!response?.ok) {
            await box(this.words.unreadable + example.url, example.name, 'warning', ['ok']);
            return;
        }
        await this.openGiven(new File([await response.arrayBuffer()], example.name));
    }

    // --- The other programs and documents --------------------------------------------------------------

    async startProgram(page: string, file: string): Promise<void> {
        if (page === 'keyferry' && file && whyNoHid()) {
            // No WebHID: the flash-drive way, with the .bin the save wrote beside the definition.
            this.send('flashDrive', { file });
            return;
        }
        let url = `${page}.html`;
        if (file) url += `?open=${encodeURIComponent(await handOver(baseName(file), this.core.FS.readFile(file)))}`;
        if (!window.open(url, page)) {
            const link = Object.assign(document.createElement('a'), { href: url, target: page, textContent: url });
            notice(`${this.words.popupBlocked} `, link);
        }
    }

    openDocument({ url, name, edit }: EditorEvents['openDocument']): void {
        if (!url) {
            save(baseName(name), this.core.FS.readFile(name));
        } else if (edit) {
            // A template to fill in with a word processor: the browser saves it.
            const link = Object.assign(document.createElement('a'), { href: url, download: name });
            document.body.append(link);
            link.click();
            link.remove();
        } else if (!window.open(url, '_blank')) {
            notice(`${this.words.popupBlocked} `, Object.assign(document.createElement('a'), { href: url, target: '_blank', textContent: name }));
        }
    }

    // --- Share by link ---------------------------------------------------------------------------------

    async shareLink({ definition }: EditorEvents['shareLink']): Promise<void> {
        const fragment = await encodeDefinition(this.core.FS.readFile(definition), this.limits);
        if (!fragment) {
            await box(this.words.linkTooLarge, document.title, 'warning', ['ok']);
            return;
        }
        const link = `${location.origin}${location.pathname}#${fragment}`;
        try {
            await navigator.clipboard.writeText(link);
            notice(this.words.linkCopied);
        } catch {
            const dialog = byId<HTMLDialogElement>('dlgLink');
            byId('dlgLinkTitle').textContent = document.title;
            byId('lblLink').textContent = this.words.linkNotCopied;
            byId<HTMLInputElement>('edLink').value = link;
            byId('btnLinkClose').textContent = this.words.close;
            const answering = ask(dialog);
            byId<HTMLInputElement>('edLink').select();
            await answering.catch(() => '');
        }
    }

    // A link that holds a definition opens it, after the core asked; a damaged one says so.
    private async openLink(): Promise<void> {
        if (!location.hash) return;
        const decoded = await decodeFragment(location.hash, this.limits);
        if (decoded.kind === 'none') return;
        history.replaceState(null, '', location.pathname + location.search);
        if (decoded.kind === 'damaged') {
            // Told, not waited for: the page is ready meanwhile.
            void box(this.words.linkDamaged, document.title, 'warning', ['ok']);
            return;
        }
        this.send('openShared', { path: this.put('/scratch', 'shared.ckd', decoded.bytes) });
    }

    // --- Start -----------------------------------------------------------------------------------------

    // One editor page of a browser at a time: two would keep different unsaved work under one key.
    async oneEditorAtATime(begin: () => void): Promise<void> {
        this.send('show', {});
        await this.wordsArrived;
        if (!navigator.locks) {
            begin();
            return;
        }
        const holdUntilClosed = () => new Promise<void>(() => {});
        await navigator.locks.request('keyloom-editor', { ifAvailable: true }, async (lock) => {
            if (lock) {
                begin();
                return holdUntilClosed();
            }
            notice(this.words.alreadyRunning);
            void navigator.locks.request('keyloom-editor', () => {
                byId('notice').hidden = true;
                begin();
                return holdUntilClosed();
            });
            return undefined;
        });
    }

    // After the core's start: the work kept from before, a link's definition, the installed app's files,
    // drops, and the files opened last.
    async afterStart(): Promise<void> {
        document.addEventListener('dragover', (event) => event.preventDefault());
        document.addEventListener('drop', (event) => {
            event.preventDefault();
            const item = event.dataTransfer?.items[0] as (DataTransferItem & { getAsFileSystemHandle?(): Promise<FileSystemHandle | null> }) | undefined;
            const file = event.dataTransfer?.files[0];
            if (!file) return;
            void (async () => {
                const handle = await item?.getAsFileSystemHandle?.().catch(() => null);
                await this.openGiven(file, handle?.kind === 'file' ? handle as WritableHandle : undefined);
            })();
        });
        // As the desktop editor, one file or none.
        receiveLaunches((files, handles) => {
            const [file] = files;
            if (files.length === 1 && file) void this.openGiven(file, handles[0] as WritableHandle);
        });
        await this.showRecent();
        await this.offerKeptWork();
        await this.openLink();
    }

    private async offerKeptWork(): Promise<void> {
        let kept: { fileName: string; definition: string; time: number } | null = null;
        try {
            kept = JSON.parse(localStorage.getItem(unsavedKey) ?? 'null');
        } catch {
            kept = null;
        }
        if (!kept?.definition) return;
        const text = this.words.keptWork.replace('%name%', this.shownName(kept.fileName))
            .replace('%time%', new Date(kept.time).toLocaleString());
        const restore = Object.assign(document.createElement('button'), { id: 'btnRestoreKept', type: 'button', textContent: this.words.restore });
        const discard = Object.assign(document.createElement('button'), { id: 'btnDiscardKept', type: 'button', textContent: this.words.discard });
        const work = kept;
        const bytes = fromBase64Url(work.definition);
        if (!bytes) return;
        restore.addEventListener('click', () => {
            byId('notice').hidden = true;
            const path = this.put('/scratch', 'kept.ckd', bytes);
            this.send('openUnsaved', { path, fileName: work.fileName });
        });
        discard.addEventListener('click', () => {
            byId('notice').hidden = true;
            localStorage.removeItem(unsavedKey);
        });
        notice(`${text} `, restore, document.createTextNode(' '), discard);
    }
}

export { Dismissed };

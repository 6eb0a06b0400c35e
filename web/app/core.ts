// The core (the C++ compiled to WebAssembly) as the pages see it, and the one typed channel to it: the
// commands a page sends, the events it receives and the questions it answers, all of them named by the
// schema (web/schema/pages.json). A page holds no number or name of the core's own.
import type { PageName, Protocols } from '@keyloom/schema';

// The module as far as the pages use it.
export interface CoreModule {
    HEAPU8: Uint8Array;
    HEAP32: Int32Array;
    FS: {
        mkdirTree(path: string): void;
        writeFile(path: string, data: Uint8Array): void;
        readFile(path: string): Uint8Array;
        unlink(path: string): void;
        readdir(path: string): string[];
    };
    _malloc(size: number): number;
    _free(at: number): void;
    UTF8ToString(at: number): string;
    stringToUTF8(text: string, at: number, size: number): void;
    lengthBytesUTF8(text: string): number;
    _keyloom_command(at: number): number;
    _keyloom_answer(answer: number, at: number): void;
    _keyloom_cancel(answer: number): void;
    _keyloom_settle(answer: number, value: number, bytes: number, answeredAt: number): void;
    _keyloom_answer_bytes(answer: number): number;
    _keyloom_hid_calls(): number;
    _keyloom_hid_input(inbox: number, reportId: number, at: number, length: number): void;
    _keyloom_hid_gone(inbox: number): void;
    _keyloom_hid_release(inbox: number): void;
    fromCore?: (json: string) => void;
    askPage?: (json: string, answer: number) => void;
}

type Events<P extends PageName> = Protocols[P]['events'];
type Commands<P extends PageName> = Protocols[P]['commands'];
type Results<P extends PageName> = Protocols[P]['results'];
type Questions<P extends PageName> = Protocols[P]['questions'];

// A handler for every event of a page: the compiler finds one missing or misspelled.
export type EventHandlers<P extends PageName> = { [E in keyof Events<P>]: (payload: Events<P>[E]) => void };
// An answer for every question: a dialog's promise, which may reject (dismissed, failed).
export type QuestionHandlers<P extends PageName> = {
    [Q in keyof Questions<P>]: (
        ask: Questions<P>[Q] extends { ask: infer A } ? A : never,
    ) => Promise<Questions<P>[Q] extends { answer: infer R } ? R : never>;
};

export interface Channel<P extends PageName> {
    // Sends a command; a command of a page on the main thread returns what the core returns.
    send<C extends keyof Commands<P> & string>(command: C, payload: Commands<P>[C]): Results<P>[C] | undefined;
}

// A question the user dismissed (Escape, a closed dialog): the core takes its answer for a cancel.
export class Dismissed extends Error {
    constructor() {
        super('dismissed');
    }
}

interface Served {
    events: Record<string, (payload: never) => void>;
    questions: Record<string, (ask: never) => Promise<unknown>>;
}

// What the core wanted to say in a question, for telling the user when the page could not ask it.
function gist(payload: unknown): string {
    const fields = (payload ?? {}) as { title?: unknown; text?: unknown; guide?: { title?: unknown } };
    return [fields.title, fields.guide?.title, fields.text].filter((part) => typeof part === 'string' && part).join(': ');
}

// The module's one channel, shared by the pages it serves. report: tells the user (and the console)
// what went wrong between the page and the core.
export class Bridge {
    private readonly served = new Map<string, Served>();

    constructor(private readonly core: CoreModule, private readonly report: (text: string) => void) {
        core.fromCore = (json) => this.receive(json);
        core.askPage = (json, answer) => this.ask(json, answer);
    }

    serve<P extends PageName>(page: P, events: EventHandlers<P>, questions: QuestionHandlers<P>): Channel<P> {
        this.served.set(page, { events, questions } as unknown as Served);
        return { send: (command, payload) => this.send(page, command, payload) };
    }

    private send<P extends PageName, C extends keyof Commands<P> & string>(
        page: P, command: C, payload: Commands<P>[C]): Results<P>[C] | undefined {
        const reply = this.call(JSON.stringify({ page, command, payload }));
        if (!reply) return undefined;
        const parsed = JSON.parse(reply) as { result?: Results<P>[C]; error?: string };
        if (parsed.error !== undefined) this.report(parsed.error);
        return parsed.result;
    }

    // Text into the module's memory for one call, and the text it returns (which the page frees).
    private call(text: string): string {
        const size = this.core.lengthBytesUTF8(text) + 1;
        const at = this.core._malloc(size);
        try {
            this.core.stringToUTF8(text, at, size);
            const reply = this.core._keyloom_command(at);
            if (!reply) return '';
            const json = this.core.UTF8ToString(reply);
            this.core._free(reply);
            return json;
        } finally {
            this.core._free(at);
        }
    }

    private receive(json: string): void {
        const { page, event, payload } = JSON.parse(json) as { page: string; event: string; payload: never };
        const handler = this.served.get(page)?.events[event];
        if (!handler) {
            this.report(`The core sent ${page}.${event}, which this page does not know.`);
            return;
        }
        handler(payload);
    }

    private ask(json: string, answer: number): void {
        const { page, question, payload } = JSON.parse(json) as { page: string; question: string; payload: never };
        const cancel = (why: string) => {
            this.report(`${why}${gist(payload) ? ` (${gist(payload)})` : ''}; it went on as if it had been cancelled.`);
            this.core._keyloom_cancel(answer);
        };
        const handler = this.served.get(page)?.questions[question];
        if (!handler) {
            cancel(`This page could not show a question of the core, ${page}.${question}`);
            return;
        }
        let asked: Promise<unknown>;
        try {
            asked = Promise.resolve(handler(payload));
        } catch (error) {
            asked = Promise.reject(error);
        }
        asked.then(
            (value) => {
                const text = JSON.stringify({ answer: value ?? null });
                const size = this.core.lengthBytesUTF8(text) + 1;
                const at = this.core._malloc(size);
                this.core.stringToUTF8(text, at, size);
                this._answer(answer, at);
            },
            (error: unknown) => {
                if (error instanceof Dismissed) this.core._keyloom_cancel(answer);
                else cancel(`The page could not ask ${page}.${question}: ${String(error)}`);
            },
        );
    }

    private _answer(answer: number, at: number): void {
        try {
            this.core._keyloom_answer(answer, at);
        } finally {
            this.core._free(at);
        }
    }
}

declare global {
    // The core, as keyloom.js and keyloom-lite.js define it.
    function KeyloomCore(module: Partial<CoreModule> & { locateFile(name: string): string }): Promise<CoreModule>;
    function KeyloomCoreLite(module: Partial<CoreModule> & { locateFile(name: string): string }): Promise<CoreModule>;
}

// Loads the core: keyloom.js, or where the page is not isolated the thread-less keyloom-lite.js.
export async function startCore(): Promise<CoreModule> {
    const module = { locateFile: (name: string) => name };
    if (window.crossOriginIsolated) return KeyloomCore(module);
    await new Promise<void>((loaded, failed) => {
        const script = Object.assign(document.createElement('script'), { src: 'keyloom-lite.js' });
        script.addEventListener('load', () => loaded());
        script.addEventListener('error', () => failed(new Error('keyloom-lite.js did not load')));
        document.head.append(script);
    });
    return KeyloomCoreLite(module);
}

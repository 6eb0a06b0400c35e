// The page's side of the core's WebHidTransport: the granted devices, their opening and the report
// calls, made on the main thread (WebHID's promises settle only here) and answered into the core's
// waiting thread.
import { pageNames, WebhidCall, WebhidRing, type WebhidDevice, type WebhidOpened } from '@keyloom/schema';
import type { Bridge, CoreModule } from './core';

// Reads the report calls the core posted since the last look, as CallRing of WebHidTransport.cpp lays
// them out in the module's memory at base (a word index): the count posted, the count taken, then the
// slots. Counts wrap at 2^32. Returns the count posted, for waiting on.
export function takeCalls(heap: Int32Array, base: number,
    call: (connection: number, kind: number, answer: number, length: number, notBefore: number) => void): number {
    const posted = base + WebhidRing.posted;
    const taken = base + WebhidRing.taken;
    // The times before which calls must not be made, one for each slot (page clock, ms; 0: at once).
    const notBefore = new Float64Array(heap.buffer, heap.byteOffset + (base + WebhidRing.notBeforeAt) * 4, WebhidRing.slots);
    const now = Atomics.load(heap, posted);
    for (let next = Atomics.load(heap, taken); next !== now; next = (next + 1) | 0) {
        const slot = ((next % WebhidRing.slots) + WebhidRing.slots) % WebhidRing.slots;
        const at = base + WebhidRing.firstSlot + slot * WebhidRing.slotWords;
        call(heap[at + WebhidRing.connection] ?? 0, heap[at + WebhidRing.call] ?? 0, heap[at + WebhidRing.answer] ?? 0,
            heap[at + WebhidRing.length] ?? 0, notBefore[slot] ?? 0);
        Atomics.store(heap, taken, (next + 1) | 0);
    }
    return now;
}

// Runs a call no sooner than notBefore (performance.now(), ms): the end of the keypad's pause after the
// previous call's answer, which the core hands over a little early. The last stretch is watched on the
// clock, as a timer may fire late but never early enough to matter here.
export function atTime(notBefore: number, call: () => void): void {
    const watch = () => {
        while (performance.now() < notBefore) { /* the last moment */ }
        call();
    };
    const left = notBefore - performance.now();
    if (left <= 0) call();
    else if (left < 4) watch();
    else setTimeout(watch, left - 3);
}

interface Connection {
    device: HIDDevice;
    inbox: number;
    listener: (event: HIDInputReportEvent) => void;
    gone: boolean; // its device has left
}

// A report call made for the core and not yet answered: the connection it was made on.
type Pending = Map<number, number>;

export interface WebHid {
    refresh(): Promise<void>;
    // The attached granted devices, for the Connect button and the tests.
    devices(): HIDDevice[];
    // The report calls made and the time the browser took for them, from the call to its answer.
    times(): { calls: number; ms: number };
    // The last few thousand answered calls: kind, made and answered (performance.now(), ms).
    timeline(): { kind: number; made: number; answered: number }[];
    // The report calls the core waits for.
    pending(): number;
}

export function makeWebHid(core: CoreModule, bridge: Bridge, onDevicesChanged: () => void): WebHid {
    const hid = 'hid' in navigator ? navigator.hid : undefined;
    const ids = new WeakMap<HIDDevice, number>(); // stable while it stays plugged
    let nextId = 1;
    let devices = new Map<number, HIDDevice>(); // the granted devices attached now
    const connections = new Map<number, Connection>();
    let nextConnection = 1;
    const opens = new Map<HIDDevice, number>(); // how many connections hold it open
    const queues = new Map<HIDDevice, Promise<unknown>>(); // its open or close in progress
    const times = { calls: 0, ms: 0 };
    const pending: Pending = new Map();
    // The last calls: their kind, when they were made and when answered (page clock), for the tests.
    const timeline: { kind: number; made: number; answered: number }[] = [];

    const idOf = (device: HIDDevice): number => {
        let id = ids.get(device);
        if (id === undefined) ids.set(device, (id = nextId++));
        return id;
    };

    async function refresh(): Promise<void> {
        const list = hid ? await hid.getDevices() : [];
        devices = new Map(list.map((device) => [idOf(device), device]));
        onDevicesChanged();
    }

    // Opens and closes of one device follow each other, never overlap. One that never settles (a device
    // that hangs) holds the next ones only as long as the core waits for an open.
    function queued<T>(device: HIDDevice, step: () => Promise<T>): Promise<T> {
        const limited = () => Promise.race([step(), new Promise<never>((_, late) =>
            setTimeout(() => late(new Error('the device did not answer')), pageNames.webhid.limitsMs.open))]);
        const next = (queues.get(device) ?? Promise.resolve()).then(limited, limited);
        queues.set(device, next.catch(() => {}));
        return next;
    }

    // Every call is settled once: by its answer, or as failed when its device leaves first.
    function settle(answer: number, value: number, bytes?: Uint8Array, answeredAt = performance.now()): void {
        if (!pending.delete(answer)) return;
        if (bytes) core.HEAPU8.set(bytes, core._keyloom_answer_bytes(answer));
        core._keyloom_settle(answer, value, bytes ? bytes.length : 0, answeredAt);
    }

    if (hid) {
        hid.addEventListener('connect', () => void refresh());
        // The browser never settles a call that was under way when its device left: the core would wait
        // for its time limit. Failed at once instead, as the system's own calls fail; the device is gone
        // from the list first, so that the core, looking whether the keypad left, sees it so.
        hid.addEventListener('disconnect', (event) => {
            for (const [id, device] of devices) if (device === event.device) devices.delete(id);
            for (const [number, connection] of connections) {
                if (connection.device !== event.device) continue;
                connection.gone = true;
                core._keyloom_hid_gone(connection.inbox);
                for (const [answer, made] of pending) if (made === number) settle(answer, 0);
            }
            void refresh();
        });
    }

    function open(id: number, inbox: number): Promise<WebhidOpened> {
        const device = devices.get(id);
        if (!device) return Promise.resolve({ status: 'notFound', connection: 0 });
        opens.set(device, (opens.get(device) ?? 0) + 1);
        return queued(device, async () => {
            if (!device.opened) await device.open();
        }).then(
            (): WebhidOpened => {
                const connection = nextConnection++;
                const listener = (event: HIDInputReportEvent) => {
                    const data = new Uint8Array(event.data.buffer, event.data.byteOffset, event.data.byteLength);
                    const at = core._malloc(data.length || 1);
                    core.HEAPU8.set(data, at);
                    core._keyloom_hid_input(inbox, event.reportId, at, data.length);
                    core._free(at);
                };
                device.addEventListener('inputreport', listener);
                connections.set(connection, { device, inbox, listener, gone: false });
                return { status: 'opened', connection };
            },
            // Chromium on Linux lists a device it may not open and then refuses it so.
            (error: unknown): WebhidOpened => {
                opens.set(device, (opens.get(device) ?? 1) - 1);
                return { status: error instanceof DOMException && error.name === 'NotAllowedError' ? 'refused' : 'failed', connection: 0 };
            },
        );
    }

    function close(number: number): void {
        const connection = connections.get(number);
        if (!connection) return;
        connections.delete(number);
        const { device, inbox, listener } = connection;
        device.removeEventListener('inputreport', listener);
        core._keyloom_hid_release(inbox);
        const left = (opens.get(device) ?? 1) - 1;
        opens.set(device, left);
        // The core closes a handle and opens the next at once (the search's, then the stream's);
        // closing and reopening a device that fast now and then leaves Chromium's new connection
        // refusing writes, so the device stays open a little while unused.
        if (left <= 0) {
            setTimeout(() => void queued(device, async () => {
                if ((opens.get(device) ?? 0) <= 0 && device.opened) await device.close();
            }), 1500);
        }
    }

    // A report call: set a feature report, get one, or send an output report. Byte 0 is the report ID.
    function call(number: number, kind: number, answer: number, length: number, notBefore: number): void {
        pending.set(answer, number);
        const connection = connections.get(number);
        if (!connection || connection.gone) {
            settle(answer, 0);
            return;
        }
        const at = core._keyloom_answer_bytes(answer);
        const report = core.HEAPU8.slice(at, at + length);
        const device = connection.device;
        const reportId = report[0] ?? 0;
        atTime(notBefore, () => {
            const started = performance.now();
            const done: Promise<DataView | void> = kind === WebhidCall.setFeature ? device.sendFeatureReport(reportId, report.subarray(1))
                : kind === WebhidCall.getFeature ? device.receiveFeatureReport(reportId)
                : device.sendReport(reportId, report.subarray(1));
            done.then(
                (view) => {
                    const answeredAt = performance.now();
                    times.calls += 1;
                    times.ms += answeredAt - started;
                    timeline.push({ kind, made: started, answered: answeredAt });
                    if (timeline.length > 4000) timeline.splice(0, 1000);
                    settle(answer, 1, view ? new Uint8Array(view.buffer, view.byteOffset, view.byteLength) : undefined, answeredAt);
                },
                () => {
                    times.calls += 1;
                    times.ms += performance.now() - started;
                    settle(answer, 0);
                },
            );
        });
    }

    async function serveCalls(): Promise<void> {
        const base = core._keyloom_hid_calls() >> 2;
        for (;;) {
            const now = takeCalls(core.HEAP32, base, call);
            const wait = Atomics.waitAsync(core.HEAP32, base + WebhidRing.posted, now);
            if (wait.async) await wait.value;
        }
    }

    bridge.serve('webhid', {
        close: ({ connection }) => close(connection),
    }, {
        devices: async (): Promise<WebhidDevice[]> =>
            [...devices].map(([id, device]) => ({ id, vendorId: device.vendorId, productId: device.productId })),
        open: ({ id, inbox }) => open(id, inbox),
    });
    if (hid) void serveCalls();
    return { refresh, devices: () => [...devices.values()], times: () => ({ ...times }), timeline: () => [...timeline],
        pending: () => pending.size };
}

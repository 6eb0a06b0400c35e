// The page's side of the core's WebHidTransport: the granted devices, their opening and the report
// calls, made on the main thread (WebHID's promises settle only here) and answered into the core's
// waiting thread through Module._keyloom_settle.
'use strict';

function makeWebHid(Module, onDevicesChanged) {
    const hid = navigator.hid;
    const ids = new WeakMap(); // HIDDevice -> number, stable while it stays plugged
    let nextId = 1;
    let devices = new Map(); // number -> HIDDevice, the granted devices attached now
    const connections = new Map(); // number -> {device, inbox, listener}
    let nextConnection = 1;
    const opens = new Map(); // HIDDevice -> how many connections hold it open
    const queues = new Map(); // HIDDevice -> its open or close in progress

    function idOf(device) {
        if (!ids.has(device)) ids.set(device, nextId++);
        return ids.get(device);
    }

    async function refresh() {
        const list = hid ? await hid.getDevices() : [];
        devices = new Map(list.map((device) => [idOf(device), device]));
        onDevicesChanged();
    }

    // Opens and closes of one device follow each other, never overlap.
    function queued(device, step) {
        const next = (queues.get(device) ?? Promise.resolve()).then(step, step);
        queues.set(device, next.catch(() => {}));
        return next;
    }

    function settle(answer, value, bytes) {
        if (bytes) Module.HEAPU8.set(bytes, Module._keyloom_answer_bytes(answer));
        Module._keyloom_settle(answer, value, bytes ? bytes.length : 0);
    }

    function bytesAt(answer, length) {
        const at = Module._keyloom_answer_bytes(answer);
        return Module.HEAPU8.slice(at, at + length);
    }

    if (hid) {
        hid.addEventListener('connect', refresh);
        hid.addEventListener('disconnect', (event) => {
            for (const connection of connections.values()) {
                if (connection.device === event.device) Module._keyloom_hid_gone(connection.inbox);
            }
            refresh();
        });
    }

    // The core's report calls, as CallRing of WebHidTransport.cpp posts them: the count posted, the
    // count taken, then the slots.
    const kCallSlots = 16;
    async function serveCalls(api) {
        const posted = Module._keyloom_hid_calls() >> 2;
        const taken = posted + 1;
        const slots = posted + 2;
        for (;;) {
            const heap = Module.HEAP32;
            const now = Atomics.load(heap, posted);
            for (let next = Atomics.load(heap, taken); next !== now; next = (next + 1) | 0) {
                const at = slots + (next % kCallSlots + kCallSlots) % kCallSlots * 4;
                api.call(heap[at], heap[at + 1], heap[at + 2], heap[at + 3]);
                Atomics.store(heap, taken, (next + 1) | 0);
            }
            const wait = Atomics.waitAsync(heap, posted, now);
            if (wait.async) await wait.value;
        }
    }

    const api = {
        refresh,
        // The attached granted devices, for the Connect button and the tests.
        devices: () => [...devices.values()],

        list(buffer, size) {
            const text = [...devices].map(([id, d]) => `webhid:${id} ${d.vendorId} ${d.productId}`).join('\n');
            Module.stringToUTF8(text, buffer, size);
            return text.length;
        },

        open(id, inbox, answer) {
            const device = devices.get(id);
            if (!device) {
                settle(answer, -1);
                return;
            }
            opens.set(device, (opens.get(device) ?? 0) + 1);
            queued(device, async () => {
                if (!device.opened) await device.open();
            }).then(
                () => {
                    const number = nextConnection++;
                    const listener = (event) => {
                        const data = new Uint8Array(event.data.buffer, event.data.byteOffset, event.data.byteLength);
                        const at = Module._malloc(data.length || 1);
                        Module.HEAPU8.set(data, at);
                        Module._keyloom_hid_input(inbox, event.reportId, at, data.length);
                        Module._free(at);
                    };
                    device.addEventListener('inputreport', listener);
                    connections.set(number, { device, inbox, listener });
                    settle(answer, number);
                },
                // Chromium on Linux lists a device it may not open and then refuses it so.
                (error) => {
                    opens.set(device, opens.get(device) - 1);
                    settle(answer, error && error.name === 'NotAllowedError' ? -2 : -3);
                },
            );
        },

        close(number) {
            const connection = connections.get(number);
            if (!connection) return;
            connections.delete(number);
            const { device, inbox, listener } = connection;
            device.removeEventListener('inputreport', listener);
            Module._keyloom_hid_release(inbox);
            const left = (opens.get(device) ?? 1) - 1;
            opens.set(device, left);
            // The core closes a handle and opens the next at once (the search's, then the stream's);
            // closing and reopening a device that fast now and then leaves Chromium's new connection
            // refusing writes, so the device stays open a little while unused.
            if (left <= 0) setTimeout(() => queued(device, async () => {
                if ((opens.get(device) ?? 0) <= 0 && device.opened) await device.close();
            }), 1500);
        },

        // 0: set a feature report, 1: get one, 2: send an output report. Byte 0 is the report ID.
        call(number, kind, answer, length) {
            const connection = connections.get(number);
            if (!connection) {
                settle(answer, 0);
                return;
            }
            const report = bytesAt(answer, length);
            const device = connection.device;
            const done = kind === 0 ? device.sendFeatureReport(report[0], report.subarray(1))
                : kind === 1 ? device.receiveFeatureReport(report[0])
                : device.sendReport(report[0], report.subarray(1));
            done.then(
                (view) => settle(answer, 1, view ? new Uint8Array(view.buffer, view.byteOffset, view.byteLength) : null),
                () => settle(answer, 0),
            );
        },
    };
    if (hid) serveCalls(api);
    return api;
}

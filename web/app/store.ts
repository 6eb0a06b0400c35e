// What the pages keep in the origin's storage (IndexedDB): definitions handed from the editor's page to
// Keyferry's, the recent ones Keyferry offers to download again, and the file handles the editor opens
// again. Nothing leaves the browser.

const databaseName = 'keyloom';
const stores = ['handoff', 'handles'] as const;
type StoreName = (typeof stores)[number];

function open(): Promise<IDBDatabase> {
    return new Promise((done, failed) => {
        const request = indexedDB.open(databaseName, 1);
        request.onupgradeneeded = () => {
            for (const store of stores)
                if (!request.result.objectStoreNames.contains(store)) request.result.createObjectStore(store);
        };
        request.onsuccess = () => done(request.result);
        request.onerror = () => failed(request.error);
    });
}

function settle<T>(request: IDBRequest<T>): Promise<T> {
    return new Promise((done, failed) => {
        request.onsuccess = () => done(request.result);
        request.onerror = () => failed(request.error);
    });
}

async function withStore<T>(store: StoreName, mode: IDBTransactionMode,
    work: (objects: IDBObjectStore) => IDBRequest<T>): Promise<T> {
    const database = await open();
    try {
        return await settle(work(database.transaction(store, mode).objectStore(store)));
    } finally {
        database.close();
    }
}

export const get = <T>(store: StoreName, key: string) =>
    withStore(store, 'readonly', (objects) => objects.get(key) as IDBRequest<T | undefined>);
export const put = (store: StoreName, key: string, value: unknown) =>
    withStore(store, 'readwrite', (objects) => objects.put(value, key));
export const remove = (store: StoreName, key: string) =>
    withStore(store, 'readwrite', (objects) => objects.delete(key));

// A definition the editor hands to Keyferry's page: its name and bytes, and when.
export interface HandedOver {
    name: string;
    bytes: Uint8Array;
    time: number;
}
// How many recent definitions Keyferry's page offers to download again.
const recentCount = 8;

// Keeps the definition under a new key for Keyferry's page, and among the recent ones.
export async function handOver(name: string, bytes: Uint8Array): Promise<string> {
    const key = `${Date.now()}-${Math.random().toString(36).slice(2, 8)}`;
    await put('handoff', key, { name, bytes, time: Date.now() } satisfies HandedOver);
    const recent = ((await get<string[]>('handoff', 'recent')) ?? []).filter((other) => other !== key);
    recent.unshift(key);
    for (const old of recent.splice(recentCount)) await remove('handoff', old);
    await put('handoff', 'recent', recent);
    return key;
}

export async function handedOver(key: string): Promise<HandedOver | undefined> {
    return key === 'recent' ? undefined : get<HandedOver>('handoff', key);
}

// The recent definitions, the newest first, with the key each is kept under.
export async function recentHandovers(): Promise<(HandedOver & { key: string })[]> {
    const recent = (await get<string[]>('handoff', 'recent')) ?? [];
    const found: (HandedOver & { key: string })[] = [];
    for (const key of recent) {
        const kept = await get<HandedOver>('handoff', key);
        // The same file handed over again is listed once, at its latest.
        if (kept && !found.some((other) => other.name === kept.name)) found.push({ ...kept, key });
    }
    return found;
}

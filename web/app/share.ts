// A definition in a link: the .ckd, compressed (deflate-raw) and base64url-encoded, in the address's
// fragment ("#ckd=..."), which the browser never sends to a server. The limits and the fragment's key
// are the core's (editor/main/SharedLink.h).

export interface LinkLimits {
    key: string;
    // The longest fragment the page makes.
    linkLimit: number;
    // The most bytes a link may unpack to.
    unpackLimit: number;
}

async function pipe(bytes: Uint8Array, stream: CompressionStream | DecompressionStream, limit: number): Promise<Uint8Array | null> {
    const writer = stream.writable.getWriter();
    // A write or close that fails (damaged data) also fails the reader below.
    writer.write(bytes as BufferSource).catch(() => {});
    writer.close().catch(() => {});
    const reader = stream.readable.getReader();
    const parts: Uint8Array[] = [];
    let size = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        size += value.byteLength;
        if (size > limit) {
            await reader.cancel().catch(() => {});
            return null;
        }
        parts.push(value);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
        whole.set(part, at);
        at += part.byteLength;
    }
    return whole;
}

export function toBase64Url(bytes: Uint8Array): string {
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// Nothing for text that is not base64url.
export function fromBase64Url(text: string): Uint8Array | null {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) return null;
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '='.repeat((4 - (text.length % 4)) % 4));
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
    return bytes;
}

// The fragment that holds the definition ("ckd=..." without the "#"); nothing when it is too long.
export async function encodeDefinition(definition: Uint8Array, limits: LinkLimits): Promise<string | null> {
    const packed = await pipe(definition, new CompressionStream('deflate-raw'), Number.MAX_SAFE_INTEGER);
    if (!packed) return null;
    const fragment = `${limits.key}=${toBase64Url(packed)}`;
    return fragment.length <= limits.linkLimit ? fragment : null;
}

export type Decoded = { kind: 'none' } | { kind: 'damaged' } | { kind: 'definition'; bytes: Uint8Array };

// What an address's fragment holds: no definition (another fragment or none), a damaged one (cut short,
// changed, or unpacking past the limit), or the definition's bytes. Never throws.
export async function decodeFragment(fragment: string, limits: LinkLimits): Promise<Decoded> {
    const text = fragment.startsWith('#') ? fragment.slice(1) : fragment;
    const prefix = `${limits.key}=`;
    if (!text.startsWith(prefix)) return { kind: 'none' };
    try {
        const encoded = text.slice(prefix.length);
        // Anything that unpacks to the limit packs to well under it.
        if (encoded.length === 0 || encoded.length > limits.unpackLimit) return { kind: 'damaged' };
        const packed = fromBase64Url(encoded);
        if (!packed) return { kind: 'damaged' };
        const bytes = await pipe(packed, new DecompressionStream('deflate-raw'), limits.unpackLimit);
        if (!bytes || bytes.length === 0) return { kind: 'damaged' };
        return { kind: 'definition', bytes };
    } catch {
        return { kind: 'damaged' };
    }
}

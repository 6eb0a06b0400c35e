// The editor page's figures in headless Chromium: navigation to a usable editor (a first visit, a visit
// again from the browser's own cache with the site's worker bypassed, and one served by the worker from
// the site it keeps), and the time from a click (a keypad key picked, a code entered
// from the on-screen keyboard) to the next frame painted after the page showed its effect, split into
// the page's side, the core's (from the command sent to the event that shows its effect) and the frame.
//   node editor-bench.mjs SITE PORT RUNS CLICKS
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
// The browser tests' puppeteer-core, from web/package-lock.json.
import puppeteer from '../../web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import { serve } from '../../web/serve.mjs';

const [site, port, runs = '5', clicks = '40'] = process.argv.slice(2);
const address = `http://127.0.0.1:${port}/editor.html`;
const server = await serve(site, Number(port), { isolated: true });
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * 0.95))];
const launch = (profile) => puppeteer.launch({ executablePath: process.env.KEYLOOM_CHROMIUM ?? '/usr/lib/chromium/chromium',
    headless: true, userDataDir: profile, args: ['--no-sandbox', '--disable-gpu', '--no-first-run'] });

// From navigation to the page's controls working: the module loaded, the window built from the core's
// tables, the core started.
const sessions = new WeakMap();
async function navigate(page, { bypassWorker = false } = {}) {
    if (!sessions.has(page)) {
        sessions.set(page, await page.createCDPSession());
        await sessions.get(page).send('Network.enable');
    }
    await sessions.get(page).send('Network.setBypassServiceWorker', { bypass: bypassWorker });
    // When the core's module is ready: its factory's promise, wrapped as keyloom.js defines it.
    await page.evaluateOnNewDocument(() => {
        let factory;
        Object.defineProperty(window, 'KeyloomCore', {
            configurable: true,
            get: () => factory && ((module) => factory(module).then((core) => {
                window.coreReadyAt = performance.now();
                return core;
            })),
            set: (value) => { factory = value; },
        });
    });
    const started = Date.now();
    await page.goto(address);
    await page.waitForFunction(() => window.editorPage?.ready, { timeout: 60000, polling: 5 });
    const wall = Date.now() - started;
    const timing = await page.evaluate(() => {
        const navigation = performance.getEntriesByType('navigation')[0];
        const resource = (name) => performance.getEntriesByType('resource').find((entry) => entry.name.endsWith(name));
        const wasm = resource('keyloom.wasm');
        return { domContentLoaded: navigation.domContentLoadedEventEnd, wasmFetched: wasm ? wasm.responseEnd : 0,
            coreReady: window.coreReadyAt ?? 0, ready: performance.now(),
            fromWorker: !!navigator.serviceWorker.controller && !!wasm && wasm.workerStart > 0 };
    });
    return { wall, ...timing };
}
// The site kept by its worker, which then serves every navigation.
const kept = (page) => page.waitForFunction(() => navigator.serviceWorker.controller && window.keyloomSite?.version, { timeout: 60000 });

const first = [];
const again = [];
const worker = [];
for (let run = 0; run < Number(runs); ++run) {
    const profile = mkdtempSync(join(tmpdir(), 'keyloom-bench-'));
    const browser = await launch(profile);
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1366, height: 768 });
        first.push(await navigate(page));
        await kept(page);
        again.push(await navigate(page, { bypassWorker: true }));
        const served = await navigate(page);
        if (!served.fromWorker) throw new Error('the second visit was not served by the site\'s worker');
        worker.push(served);
    } finally {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

// Clicks to the next painted frame, with the time the core took between them.
const profile = mkdtempSync(join(tmpdir(), 'keyloom-bench-'));
const browser = await launch(profile);
const frames = { key: [], code: [] };
try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1366, height: 768 });
    await navigate(page);
    await page.click('#btn48Keys');
    await page.evaluate(() => {
        // What the core's events took: the first event after each command, stamped as it arrives.
        const core = window.editorPage.core();
        const fromCore = core.fromCore;
        window.benchmark = { arrived: 0 };
        core.fromCore = (json) => {
            if (!window.benchmark.arrived) window.benchmark.arrived = performance.now();
            fromCore(json);
        };
        window.measureClick = (selector, done) => new Promise((finish) => {
            const target = document.querySelector(selector);
            let clicked = 0;
            target.addEventListener('click', (event) => { clicked = event.timeStamp; }, { once: true, capture: true });
            window.benchmark.arrived = 0;
            const observer = new MutationObserver(() => {
                if (!done()) return;
                observer.disconnect();
                const shown = performance.now();
                requestAnimationFrame(() => setTimeout(() => finish({
                    total: performance.now() - clicked, core: window.benchmark.arrived - clicked, shown: shown - clicked,
                }), 0));
            });
            observer.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
            target.click();
        });
    });
    for (let i = 0; i < Number(clicks); ++i) {
        const button = 1 + (i % 48);
        // A key picked: pressed, and the grid's header names the key it shows.
        frames.key.push(await page.evaluate((number) => window.measureClick(`#Key${number}`, () => {
            const key = document.querySelector(`#Key${number}`);
            const shown = key.querySelector('.number').textContent;
            return key.getAttribute('aria-pressed') === 'true' &&
                document.querySelector('#lblMacroHeaderLvl1').textContent.includes(`Key ${shown},`);
        }), button === 1 ? 2 : button));
        // A code entered: the next cell of the grid shows it.
        const cells = await page.$$eval('#StringGrid1 .cell', (all) => all.filter((cell) => cell.textContent).length);
        if (cells > 100) await page.click('#btnEraseAllL1');
        frames.code.push(await page.evaluate((count) => window.measureClick('#keyA',
            () => [...document.querySelectorAll('#StringGrid1 .cell')].filter((cell) => cell.textContent).length > count), cells));
        await page.waitForFunction(() => !window.editorPage.isBusy());
    }
} finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    server.close();
}

const ms = (value) => `${value.toFixed(1)} ms`;
const line = (what, values, pick = (v) => v) => {
    const picked = values.map(pick);
    console.log(`${what.padEnd(58)} median ${ms(median(picked)).padStart(9)}   p95 ${ms(p95(picked)).padStart(9)}`);
};
console.log(`runs: ${runs} navigations of each kind, ${clicks} clicks of each kind`);
line('navigation to a usable editor, first visit', first, (r) => r.wall);
line('  of it: the HTML parsed and the scripts run', first, (r) => r.domContentLoaded);
line('  of it: keyloom.wasm fetched', first, (r) => r.wasmFetched);
line('  of it: the core compiled and its threads started', first, (r) => r.coreReady);
line('  the window built from the core and the core started, after', first, (r) => r.ready - r.coreReady);
line('navigation to a usable editor, from the browser cache', again, (r) => r.wall);
line('navigation to a usable editor, from the worker\'s cache', worker, (r) => r.wall);
line('  of it: the HTML parsed and the scripts run', worker, (r) => r.domContentLoaded);
line('  of it: keyloom.wasm fetched', worker, (r) => r.wasmFetched);
line('  of it: the core compiled and its threads started', worker, (r) => r.coreReady);
line('  the window built from the core and the core started, after', worker, (r) => r.ready - r.coreReady);
line('a keypad key picked to the next painted frame', frames.key, (r) => r.total);
line('  of it: the core (command to its first event)', frames.key, (r) => r.core);
line('  of it: shown in the page', frames.key, (r) => r.shown);
line('a code entered (keyboard A) to the next painted frame', frames.code, (r) => r.total);
line('  of it: the core (command to its first event)', frames.code, (r) => r.core);
line('  of it: shown in the page', frames.code, (r) => r.shown);

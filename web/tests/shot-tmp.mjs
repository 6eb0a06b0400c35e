import puppeteer from 'puppeteer-core';
import { mkdtempSync, readFileSync } from 'node:fs';
import http from 'node:http';
import { extname, join } from 'node:path';
const [site, port] = process.argv.slice(2);
// The same headers as serve.mjs, on the machine's own address: an insecure origin.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css', '.svg': 'image/svg+xml' };
const server = http.createServer((req, res) => {
  const path = join(site, req.url === '/' ? 'index.html' : req.url.split('?')[0]);
  try { const body = readFileSync(path); res.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' }); res.end(body); }
  catch { res.writeHead(404); res.end(); }
}).listen(Number(port), '192.0.2.2');
const browser = await puppeteer.launch({ executablePath: '/usr/lib/chromium/chromium', headless: true,
  userDataDir: mkdtempSync('/tmp/kc-'), args: ['--no-sandbox', '--disable-gpu'] });
const page = await browser.newPage();
page.on('console', (m) => console.log('console:', m.text()));
page.on('pageerror', (e) => console.log('pageerror:', String(e)));
await page.setViewport({ width: 1366, height: 768 });
for (const name of ['keyferry', 'scanscope']) {
  await page.goto(`http://192.0.2.2:${port}/${name}.html`);
  await new Promise((r) => setTimeout(r, 3000));
  console.log(name, 'secure:', await page.evaluate(() => window.isSecureContext), 'notice:', await page.evaluate(() => document.querySelector('#notice')?.textContent));
  await page.screenshot({ path: `/tmp/shots/insecure-${name}.png` });
}
await browser.close(); server.close();

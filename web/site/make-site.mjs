// Makes the browser edition's folder one app, once its pages and cores are in it: the programs' icons
// as PNG in the sizes browsers ask for, the manual and the examples, the web app manifest, the start
// page, what some hosts read (_headers, .nojekyll), and last the service worker (worker.ts) with the
// list of every other file and the version: the project's and a hash of the files and of the worker, so
// that any change is a new version.
//   node make-site.mjs SOURCE_DIR SITE_DIR VERSION
// Writes a file only when it changed.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { build } from 'esbuild';

const [source, site, projectVersion] = process.argv.slice(2);
if (!source || !site || !projectVersion) {
    console.error('usage: node make-site.mjs SOURCE_DIR SITE_DIR VERSION');
    process.exit(2);
}
const here = join(source, 'web/site');
const table = JSON.parse(readFileSync(join(here, 'site.json'), 'utf8'));
const served = JSON.parse(readFileSync(join(here, 'headers.json'), 'utf8'));

function put(path, bytes) {
    const data = typeof bytes === 'string' ? Buffer.from(bytes) : bytes;
    if (existsSync(path) && readFileSync(path).equals(data)) return;
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, data);
}
const escape = (text) => String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// A desktop entry's keys (packaging/desktop), the fields the web app shares with the menus.
function desktopEntry(name) {
    const entry = {};
    for (const line of readFileSync(join(source, 'packaging/desktop', `${name}.desktop`), 'utf8').split('\n')) {
        const match = /^([A-Za-z]+)=(.*)$/.exec(line);
        if (match && !(match[1] in entry)) entry[match[1]] = match[2];
    }
    return { ...entry, MimeType: (entry.MimeType ?? '').split(';').filter(Boolean) };
}
// The file types' names (packaging/mime): their extensions, and the site's where the desktop has none.
function extensionsOf(type) {
    const xml = readFileSync(join(source, 'packaging/mime/keyloom.xml'), 'utf8');
    const block = new RegExp(`<mime-type type="${type}">([\\s\\S]*?)</mime-type>`).exec(xml)?.[1] ?? '';
    const globs = [...block.matchAll(/<glob pattern="\*(\.[^"]+)"/g)].map((m) => m[1]);
    return [...globs, ...(table.extensions[type] ?? [])];
}

const programs = table.programs.filter((program) => existsSync(join(site, program.page))).map((program) => {
    const entry = desktopEntry(program.desktop);
    const accept = Object.fromEntries(entry.MimeType.map((type) => [type, extensionsOf(type)])
        .filter(([, extensions]) => extensions.length));
    return { page: program.page, name: entry.Name, generic: entry.GenericName, comment: entry.Comment, icon: entry.Icon, accept };
});

// Icons: the SVG, and PNG renderings of it (rsvg-convert, pngquant), made again only when the SVG is newer.
function icon(name, size, maskable = false) {
    const svg = join(source, 'packaging/icons', `${name}.svg`);
    const file = `icons/${name}${maskable ? '-maskable' : ''}-${size}.png`;
    const out = join(site, file);
    if (!existsSync(out) || statSync(out).mtimeMs < statSync(svg).mtimeMs) {
        mkdirSync(dirname(out), { recursive: true });
        // A maskable icon's picture keeps inside the circle that every mask leaves (80 %).
        const inner = Math.round(size * 0.7);
        const placed = maskable ? ['--page-width', `${size}`, '--page-height', `${size}`, '--left', `${(size - inner) / 2}`,
            '--top', `${(size - inner) / 2}`, '--background-color', table.themeColor] : [];
        execFileSync('rsvg-convert', ['-w', `${maskable ? inner : size}`, '-h', `${maskable ? inner : size}`, ...placed,
            '-o', out, svg]);
        // A palette of the icon's own colours: a third of the bytes, every visitor fetches them.
        try {
            execFileSync('pngquant', ['--quality', '70-95', '--speed', '1', '--strip', '--force', '--output', out, out]);
        } catch (error) {
            // 98, 99: no smaller file of that quality, the full one stays.
            if (![98, 99].includes(error.status)) throw error;
        }
    }
    return { src: file, sizes: `${size}x${size}`, type: 'image/png', purpose: maskable ? 'maskable' : 'any' };
}
const svgIcon = (name) => {
    put(join(site, `icons/${name}.svg`), readFileSync(join(source, 'packaging/icons', `${name}.svg`)));
    return { src: `icons/${name}.svg`, sizes: 'any', type: 'image/svg+xml', purpose: 'any' };
};

// The manual and the examples, where the desktop programs have them.
function copyTree(from, to) {
    if (statSync(from).isDirectory()) {
        for (const name of readdirSync(from)) copyTree(join(from, name), join(to, name));
    } else {
        put(to, readFileSync(from));
    }
}
for (const name of table.resources) copyTree(join(source, 'resources', name), join(site, name));

const manifest = {
    name: table.name,
    short_name: table.name,
    description: table.description,
    lang: 'en',
    start_url: './',
    scope: './',
    display: 'standalone',
    theme_color: table.themeColor,
    background_color: table.backgroundColor,
    icons: [...table.iconSizes.map((size) => icon(table.appIcon, size)), svgIcon(table.appIcon),
        ...table.maskableSizes.map((size) => icon(table.appIcon, size, true))],
    shortcuts: programs.map((program) => ({
        name: program.name,
        description: program.comment,
        url: program.page,
        icons: [...table.shortcutIconSizes.map((size) => icon(program.icon, size)), svgIcon(program.icon)],
    })),
    // Opening one of the programs' files from the system starts the installed app's page on it.
    file_handlers: programs.filter((program) => Object.keys(program.accept).length).map((program) => ({
        action: program.page,
        accept: program.accept,
    })),
};
put(join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);

// The start page: the programs, the manual, the examples.
const filesIn = (folder) => (existsSync(join(site, folder)) ? readdirSync(join(site, folder)).sort() : []);
const fileTypes = [...new Set(programs.flatMap((program) => Object.values(program.accept).flat()))];
const programItems = programs.map((program) =>
    `    <li><a href="${escape(program.page)}"><img src="icons/${escape(program.icon)}.svg" alt="">` +
    `<span><span class="name">${escape(program.name)}</span> <span class="generic">${escape(program.generic)}</span>` +
    `<span class="comment">${escape(program.comment)}</span></span></a></li>`);
const exampleItems = filesIn('Examples/Macro_Files').map((name) =>
    `      <li><a href="Examples/Macro_Files/${escape(name)}" download>${escape(name)}</a>` +
    `${table.examples[name] ? `: ${escape(table.examples[name])}` : ''}</li>`);
const labelSets = new Map();
for (const name of filesIn('Examples/Keycap_Labels')) {
    const stem = name.replace(/\.[^.]+$/, '');
    labelSets.set(stem, [...(labelSets.get(stem) ?? []), name]);
}
const labelItems = [...labelSets].map(([stem, names]) => `      <li>${escape(stem.replace(/_/g, ' '))}: ` +
    names.map((name) => `<a href="Examples/Keycap_Labels/${escape(name)}" download>${escape(name.slice(stem.length + 1))}</a>`)
        .join(', ') + '</li>');
const fields = { name: table.name, description: table.description, themeColor: table.themeColor, appIcon: table.appIcon,
    version: projectVersion, fileTypes: fileTypes.length > 1 ? `${fileTypes.slice(0, -1).join(', ')} and ${fileTypes.at(-1)}` : fileTypes.join('') };
const start = readFileSync(join(here, 'index.html'), 'utf8')
    .replace(/\{\{(\w+)\}\}/g, (_, key) => {
        if (!(key in fields)) throw new Error(`index.html: no field ${key}`);
        return escape(fields[key]);
    })
    .replace('<!--programs-->', programItems.join('\n'))
    .replace('<!--examples-->', exampleItems.join('\n'))
    .replace('<!--labels-->', labelItems.join('\n'));
put(join(site, 'index.html'), start);

// For the hosts that read it (Netlify, Cloudflare Pages and others): the headers, sent with every file.
// GitHub Pages serves the folder as it is, without Jekyll.
const forHosts = ['_headers', '.nojekyll'];
put(join(site, '_headers'), `/*\n${Object.entries({ ...served.isolation, ...served.always })
    .map(([name, value]) => `  ${name}: ${value}\n`).join('')}`);
put(join(site, '.nojekyll'), '');

// Last, the worker: the files it keeps with their hashes, and the version they and the worker's own code make.
const kept = [];
(function walk(folder) {
    for (const name of readdirSync(folder).sort()) {
        const path = join(folder, name);
        if (statSync(path).isDirectory()) walk(path);
        else kept.push(relative(site, path));
    }
})(site);
const files = kept.filter((path) => path !== 'sw.js' && !forHosts.includes(path) && !table.notKept.includes(path)).sort().map((path) => ({
    path, sha256: createHash('sha256').update(readFileSync(join(site, path))).digest('hex'),
}));
const code = (await build({
    entryPoints: [join(here, 'worker.ts')],
    bundle: true,
    format: 'iife',
    target: 'es2022',
    minify: true,
    write: false,
    logLevel: 'warning',
})).outputFiles[0].text;
const sum = createHash('sha256').update(files.map((file) => `${file.path} ${file.sha256}\n`).join('')).update(code).digest('hex');
const version = `${projectVersion}+${sum.slice(0, 10)}`;
put(join(site, 'sw.js'), `const SITE=${JSON.stringify({ name: table.name, version, files })};\n${code}`);
console.log(`${table.name} ${version}: ${files.length} files`);

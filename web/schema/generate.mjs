// Writes both sides of the traffic between the core and the pages from pages.json:
//   web/schema/Shared.h, and PAGE.h for each page, with their .cpp: the C++ types, payloads and their
//                  JSON, for the bridge (web/bridge)
//   schema.ts      the same names and types for the pages, and what the pages check at run time
//   node generate.mjs SCHEMA OUT_DIR
// Types: int, bool, string, T[] and the schema's own: an enum of names (a list, or names mapped to the
// enumerators of the core's `cpp` enum), numbers (constants that travel as numbers) or a struct.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [schemaPath, outDir] = process.argv.slice(2);
if (!schemaPath || !outDir) {
    console.error('usage: node generate.mjs SCHEMA OUT_DIR');
    process.exit(2);
}
const schema = JSON.parse(readFileSync(schemaPath, 'utf8'));
const fail = (what) => {
    console.error(`${schemaPath}: ${what}`);
    process.exit(1);
};

const pascal = (name) => name[0].toUpperCase() + name.slice(1);
const constant = (name) => 'k' + pascal(name);

// Every named type, by the scope it is declared in ('' for the shared ones).
const scopes = { '': schema.types ?? {} };
for (const [page, body] of Object.entries(schema.pages)) scopes[page] = body.types ?? {};

function findType(name, page) {
    if (scopes[page]?.[name]) return { scope: page, name, type: scopes[page][name] };
    if (scopes[''][name]) return { scope: '', name, type: scopes[''][name] };
    return null;
}
function kindOf(type) {
    if (type.enum) return 'enum';
    if (type.numbers) return 'numbers';
    if (type.struct) return 'struct';
    return fail(`a type needs enum, numbers or struct: ${JSON.stringify(type)}`);
}
function enumNames(type) {
    return Array.isArray(type.enum) ? type.enum : Object.keys(type.enum);
}
// The C++ enumerator of a name: the core's own where the enum maps names to it.
function enumerator(type, name) {
    return Array.isArray(type.enum) ? pascal(name) : type.enum[name];
}

// A field type as C++ and TypeScript spell it, checked against the declared types.
function fieldType(text, page, where) {
    if (text.endsWith('[]')) {
        const item = fieldType(text.slice(0, -2), page, where);
        return { cpp: `std::vector<${item.cpp}>`, ts: `${item.ts}[]`, array: item };
    }
    const primitive = { int: ['int', 'number'], bool: ['bool', 'boolean'], string: ['std::string', 'string'] }[text];
    if (primitive) return { cpp: primitive[0], ts: primitive[1], primitive: text };
    const found = findType(text, page);
    if (!found) fail(`${where}: no type ${text}`);
    if (kindOf(found.type) === 'numbers') fail(`${where}: ${text} holds numbers, not a field type`);
    const cppScope = found.scope ? `${found.scope}::` : '';
    return { cpp: `${cppScope}${found.name}`, ts: tsName(found.scope, found.name), named: found };
}
function tsName(scope, name) {
    return scope ? pascal(scope) + name : name;
}

const cppZero = (field) => (field.primitive === 'int' ? ' = 0' : field.primitive === 'bool' ? ' = false' : field.named && kindOf(field.named.type) === 'enum' ? '{}' : '');

// --- C++ ---------------------------------------------------------------------------------------------

function cppFields(fields, page, where) {
    return Object.entries(fields)
        .filter(([name]) => name !== 'returns')
        .map(([name, text]) => ({ name, type: fieldType(text, page, `${where}.${name}`) }));
}

function cppType(scope, name, type) {
    const lines = [];
    switch (kindOf(type)) {
    case 'enum':
        if (type.cpp) {
            lines.push(`using ${name} = ${type.cpp};`);
        } else {
            lines.push(`enum class ${name} { ${enumNames(type).map((n) => enumerator(type, n)).join(', ')} };`);
        }
        lines.push(`std::string_view NameOf(${name} value);`,
            `inline void Write(json::Writer& writer, ${name} value) { writer.String(NameOf(value)); }`,
            `bool Read(const json::Value& value, ${name}& out);`);
        break;
    case 'numbers':
        lines.push(`struct ${name} {`,
            ...Object.entries(type.numbers).map(([n, v]) => `    static constexpr int ${constant(n)} = ${v};`), '};');
        break;
    case 'struct': {
        const fields = cppFields(type.struct, scope, name);
        lines.push(`struct ${name} {`, ...fields.map((f) => `    ${f.type.cpp} ${f.name}${cppZero(f.type)};`), '};',
            `void Write(json::Writer& writer, const ${name}& value);`,
            `bool Read(const json::Value& value, ${name}& out);`);
        break;
    }
    }
    return lines;
}

function cppTypeBodies(name, type, scope) {
    const lines = [];
    if (kindOf(type) === 'enum') {
        const names = enumNames(type);
        lines.push(`std::string_view NameOf(${name} value) {`, '    switch (value) {',
            ...names.map((n) => `    case ${name}::${enumerator(type, n)}:\n        return "${n}";`),
            '    }', '    return {};', '}',
            `bool Read(const json::Value& value, ${name}& out) {`,
            '    if (value.kind != json::Value::Kind::String) return false;',
            ...names.map((n) => `    if (value.text == "${n}") return out = ${name}::${enumerator(type, n)}, true;`),
            '    return false;', '}');
    } else if (kindOf(type) === 'struct') {
        const fields = cppFields(type.struct, scope, name);
        lines.push(...structWriter(name, fields), ...structReader(name, fields));
    }
    return lines;
}

// The C++ scope of a named type, for calls that must not depend on where they are made.
const qualified = (named) => `::keyloom::web::schema${named.scope ? `::${named.scope}` : ''}`;
let depth = 0;
// Statements that write expr of a field type.
function writeCode(type, expr) {
    if (type.primitive) return `json::Write(writer, ${expr});`;
    if (type.array) {
        const item = `item${++depth}`;
        const body = writeCode(type.array, item);
        --depth;
        return `writer.BeginArray();\n    for (const auto& ${item} : ${expr}) {\n        ${body}\n    }\n    writer.EndArray();`;
    }
    if (kindOf(type.named.type) === 'enum') return `writer.String(${qualified(type.named)}::NameOf(${expr}));`;
    return `${qualified(type.named)}::Write(writer, ${expr});`;
}
// Statements that read value into out, returning false from the function when they cannot.
function readCode(type, value, out) {
    if (type.primitive) return `if (!json::Read(${value}, ${out})) return false;`;
    if (type.array) {
        const item = `item${++depth}`;
        // std::vector<bool> hands out no bool& to read into.
        const body = type.array.primitive === 'bool'
            ? `bool flag = false;\n        if (!json::Read(${item}, flag)) return false;\n        ${out}.back() = flag;`
            : readCode(type.array, item, `${out}.back()`);
        --depth;
        return `if (${value}.kind != json::Value::Kind::Array) return false;\n    ${out}.clear();\n` +
            `    for (const json::Value& ${item} : ${value}.items) {\n        ${out}.emplace_back();\n        ${body}\n    }`;
    }
    return `if (!${qualified(type.named)}::Read(${value}, ${out})) return false;`;
}

function structWriter(name, fields, envelope) {
    return [`void Write(json::Writer& writer, const ${name}& value) {`,
        ...(fields.length || !envelope ? [] : ['    (void)value;']),
        '    writer.BeginObject();',
        ...fields.map((f) => `    writer.Key("${f.name}");\n    ${writeCode(f.type, `value.${f.name}`)}`),
        '    writer.EndObject();', '}'];
}
function structReader(name, fields) {
    return [`bool Read(const json::Value& value, ${name}& out) {`,
        '    if (value.kind != json::Value::Kind::Object) return false;',
        ...fields.map((f) => `    if (const json::Value* member = value.Find("${f.name}"); !member) {\n        return false;\n    } else {\n` +
            `        ${readCode(f.type, '(*member)', `out.${f.name}`).replace(/\n/g, '\n    ')}\n    }`),
        ...(fields.length ? [] : ['    (void)out;']),
        '    return true;', '}'];
}

const banner = '// Generated by web/schema/generate.mjs from web/schema/pages.json: edit those, not this.';
// One header and source for the shared types, and one for each page: a page's bridge includes its own.
const files = {};
function open(file, scopeTypes, extraIncludes) {
    const includeSet = new Set();
    for (const type of Object.values(scopeTypes)) if (type.include) includeSet.add(type.include);
    const header = [banner, '#pragma once', '', ...extraIncludes.map((i) => `#include "${i}"`), '',
        ...[...includeSet].sort().map((i) => `#include "${i}"`), ...(includeSet.size ? [''] : []),
        '#include <optional>', '#include <string>', '#include <string_view>', '#include <variant>', '#include <vector>', '',
        'namespace keyloom::web::schema {', ''];
    const source = [banner, `#include "web/schema/${file}.h"`, '', 'namespace keyloom::web::schema {', ''];
    files[file] = { header, source };
    return files[file];
}
{
    const { header, source } = open('Shared', scopes[''], ['web/bridge/Json.h']);
    header.push('// An answer of a question that carries none.', 'struct Acknowledged {};',
        'inline void Write(json::Writer& writer, const Acknowledged&) { writer.BeginObject(); writer.EndObject(); }',
        'inline bool Read(const json::Value&, Acknowledged&) { return true; }', '');
    for (const [name, type] of Object.entries(scopes[''])) {
        header.push(...cppType('', name, type), '');
        source.push(...cppTypeBodies(name, type, ''), '');
    }
}
for (const [page, body] of Object.entries(schema.pages)) {
    const { header, source } = open(pascal(page), body.types ?? {}, ['web/schema/Shared.h']);
    header.push(`namespace ${page} {`, `inline constexpr std::string_view kPage = "${page}";`, '');
    source.push(`namespace ${page} {`, '');
    for (const [name, type] of Object.entries(body.types ?? {})) {
        header.push(...cppType(page, name, type), '');
        source.push(...cppTypeBodies(name, type, page), '');
    }
    // Events: a struct each, written with its name.
    for (const [name, fields] of Object.entries(body.events ?? {})) {
        const struct = `${pascal(name)}Event`;
        const list = cppFields(fields, page, `${page}.events.${name}`);
        header.push(`struct ${struct} {`, `    static constexpr std::string_view kPage = "${page}", kName = "${name}";`,
            ...list.map((f) => `    ${f.type.cpp} ${f.name}${cppZero(f.type)};`), '};',
            `void Write(json::Writer& writer, const ${struct}& value);`, '');
        source.push(...structWriter(struct, list, true), '');
    }
    // Commands: a struct each, and the variant the bridge visits.
    const commands = Object.entries(body.commands ?? {});
    for (const [name, fields] of commands) {
        const struct = `${pascal(name)}Command`;
        const list = cppFields(fields, page, `${page}.commands.${name}`);
        const returns = fields.returns ? fieldType(fields.returns, page, `${page}.commands.${name}.returns`) : null;
        header.push(`struct ${struct} {`, `    static constexpr std::string_view kPage = "${page}", kName = "${name}";`,
            ...(returns ? [`    using Result = ${returns.cpp};`] : []),
            ...list.map((f) => `    ${f.type.cpp} ${f.name}${cppZero(f.type)};`), '};',
            `bool Read(const json::Value& value, ${struct}& out);`, '');
        source.push(...structReader(struct, list), '');
    }
    if (commands.length) {
        header.push(`using Command = std::variant<${commands.map(([n]) => `${pascal(n)}Command`).join(', ')}>;`,
            '// Nothing for a command this page does not have, or a payload of other types.',
            'std::optional<Command> ReadCommand(std::string_view name, const json::Value& payload);', '');
        source.push('std::optional<Command> ReadCommand(std::string_view name, const json::Value& payload) {',
            ...commands.map(([n]) => `    if (name == "${n}") {\n        ${pascal(n)}Command command;\n` +
                `        if (Read(payload, command)) return command;\n        return std::nullopt;\n    }`),
            '    return std::nullopt;', '}', '');
    }
    // Questions: what is asked, the type of the answer, the time limit and what a cancel answers.
    for (const [name, question] of Object.entries(body.questions ?? {})) {
        const struct = `${pascal(name)}Question`;
        const where = `${page}.questions.${name}`;
        const list = cppFields(question.ask ?? {}, page, where);
        const answer = question.answer === 'none' ? { cpp: 'Acknowledged' } : fieldType(question.answer, page, `${where}.answer`);
        if (question.answer !== 'none' && question.onCancel === undefined) fail(`${where}: a question with an answer needs onCancel`);
        const onCancel = JSON.stringify(JSON.stringify(question.onCancel ?? {}));
        header.push(`struct ${struct} {`, `    static constexpr std::string_view kPage = "${page}", kName = "${name}";`,
            `    static constexpr int kLimitMs = ${question.limitMs ?? 0};`, `    using Answer = ${answer.cpp};`,
            `    static constexpr std::string_view kOnCancel = ${onCancel};`,
            '    static bool ReadAnswer(const json::Value& value, Answer& out);',
            ...list.map((f) => `    ${f.type.cpp} ${f.name}${cppZero(f.type)};`), '};',
            `void Write(json::Writer& writer, const ${struct}& value);`, '');
        source.push(...structWriter(struct, list, true), '',
            `bool ${struct}::ReadAnswer(const json::Value& value, Answer& out) {`,
            ...(question.answer === 'none' ? ['    (void)value;', '    (void)out;']
                : [`    ${readCode(answer, 'value', 'out')}`]),
            '    return true;', '}', '');
    }
    header.push(`} // namespace ${page}`, '');
    source.push(`} // namespace ${page}`, '');
}
for (const file of Object.values(files)) {
    file.header.push('} // namespace keyloom::web::schema', '');
    file.source.push('} // namespace keyloom::web::schema', '');
}

// --- TypeScript --------------------------------------------------------------------------------------
const ts = ['// Generated by web/schema/generate.mjs from web/schema/pages.json: edit those, not this.', ''];
function tsTypes(scope, types) {
    for (const [name, type] of Object.entries(types)) {
        const full = tsName(scope, name);
        switch (kindOf(type)) {
        case 'enum':
            ts.push(`export type ${full} = ${enumNames(type).map((n) => `'${n}'`).join(' | ')};`,
                `export const ${full}Names: readonly ${full}[] = [${enumNames(type).map((n) => `'${n}'`).join(', ')}];`);
            break;
        case 'numbers':
            ts.push(`export const ${full} = {`, ...Object.entries(type.numbers).map(([n, v]) => `    ${n}: ${v},`), '} as const;');
            break;
        case 'struct':
            ts.push(`export interface ${full} {`,
                ...Object.entries(type.struct).map(([n, t]) => `    ${n}: ${fieldType(t, scope, `${full}.${n}`).ts};`), '}');
            break;
        }
    }
}
const tsFields = (fields, page, where) => `{ ${Object.entries(fields).filter(([n]) => n !== 'returns')
    .map(([n, t]) => `${n}: ${fieldType(t, page, `${where}.${n}`).ts}; `).join('')}}`;
tsTypes('', scopes['']);
const protocols = [];
const runtime = [];
for (const [page, body] of Object.entries(schema.pages)) {
    tsTypes(page, body.types ?? {});
    const P = pascal(page);
    ts.push(`export interface ${P}Events {`,
        ...Object.entries(body.events ?? {}).map(([n, f]) => `    ${n}: ${tsFields(f, page, `${page}.${n}`)};`), '}');
    ts.push(`export interface ${P}Commands {`,
        ...Object.entries(body.commands ?? {}).map(([n, f]) => `    ${n}: ${tsFields(f, page, `${page}.${n}`)};`), '}');
    ts.push(`export interface ${P}Results {`,
        ...Object.entries(body.commands ?? {}).map(([n, f]) =>
            `    ${n}: ${f.returns ? fieldType(f.returns, page, `${page}.${n}`).ts : 'void'};`), '}');
    ts.push(`export interface ${P}Questions {`,
        ...Object.entries(body.questions ?? {}).map(([n, q]) => `    ${n}: { ask: ${tsFields(q.ask ?? {}, page, `${page}.${n}`)}; ` +
            `answer: ${q.answer === 'none' ? 'null' : fieldType(q.answer, page, `${page}.${n}`).ts} };`), '}');
    protocols.push(`    ${page}: { events: ${P}Events; commands: ${P}Commands; results: ${P}Results; questions: ${P}Questions };`);
    runtime.push(`    ${page}: {`,
        `        events: [${Object.keys(body.events ?? {}).map((n) => `'${n}'`).join(', ')}],`,
        `        commands: [${Object.keys(body.commands ?? {}).map((n) => `'${n}'`).join(', ')}],`,
        `        questions: [${Object.keys(body.questions ?? {}).map((n) => `'${n}'`).join(', ')}],`,
        `        // How long the core waits for each answer; 0: until the page answers.`,
        `        limitsMs: { ${Object.entries(body.questions ?? {}).map(([n, q]) => `${n}: ${q.limitMs ?? 0}`).join(', ')} },`, '    },');
}
ts.push('// Every page: what the core sends it, what it sends the core, and what the core asks it.',
    'export interface Protocols {', ...protocols, '}', 'export type PageName = keyof Protocols;',
    '// The names each page knows, for checking what arrives at run time.',
    'export const pageNames = {', ...runtime, '} as const;', '');

mkdirSync(outDir, { recursive: true });
mkdirSync(join(outDir, 'web/schema'), { recursive: true });
for (const [name, file] of Object.entries(files)) {
    writeFileSync(join(outDir, `web/schema/${name}.h`), file.header.join('\n'));
    writeFileSync(join(outDir, `web/schema/${name}.cpp`), file.source.join('\n'));
}
writeFileSync(join(outDir, 'schema.ts'), ts.join('\n'));

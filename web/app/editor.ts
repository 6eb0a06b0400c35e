// KeyloomRKxx's page: the core's EditorController runs on its own thread; this page builds the window
// from the core's tables, shows what the core says, and sends it what the user does. Its questions,
// files and storage are in editor-dialogs.ts and editor-files.ts.
import type { EditorCodeButton, EditorEvents, EditorMenuEntry, EditorWords } from '@keyloom/schema';
import { Bridge, type Channel, type CoreModule, startCore } from './core';
import { serveQuestions, showPrintLabels, showTypeText } from './editor-dialogs';
import { Files } from './editor-files';
import { byId, notice, whyNoCore } from './page';
import { startSite } from './site';

type Window_ = EditorEvents['window'];

let core: CoreModule;
let channel: Channel<'editor'>;
let files: Files;
let words: EditorWords;
let shown: Window_;
let level = 1;
let keys = 48;
let modified = false;
// Commands sent, and those the core has finished (for the tests and the benchmark).
let sent = 0;
let done = 0;
const selection: [number, number][] = [[0, 0], [0, 0]];

const send: Channel<'editor'>['send'] = (command, payload) => {
    ++sent;
    return channel.send(command, payload);
};

function element<K extends keyof HTMLElementTagNameMap>(tag: K, properties: Partial<HTMLElementTagNameMap[K]> = {},
    ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

function attributes(target: Element, values: Record<string, string>): void {
    for (const [name, value] of Object.entries(values)) target.setAttribute(name, value);
}

// --- Menus -------------------------------------------------------------------------------------------

let openMenu: { menu: HTMLElement; opener: HTMLElement } | null = null;

function closeMenu(focusOpener = true): void {
    if (!openMenu) return;
    const { menu, opener } = openMenu;
    menu.hidden = true;
    opener.setAttribute('aria-expanded', 'false');
    openMenu = null;
    if (focusOpener) opener.focus();
}

// A menu of items, shown under its opener; arrows move, Escape closes, an item runs and closes.
function buildMenu(id: string, label: string, items: EditorMenuEntry[], choose: (item: EditorMenuEntry) => void): HTMLElement {
    const menu = element('div', { id, hidden: true, className: 'menu' });
    attributes(menu, { role: 'menu', 'aria-label': label });
    for (const item of items) {
        if (item.separator) {
            menu.append(element('hr', {}));
            continue;
        }
        // Named as the core names it; an item's name may be an on-screen key's too, so no id.
        const button = element('button', { textContent: captionText(item.caption), title: item.hint });
        attributes(button, { role: 'menuitem', tabindex: '-1', 'data-name': item.name });
        button.addEventListener('click', () => {
            closeMenu(false);
            choose(item);
        });
        menu.append(button);
    }
    menu.addEventListener('keydown', (event) => {
        const items = [...menu.querySelectorAll<HTMLButtonElement>('button:not(:disabled)')];
        const at = items.indexOf(document.activeElement as HTMLButtonElement);
        if (event.key === 'Escape' || event.key === 'Tab') {
            event.preventDefault();
            closeMenu();
        } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            event.preventDefault();
            items[(at + (event.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length]?.focus();
        } else if (event.key === 'Home' || event.key === 'End') {
            event.preventDefault();
            items[event.key === 'Home' ? 0 : items.length - 1]?.focus();
        }
    });
    byId('menus').append(menu);
    return menu;
}

function showMenu(menu: HTMLElement, opener: HTMLElement): void {
    closeMenu(false);
    const place = opener.getBoundingClientRect();
    menu.hidden = false;
    const width = menu.offsetWidth;
    menu.style.left = `${Math.max(4, Math.min(place.left + window.scrollX, window.scrollX + document.documentElement.clientWidth - width - 4))}px`;
    menu.style.top = `${place.bottom + window.scrollY}px`;
    opener.setAttribute('aria-expanded', 'true');
    openMenu = { menu, opener };
    menu.querySelector<HTMLButtonElement>('button:not(:disabled)')?.focus();
}

// A caption of the core: "&" marks the access key; "&&" is one "&".
function captionText(text: string): string {
    return text.replace(/&(&?)/g, (_, amp: string) => amp);
}

// --- The window ----------------------------------------------------------------------------------------

const toolButtons = new Map<string, HTMLButtonElement>();

function toolButton(name: string, caption: string, hint: string, icon: string, shortcut: string): HTMLButtonElement {
    const button = element('button', { id: name, title: hint, type: 'button' },
        element('img', { src: `editor/${icon}.svg`, alt: '' }), element('span', { textContent: caption }));
    if (shortcut) button.setAttribute('aria-keyshortcuts', shortcut);
    toolButtons.set(name, button);
    return button;
}

function buildToolBar(window: Window_): void {
    const bar = byId('MenuPanel');
    bar.setAttribute('aria-label', words.toolBarName);
    bar.replaceChildren();
    const menus: Record<string, EditorMenuEntry[]> = { menuLabels: window.labelsMenu };
    let group = element('div', { className: 'group' });
    const closeGroup = () => {
        if (group.childElementCount) bar.append(group);
        group = element('div', { className: 'group' });
    };
    for (const tool of window.toolBar) {
        if (!tool.name) {
            closeGroup();
            continue;
        }
        const button = toolButton(tool.name, tool.caption, tool.hint, tool.icon, tool.shortcut);
        if (!tool.menu) {
            button.addEventListener('click', () => control(tool.name));
            group.append(button);
            continue;
        }
        // A menu of the core's (Key Labels' arrow) or of the page's (the examples, the files opened last).
        const menu = document.getElementById(tool.menu) ??
            buildMenu(tool.menu, tool.caption, menus[tool.menu] ?? [], (item) => {
                // The printed sheet is the page's window; the other items are the core's commands.
                if (item.name === window.labelsMenu[1]?.name) void printLabels();
                else control(item.name);
            });
        const opener = tool.split ? element('button', { id: `${tool.name}Menu`, className: 'arrow', type: 'button', title: tool.hint, textContent: '▾' }) : button;
        attributes(opener, { 'aria-haspopup': 'menu', 'aria-expanded': 'false' });
        if (tool.split) opener.setAttribute('aria-label', `${tool.caption}: ${window.labelsMenu.map((item) => captionText(item.caption)).join(', ')}`);
        opener.addEventListener('click', () => {
            if (menu.querySelector('button')) showMenu(menu, opener);
        });
        if (tool.split) {
            button.addEventListener('click', () => control(tool.name));
            group.append(element('div', { className: 'split' }, button, opener));
        } else {
            group.append(button);
        }
    }
    closeGroup();
    helpMenu = buildMenu('menuHelp', words.helpMenuName, window.helpMenu, (item) => control(item.name));
}

let helpMenu: HTMLElement | null = null;
// The control whose command runs: the core's Help menu opens under it.
let lastControl: HTMLElement | null = null;

function control(name: string): void {
    lastControl = document.getElementById(name) ?? lastControl;
    send('control', { name });
}

// One tab stop for a group of buttons; the arrows move within it.
function roving(group: HTMLElement, move: (from: HTMLElement, key: string) => HTMLElement | null | undefined): void {
    group.addEventListener('keydown', (event) => {
        const from = (event.target as HTMLElement).closest<HTMLElement>('button');
        if (!from || !group.contains(from)) return;
        const to = move(from, event.key);
        if (!to) return;
        event.preventDefault();
        focusIn(group, to);
    });
}
function focusIn(group: HTMLElement, to: HTMLElement): void {
    for (const other of group.querySelectorAll<HTMLElement>('[tabindex="0"]')) other.tabIndex = -1;
    to.tabIndex = 0;
    to.focus();
}

// Moves through buttons laid out in rows (data-x, data-row): left and right along the row, up and down
// to the nearest of the next row.
function gridMove(buttons: () => HTMLElement[]) {
    return (from: HTMLElement, key: string) => {
        const all = buttons().filter((button) => !button.hidden && button.offsetParent !== null);
        const at = all.indexOf(from);
        if (key === 'ArrowRight') return all[at + 1];
        if (key === 'ArrowLeft') return all[at - 1];
        if (key === 'Home') return all[0];
        if (key === 'End') return all[all.length - 1];
        if (key !== 'ArrowUp' && key !== 'ArrowDown') return null;
        const row = Number(from.dataset['row']);
        const x = Number(from.dataset['x']);
        const rows = [...new Set(all.map((button) => Number(button.dataset['row'])))].sort((a, b) => a - b);
        const next = rows[rows.indexOf(row) + (key === 'ArrowDown' ? 1 : -1)];
        if (next === undefined) return null;
        return all.filter((button) => Number(button.dataset['row']) === next)
            .reduce<HTMLElement | null>((best, button) => !best || Math.abs(Number(button.dataset['x']) - x) < Math.abs(Number(best.dataset['x']) - x) ? button : best, null);
    };
}

const keypadButtons: HTMLButtonElement[] = [];

function buildKeypad(window: Window_): void {
    const pad = byId('keypad');
    pad.setAttribute('aria-label', words.keypadNames[0] ?? '');
    pad.replaceChildren();
    keypadButtons.length = 0;
    // In the order of the keys' numbers, which Tab and the arrows follow.
    const byKey = [...window.keypad].sort((a, b) => a.tabOrder - b.tabOrder);
    for (const key of window.keypad) {
        const number = Number(key.name.slice(3));
        const button = element('button', { id: key.name, type: 'button', tabIndex: -1, className: 'keypad-key' });
        attributes(button, { 'aria-label': key.accessibleName, 'aria-pressed': 'false', 'data-panel': String(key.panel) });
        button.append(element('span', { className: 'type' }), element('span', { className: 'number' }), element('span', { className: 'face' }));
        button.addEventListener('click', () => {
            send('selectKey', { button: number });
        });
        const openKeyMenu = () => {
            keyMenuFor = button;
            send('keyMenu', { button: number });
        };
        button.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            openKeyMenu();
        });
        // From the keyboard: the Menu key or Shift+F10, as on the desktop.
        button.addEventListener('keydown', (event) => {
            if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
                event.preventDefault();
                openKeyMenu();
            }
        });
        keypadButtons[number - 1] = button;
    }
    for (const key of byKey) {
        const button = keypadButtons[Number(key.name.slice(3)) - 1];
        if (button) pad.append(button);
    }
    keypadButtons[0]!.tabIndex = 0;
    roving(pad, (from, key) => {
        const visible = [...pad.querySelectorAll<HTMLElement>('button')].filter((button) => !button.hidden);
        const at = visible.indexOf(from);
        const columns = keys === 48 ? 8 : 4;
        const step = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: columns, ArrowUp: -columns }[key];
        if (key === 'Home') return visible[0];
        if (key === 'End') return visible[visible.length - 1];
        return step === undefined ? null : visible[at + step];
    });

    const leds = byId('leds');
    leds.replaceChildren(...window.leds.map((led) => codeButton(led)));
    byId('lblKeyLayout').textContent = words.modelLabel;
    byId('models').replaceChildren(...window.models.map((model) => {
        const button = element('button', { id: model.name, type: 'button', textContent: model.caption });
        attributes(button, { 'aria-label': model.accessibleName, 'aria-pressed': 'false' });
        button.addEventListener('click', () => send('chooseModel', { keys: model.keys }));
        return button;
    }));
    byId('lblHint').textContent = words.keypadHint;
}
let keyMenuFor: HTMLButtonElement | null = null;

function buildKeyMenu(window: Window_): HTMLElement {
    const items: EditorMenuEntry[] = [
        ...window.keyTypes.map((item) => ({ name: item.name, caption: item.text, hint: '', separator: false, typeText: false })),
        { name: '', caption: '', hint: '', separator: true, typeText: false }, window.copyItem, window.pasteItem];
    const menu = buildMenu(words.keyMenuName, words.keyMenuName, items, (item) => send('keyMenuItem', { name: item.name }));
    for (const item of window.keyTypes) menuItem(menu, item.name)?.setAttribute('role', 'menuitemradio');
    return menu;
}

function menuItem(menu: ParentNode, name: string): HTMLButtonElement | null {
    return menu.querySelector<HTMLButtonElement>(`button[data-name="${CSS.escape(name)}"]`);
}

// A button that enters a code (Delay), or opens its code menu.
function codeButton(button: EditorCodeButton): HTMLButtonElement {
    const made = element('button', { id: button.name, type: 'button', textContent: button.caption, title: button.hint });
    if (!button.menu.length) {
        made.addEventListener('click', () => {
            send('codeItem', { name: button.name });
        });
        return made;
    }
    attributes(made, { 'aria-haspopup': 'menu', 'aria-expanded': 'false' });
    const menu = buildMenu(button.menuName, button.caption, button.menu, (item) => {
        if (item.typeText) void typeText();
        else {
            send('codeItem', { name: item.name });
        }
    });
    made.addEventListener('click', () => showMenu(menu, made));
    if (button.opensOnRightClick) made.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        showMenu(menu, made);
    });
    return made;
}

function buildKeyboard(window: Window_): void {
    byId('lblInstruction').textContent = words.instruction;
    const board = byId('keyboard');
    board.setAttribute('aria-label', words.keyboardName);
    board.replaceChildren();
    for (const key of window.keyboard) {
        const button = element('button', { id: key.name, type: 'button', tabIndex: -1, title: key.hint, hidden: !key.shown });
        button.className = `key${key.shaded ? ' shaded' : ''}${key.small ? ' small' : ''}`;
        button.append(element('span', { textContent: key.caption }));
        if (key.accessibleName !== key.caption) button.setAttribute('aria-label', key.accessibleName);
        if (key.modifier) button.setAttribute('aria-pressed', 'false');
        // In quarters of a key's width, rows from the top.
        button.style.gridColumn = `${key.x + 1} / span ${key.width}`;
        button.style.gridRow = `${key.row + 1} / span ${key.rows}`;
        button.dataset['x'] = String(key.x);
        button.dataset['row'] = String(key.row);
        button.addEventListener('click', () => {
            send('keyboardKey', { name: key.name });
        });
        board.append(button);
    }
    // The Caps Lock light sits in the Caps key and enters Caps Lock too.
    const light = element('button', { id: words.capsLightName, type: 'button', tabIndex: -1, title: words.capsLightHint, className: 'caps-light' });
    light.setAttribute('aria-label', words.capsLightAccessibleName);
    const caps = [...board.children].find((key) => key.id === 'keyCaps') as HTMLElement | undefined;
    light.dataset['x'] = caps?.dataset['x'] ?? '0';
    light.dataset['row'] = caps?.dataset['row'] ?? '0';
    light.style.gridColumn = caps?.style.gridColumn ?? '';
    light.style.gridRow = caps?.style.gridRow ?? '';
    light.addEventListener('click', () => {
        send('keyboardKey', { name: words.capsLightName });
    });
    caps?.after(light);
    (board.querySelector('button:not([hidden])') as HTMLElement).tabIndex = 0;
    roving(board, gridMove(() => [...board.querySelectorAll<HTMLElement>('button')]));

    const track = byId<HTMLInputElement>('TrackBar1');
    const spin = byId<HTMLInputElement>('spinAmount');
    for (const input of [track, spin]) {
        Object.assign(input, { min: String(window.amount.minimum), max: String(window.amount.maximum), value: String(window.amount.initial), title: words.amountHint });
        input.setAttribute('aria-label', words.amountName);
        input.addEventListener('input', () => {
            const value = Math.round(Number(input.value));
            if (!Number.isFinite(value) || value < window.amount.minimum || value > window.amount.maximum) return;
            send('amount', { value });
        });
    }
    byId('codeButtonBox').replaceChildren(...window.codeButtons.map((button) => codeButton(button)));
}

// --- The level tabs ------------------------------------------------------------------------------------

interface LevelControls {
    tab: HTMLButtonElement;
    panel: HTMLElement;
    header: HTMLElement;
    grid: HTMLElement;
    cells: HTMLElement[];
    length: HTMLElement;
    bar: HTMLProgressElement;
    description: HTMLInputElement;
    mode: HTMLSelectElement;
    autoRepeat: HTMLInputElement;
    revealCodes: HTMLInputElement;
}
const levels: LevelControls[] = [];
const gridRows = 28;
const gridColumns = 8;

function buildLevels(): void {
    const bar = byId('tabBar');
    bar.setAttribute('aria-label', words.levelTabBarName);
    byId('TabControl1').setAttribute('aria-label', words.levelTabsName);
    bar.replaceChildren();
    byId('levels').replaceChildren();
    levels.length = 0;
    for (const n of [1, 2]) {
        const tab = element('button', { id: `tab${n}`, type: 'button', textContent: words.levelTabs[n - 1]?.trim() ?? '' });
        attributes(tab, { role: 'tab', 'aria-controls': `tabLevel${n}`, 'aria-selected': 'false' });
        tab.addEventListener('click', () => {
            send('switchLevel', { level: n });
        });
        bar.append(tab);
        const panel = element('div', { id: `tabLevel${n}`, className: 'level' });
        attributes(panel, { role: 'tabpanel', 'aria-labelledby': `tab${n}` });
        const header = element('p', { id: `lblMacroHeaderLvl${n}`, className: 'macro-header' });
        const grid = element('div', { id: `StringGrid${n}`, className: 'grid', tabIndex: 0, title: words.gridHint });
        attributes(grid, { role: 'grid', 'aria-label': words.gridNames[n - 1] ?? '', 'aria-rowcount': String(gridRows), 'aria-colcount': String(gridColumns) });
        const cells: HTMLElement[] = [];
        for (let row = 0; row < gridRows; ++row) {
            const line = element('div', { className: 'row' });
            line.setAttribute('role', 'row');
            for (let column = 0; column < gridColumns; ++column) {
                const cell = element('div', { id: `g${n}c${row * gridColumns + column}`, className: 'cell' });
                attributes(cell, { role: 'gridcell', 'aria-label': words.emptyCell });
                cell.addEventListener('click', () => chooseCell(n, row, column, true));
                cell.addEventListener('dblclick', () => {
                    send('cellDoubleClick', { level: n, row, column });
                });
                cells.push(cell);
                line.append(cell);
            }
            grid.append(line);
        }
        wireGridKeys(n, grid);
        const side = element('div', { className: 'level-side' });
        const length = element('span', { id: `lblLengthOfMacro${n}`, textContent: words.emptyLength });
        const lengthBar = element('progress', { id: `ProgressBar${n}`, max: 1, value: 0 });
        lengthBar.setAttribute('aria-label', words.lengthBarName);
        const description = element('input', { id: `edDescription${n}`, maxLength: words.descriptionLength, title: words.gridHint, autocomplete: 'off' });
        description.setAttribute('aria-label', words.descriptionName);
        description.addEventListener('input', () => send('description', { level: n, text: description.value }));
        description.addEventListener('keydown', (event) => {
            if (event.key === 'Enter') {
                event.preventDefault();
                send('descriptionKey', { level: n, code: event.code || 'Enter' });
            }
        });
        const mode = element('select', { id: `comboMacroMode${n}` });
        mode.setAttribute('aria-label', words.modeName);
        mode.append(...words.modes.map((name, index) => element('option', { value: String(index), textContent: name })));
        mode.addEventListener('change', () => send('macroMode', { level: n, mode: Number(mode.value) }));
        const autoRepeat = element('input', { id: `cboxAutoRepeatL${n}`, type: 'checkbox' });
        autoRepeat.addEventListener('change', () => send('autoRepeat', { level: n, on: autoRepeat.checked }));
        const revealCodes = element('input', { id: `cboxRevealCodes${n}`, type: 'checkbox' });
        revealCodes.addEventListener('change', () => send('revealCodes', { level: n, on: revealCodes.checked }));
        const eraseSelected = element('button', { id: `btnEraseSelectedL${n}`, type: 'button', textContent: words.eraseSelected });
        eraseSelected.addEventListener('click', () => send('erase', { level: n, all: false }));
        const eraseAll = element('button', { id: `btnEraseAllL${n}`, type: 'button', textContent: words.eraseAll });
        eraseAll.addEventListener('click', () => send('erase', { level: n, all: true }));
        side.append(
            element('div', { className: 'length' }, length, lengthBar),
            element('label', { className: 'field' }, element('span', { textContent: words.descriptionLabel }), description),
            element('label', { className: 'field' }, element('span', { textContent: words.modeLabel }), mode),
            element('label', { className: 'check' }, autoRepeat, element('span', { textContent: words.autoRepeat.trim() })),
            element('label', { className: 'check' }, element('span', { textContent: words.revealCodes }), revealCodes),
            element('div', { className: 'erase' }, eraseSelected, eraseAll));
        panel.append(header, element('div', { className: 'level-body' }, grid, side));
        byId('levels').append(panel);
        levels.push({ tab, panel, header, grid, cells, length, bar: lengthBar, description, mode, autoRepeat, revealCodes });
    }
    roving(bar, (from, key) => {
        const tabs = [...bar.querySelectorAll<HTMLElement>('[role="tab"]')];
        if (key !== 'ArrowLeft' && key !== 'ArrowRight') return null;
        const to = tabs[(tabs.indexOf(from) + 1) % tabs.length];
        to?.click();
        return to;
    });
}

function chooseCell(n: number, row: number, column: number, chosen: boolean): void {
    showSelection(n, row, column);
    send('cell', { level: n, row, column, chosen });
}

function showSelection(n: number, row: number, column: number): void {
    selection[n - 1] = [row, column];
    const controls = levels[n - 1];
    if (!controls) return;
    const index = row * gridColumns + column;
    controls.cells.forEach((cell, at) => cell.setAttribute('aria-selected', at === index ? 'true' : 'false'));
    const cell = controls.cells[index];
    if (!cell) return;
    controls.grid.setAttribute('aria-activedescendant', cell.id);
    cell.scrollIntoView({ block: 'nearest' });
}

// Where the grid's own keys move its selection; any other key types into the macro.
function movedSelection(key: string, row: number, column: number, grid: HTMLElement): [number, number] | null {
    const page = Math.max(1, Math.floor(grid.clientHeight / (grid.querySelector<HTMLElement>('.row')?.offsetHeight || 22)) - 1);
    const moved: Record<string, [number, number]> = {
        ArrowLeft: [row, column - 1], ArrowRight: [row, column + 1], ArrowUp: [row - 1, column], ArrowDown: [row + 1, column],
        Home: [row, 0], End: [row, gridColumns - 1], PageUp: [row - page, column], PageDown: [row + page, column],
    };
    const to = moved[key];
    if (!to) return null;
    return [Math.min(gridRows - 1, Math.max(0, to[0])), Math.min(gridColumns - 1, Math.max(0, to[1]))];
}

// Typing into the grid goes to the core as the desktop's typing does; Tab moves on as everywhere on a
// page (the on-screen Tab key enters a Tab code), taking back a Shift press typed just before it.
function wireGridKeys(n: number, grid: HTMLElement): void {
    const shifts = new Set<string>();
    grid.addEventListener('keydown', (event) => {
        if (event.isComposing) return;
        if (event.key === 'Tab' && !event.ctrlKey && !event.altKey) {
            for (const code of shifts) send('leaveGrid', { code });
            shifts.clear();
            return;
        }
        event.preventDefault();
        if (event.key === 'Shift') shifts.add(event.code);
        const [row, column] = selection[n - 1] ?? [0, 0];
        const moved = movedSelection(event.key, row, column, grid);
        if (moved) chooseCell(n, moved[0], moved[1], false);
        send('gridKey', { level: n, code: event.code, key: event.key, down: true, ctrl: event.ctrlKey || event.metaKey, alt: event.altKey });
    });
    grid.addEventListener('keyup', (event) => {
        if (event.key === 'Tab') return;
        event.preventDefault();
        if (event.key === 'Shift') shifts.delete(event.code);
        send('gridKey', { level: n, code: event.code, key: event.key, down: false, ctrl: event.ctrlKey || event.metaKey, alt: event.altKey });
    });
    grid.addEventListener('blur', () => shifts.clear());
}

// --- What the core shows -------------------------------------------------------------------------------

function setPressed(button: Element | null, on: boolean): void {
    button?.setAttribute('aria-pressed', on ? 'true' : 'false');
}

const events: { [E in keyof EditorEvents]: (payload: EditorEvents[E]) => void } = {
    window: (window) => {
        shown = window;
        words = window.words;
        buildToolBar(window);
        buildKeypad(window);
        buildKeyboard(window);
        buildLevels();
        buildKeyMenu(window);
        files.setWords(words);
        byId('lblFilename').setAttribute('aria-description', words.fileNameDescription);
        byId('lblModified').setAttribute('aria-description', words.modifiedDescription);
        byId('KeyboardPanel').setAttribute('aria-label', words.keyboardName);
        byId('LevelPanel').setAttribute('aria-label', words.levelPanelName);
        byId('KeypadArea').setAttribute('aria-label', words.keypadNames[0] ?? '');
        byId('Client').setAttribute('aria-label', words.clientName);
        byId('lblModified').textContent = '';
    },
    title: ({ text }) => {
        document.title = text;
        byId('lblTitle').textContent = text;
    },
    fileName: ({ text }) => {
        byId('lblFilename').textContent = files.shownName(text);
    },
    modified: ({ text, accessibleName }) => {
        const label = byId('lblModified');
        label.textContent = text;
        label.setAttribute('aria-label', accessibleName);
    },
    model: (model) => {
        keys = model.keys;
        document.body.dataset['keys'] = String(model.keys);
        for (const button of keypadButtons) button.hidden = !model.panelShown[Number(button.dataset['panel'])];
        // Only the keys of the model: an RK24 shows the first panel's.
        keypadButtons.forEach((button, at) => {
            if (model.keys === 24 && at >= 24) button.hidden = true;
        });
        shown.leds.forEach((led, at) => {
            byId(led.name).hidden = !model.ledShown[at];
        });
        shown.models.forEach((button, at) => setPressed(byId(button.name), !!model.latched[at]));
        const pad = byId('keypad');
        if (!pad.querySelector('[tabindex="0"]:not([hidden])')) {
            const first = keypadButtons.find((button) => !button.hidden);
            if (first) first.tabIndex = 0;
        }
    },
    keyPressed: ({ button }) => {
        keypadButtons.forEach((key, at) => {
            if ((key.getAttribute('aria-pressed') === 'true') !== (at + 1 === button)) setPressed(key, at + 1 === button);
            if (at + 1 === button && !key.hidden) {
                const pad = byId('keypad');
                for (const other of pad.querySelectorAll<HTMLElement>('[tabindex="0"]')) other.tabIndex = -1;
                key.tabIndex = 0;
            }
        });
    },
    keypadKey: ({ button, caption, text, accessibleName, hint }) => {
        const key = keypadButtons[button - 1];
        if (!key) return;
        key.querySelector('.type')!.textContent = caption;
        key.querySelector('.number')!.textContent = accessibleName.match(/\d+/)?.[0] ?? '';
        key.querySelector('.face')!.textContent = text;
        key.setAttribute('aria-label', accessibleName);
        key.title = hint;
    },
    level: ({ level: n }) => {
        level = n;
        document.body.dataset['level'] = String(n);
        levels.forEach((controls, at) => {
            const on = at + 1 === n;
            controls.tab.setAttribute('aria-selected', on ? 'true' : 'false');
            controls.tab.tabIndex = on ? 0 : -1;
            controls.panel.hidden = !on;
        });
    },
    focusGrid: ({ level: n }) => {
        // The user's focus stays where it is while a dialog or menu has it.
        if (openMenu || document.querySelector('dialog[open]')) return;
        const active = document.activeElement;
        if (active && active !== document.body && !levels.some((controls) => controls.panel.contains(active)) &&
            active.closest('#KeypadArea, #KeyboardPanel, #MenuPanel') && keyboardUser) return;
        levels[n - 1]?.grid.focus({ preventScroll: true });
    },
    undoRedo: ({ canUndo, canRedo }) => {
        for (const [tool, on] of [['btnUndo', canUndo], ['btnRedo', canRedo]] as const) {
            const button = toolButtons.get(tool);
            if (button) button.disabled = !on;
        }
    },
    selection: ({ level: n, row, column }) => showSelection(n, row, column),
    macro: (macro) => {
        for (const controls of levels) controls.header.textContent = macro.header;
        const controls = levels[macro.level - 1];
        const other = levels[macro.level === 2 ? 0 : 1];
        if (!controls || !other) return;
        // Only the cells that change: a refresh shows both grids whole.
        const fill = (target: LevelControls, cells: string[]) => target.cells.forEach((cell, at) => {
            const text = cells[at] ?? '';
            if (cell.textContent === text) return;
            cell.textContent = text;
            cell.setAttribute('aria-label', text || words.emptyCell);
        });
        fill(controls, macro.cells);
        fill(other, []);
        controls.length.textContent = macro.lengthText;
        controls.bar.max = Math.max(macro.barMaximum, 1);
        controls.bar.value = Math.min(macro.barValue, controls.bar.max);
        if (controls.description.value !== macro.description) controls.description.value = macro.description;
        controls.autoRepeat.checked = macro.autoRepeat;
        controls.mode.value = String(macro.macroMode);
    },
    modifiers: ({ down, capsLockColour }) => {
        for (const key of shown.keyboard) if (key.modifier) setPressed(byId(key.name), down.includes(key.name));
        const light = document.getElementById(words.capsLightName);
        if (light) light.style.background = capsLockColour;
    },
    revealCodes: ({ on }) => {
        for (const controls of levels) controls.revealCodes.checked = on;
    },
    amount: ({ value, delayText, mouseDeltaText, delayHint, items }) => {
        byId('lblDelay').textContent = delayText;
        byId('lblMouseDelta').textContent = mouseDeltaText;
        for (const id of ['TrackBar1', 'spinAmount']) {
            const input = byId<HTMLInputElement>(id);
            if (document.activeElement !== input || id === 'TrackBar1') input.value = String(value);
        }
        const delay = shown.codeButtons.find((button) => !button.menu.length);
        if (delay) byId(delay.name).title = delayHint;
        for (const item of items) {
            const entry = menuItem(byId('menus'), item.name);
            if (!entry) continue;
            entry.textContent = captionText(item.caption);
            entry.title = item.hint;
        }
    },
    helpMenu: () => {
        if (helpMenu && lastControl) showMenu(helpMenu, lastControl);
    },
    keyMenu: ({ button, state }) => {
        const opener = keypadButtons[button - 1];
        const menu = document.getElementById(words.keyMenuName);
        if (!opener || !menu) return;
        shown.keyTypes.forEach((item, at) => {
            const entry = menuItem(menu, item.name);
            if (!entry) return;
            entry.disabled = !state.typesEnabled[at];
            entry.setAttribute('aria-checked', item.keyType === state.currentType ? 'true' : 'false');
        });
        const copy = menuItem(menu, shown.copyItem.name);
        const paste = menuItem(menu, shown.pasteItem.name);
        if (copy) copy.disabled = !state.copyEnabled;
        if (paste) paste.disabled = !state.pasteEnabled;
        showMenu(menu, keyMenuFor ?? opener);
    },
    typeTextCheck: (check) => typeTextShown?.check(check),
    typeTextDone: (done) => typeTextShown?.done(done),
    filesWritten: ({ definition, flashImage }) => void files.written(definition, flashImage),
    unsaved: (unsaved) => {
        modified = unsaved.modified;
        files.keepUnsaved(unsaved);
    },
    settings: ({ file }) => files.keepSettings(file),
    startProgram: ({ page, file }) => void files.startProgram(page, file),
    openDocument: (document_) => files.openDocument(document_),
    examples: (examples) => files.showExamples(examples),
    labelSheet: (sheet) => labelSheetShown?.(sheet),
    shareLink: (link) => void files.shareLink(link),
    idle: () => {
        ++done;
        idleWaiters.splice(0).forEach((wake) => wake());
    },
};
// Resolves once the core has finished every command sent so far.
const idleWaiters: (() => void)[] = [];
function untilIdle(): Promise<void> {
    return done >= sent ? Promise.resolve() : new Promise((wake) => idleWaiters.push(() => void untilIdle().then(wake)));
}

// --- Windows the page opens itself ---------------------------------------------------------------------

let typeTextShown: { check(check: EditorEvents['typeTextCheck']): void; done(done: EditorEvents['typeTextDone']): void } | null = null;
let labelSheetShown: ((sheet: EditorEvents['labelSheet']) => void) | null = null;

async function typeText(): Promise<void> {
    await showTypeText(words, send, (shown_) => {
        typeTextShown = shown_;
    });
    typeTextShown = null;
    levels[level - 1]?.grid.focus();
}

async function printLabels(): Promise<void> {
    await showPrintLabels(words, shown.labelCaps, send, (shown_) => {
        labelSheetShown = shown_;
    });
    labelSheetShown = null;
    levels[level - 1]?.grid.focus();
}

// --- Start ---------------------------------------------------------------------------------------------

// Whether the user moves with the keyboard: then the core's focus to the grid after a click elsewhere
// does not take the focus away from where the keyboard is.
let keyboardUser = false;

function wireWindow(): void {
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Tab') keyboardUser = true;
        // The tool bar's Alt shortcuts (Undo, Redo, Print Labels), from the core's tables.
        if (!event.altKey || event.ctrlKey || event.metaKey || !shown) return;
        const pressed = `Alt+${event.key.length === 1 ? event.key.toUpperCase() : event.key}`;
        const tool = shown.toolBar.find((button) => button.shortcut === pressed);
        if (tool) {
            event.preventDefault();
            control(tool.name);
        } else if (shown.labelsMenu[1]?.hint === pressed) {
            event.preventDefault();
            void printLabels();
        }
    }, true);
    document.addEventListener('pointerdown', (event) => {
        keyboardUser = false;
        if (openMenu && !(event.target as Element).closest('.menu')) closeMenu(false);
    });
    window.addEventListener('beforeunload', (event) => {
        // The browser's own question; the unsaved work is kept in any case.
        if (!modified) return;
        event.preventDefault();
        event.returnValue = '';
    });
}

// What the tests and the benchmark read.
const editorPage = {
    ready: false,
    isBusy: () => done < sent,
    untilIdle,
    channel: () => channel,
    core: () => core,
    modified: () => modified,
    files: () => files,
};
declare global {
    interface Window {
        editorPage?: typeof editorPage;
    }
}

async function start(): Promise<void> {
    // On a host without the isolation headers the worker gives them: this reloads the page once.
    await startSite({ needsIsolation: true });
    const whyNot = whyNoCore();
    if (whyNot) {
        notice(whyNot);
        return;
    }
    wireWindow();
    core = await startCore();
    const bridge = new Bridge(core, (text) => {
        console.error(text);
        notice(text);
    });
    files = new Files(core, (command, payload) => send(command, payload));
    channel = bridge.serve('editor', events, serveQuestions(core, files));
    window.editorPage = editorPage;
    await files.oneEditorAtATime(() => {
        files.restoreSettings();
        send('start', { arguments: [] });
        void files.afterStart().then(() => {
            editorPage.ready = true;
        });
    });
}

void start();

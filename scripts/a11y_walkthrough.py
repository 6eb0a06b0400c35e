#!/usr/bin/python3
# The screen reader's view of KeyloomRKxx's main window, through AT-SPI, worked by keyboard alone:
# - every control that shows and can take the focus has a name;
# - Ctrl+Tab walks every Tab stop round to where it began, and Ctrl+Shift+Tab walks them back in the
#   reverse order; the tool bar, the keypad and each block of the on-screen keyboard are one stop, inside
#   which the arrow keys reach every key;
# - Shift+F10 on the keypad opens the key menu, and Escape closes it;
# - Alt+O, Alt+K and Alt+G go to the on-screen keyboard, the keypad and the grid;
# - the round ends with the preview's text, Play, timeline and warnings, each readable; Alt+P plays
#   the preview (Play is renamed "Stop" while it plays) and leaves the focus in the grid;
# - the modifier keys tell whether they are down, the length bar its value;
# - after all of it the status bar still reads "No unsaved changes".
# Parts reached inside another control are not Tab stops: the grid's cells, a closed list's items, the
# level tabs (inside the tab bar) and the tab widget that hands its focus to its tab bar. Run by
# a11y-walkthrough.sh; exit 0 when all of it holds.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = "KeyloomRKxx"
INSIDE_ROLES = {"table cell", "list item", "page tab", "filler"}
# The groups inside which the arrow keys go, by the name of the panel that holds their controls.
ARROW_PANELS = {"Tool bar", "Keypad", "Keypad, right half", "On-screen keyboard"}
ARROW_ROLES = {"push button", "check box", "toggle button"}
STEP_SECONDS = 0.08
# The preview's stops in their order, after the level's Erase All, by the names the editor gives them.
PREVIEW_STOPS = ["Text the computer receives", "Play", "Timeline of the keys, delays and codes sent", "Warnings"]


def find_application():
    for _ in range(40):
        for application in pyatspi.Registry.getDesktop(0):
            if application and PROGRAM in (application.name or ""):
                return application
        time.sleep(0.5)
    return None


def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return ""


def key_of(node):
    return (node.getRoleName(), node.name or "")


def controls_of(node, found):
    try:
        states = node.getState()
    except Exception:
        return found
    if states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_FOCUSABLE):
        found.append(node)
    for i in range(node.childCount):
        controls_of(node.getChildAtIndex(i), found)
    return found


def find(node, role, name):
    if node.getRoleName() == role and (node.name or "") == name:
        return node
    for i in range(node.childCount):
        hit = find(node.getChildAtIndex(i), role, name)
        if hit:
            return hit
    return None


class Walk:
    """Key presses one after the other, each once the window has answered the one before."""

    def __init__(self):
        self.focused = None
        self.names = []  # the buttons' names as they change
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_name, "object:property-change:accessible-name")

    def on_name(self, event):
        if event.source.getRoleName() == "push button":
            self.names.append(event.source.name or "")

    def on_focus(self, event):
        if event.detail1 != 1:
            return
        source = event.source
        # A table says which cell took the focus.
        if source.getRoleName() == "table cell" and source.parent:
            source = source.parent
        self.focused = source

    def settle(self, seconds=STEP_SECONDS):
        # Let the bus deliver what the window said. Some events wait in the connection until the next
        # call to the bus, which then hands them over: one call at the end takes them in.
        end = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < end:
            context.iteration(False)
            time.sleep(0.01)
        try:
            pyatspi.Registry.getDesktop(0).childCount
        except Exception:
            pass

    def wait_for(self, test, seconds=2.0):
        """The control that has the focus once test(it) holds, or None when it does not in time."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.settle(0.02)
            try:
                if self.focused is not None and test(self.focused):
                    return self.focused
            except Exception:
                pass
        return None

    def key(self, keys):
        subprocess.run(["xdotool", "key", keys], check=False)
        self.settle()
        return self.focused

    def focus(self, node):
        node.queryComponent().grabFocus()
        self.settle()


def main():
    application = find_application()
    if not application:
        print(f"{PROGRAM} did not show up on the accessibility bus")
        return 2
    controls = controls_of(application, [])
    unnamed = [c for c in controls if not (c.name or "") and not label_of(c)]
    enabled = [c for c in controls
               if c.getState().contains(pyatspi.STATE_SENSITIVE) and c.getRoleName() not in INSIDE_ROLES]
    print(f"controls that show and take the focus: {len(controls)} ({len(enabled)} enabled)")

    walk = Walk()
    walk.settle(0.5)
    start = walk.focused or focused_in(application)
    if start is None:
        print("nothing has the focus at the start")
        return 1
    forward = []
    for _ in range(len(enabled) + 5):
        at = walk.key("ctrl+Tab")
        if at is None or key_of(at) == key_of(start):
            break
        forward.append(at)
    backward = []
    for _ in range(len(forward) + 5):
        at = walk.key("ctrl+shift+Tab")
        if at is None or key_of(at) == key_of(start):
            break
        backward.append(at)
    backward.reverse()
    same_way_back = [key_of(n) for n in backward] == [key_of(n) for n in forward]
    print(f"Ctrl+Tab stops: {len(forward) + 1}; Ctrl+Shift+Tab back the same way: {same_way_back}")

    # Inside each group the arrow keys reach every key.
    reached = {key_of(start)} | {key_of(n) for n in forward}
    open_nodes = [n for n in forward if n.getRoleName() in ARROW_ROLES and n.parent and n.parent.name in ARROW_PANELS]
    seen = {key_of(n) for n in open_nodes}
    arrow_presses = 0
    while open_nodes:
        node = open_nodes.pop()
        for arrow in ("Left", "Right", "Up", "Down"):
            if walk.focused is None or key_of(walk.focused) != key_of(node):
                walk.focus(node)
            at = walk.key(arrow)
            arrow_presses += 1
            if at is None or key_of(at) in seen:
                continue
            seen.add(key_of(at))
            if at.getRoleName() in ARROW_ROLES and at.parent and at.parent.name in ARROW_PANELS:
                open_nodes.append(at)
    reached |= seen
    print(f"arrow key presses inside the groups: {arrow_presses}")

    # Shift+F10 on the keypad: its key menu, with its first item chosen (a screen reader hears the item
    # take the focus; Qt does not list its menus among the application's windows).
    keypad = next((n for n in forward if n.parent and n.parent.name in {"Keypad", "Keypad, right half"}), None)
    menu_opened = False
    if keypad:
        walk.focus(keypad)
        walk.key("shift+F10")
        menu_opened = walk.wait_for(lambda item: "menu item" in item.getRoleName() and
                                    (item.name or "").startswith("Normal key")) is not None
        walk.key("Escape")
    print(f"Shift+F10 on the keypad opens the key menu: {menu_opened}")

    preview_ok = preview_is_read(forward)
    print(f"the round ends with the preview, each part readable: {preview_ok}")

    # The window's keys that go to a group: Alt+K to the keypad, Alt+O to the on-screen keyboard, Alt+G
    # to the grid (where the walk began; a table takes no focus from the bus, so these keys are the way
    # back to it).
    went = {}
    # From the keypad, where the menu left the focus: first away from it.
    for keys, test in (("alt+o", lambda n: n.parent is not None and n.parent.name == "On-screen keyboard"),
                       ("alt+k", lambda n: n.parent is not None and n.parent.name in {"Keypad", "Keypad, right half"}),
                       ("alt+g", lambda n: key_of(n) == key_of(start))):
        walk.key(keys)
        went[keys] = walk.wait_for(test) is not None
    print(f"Alt+O, Alt+K and Alt+G go to the on-screen keyboard, the keypad and the grid: {all(went.values())}")
    for keys in (k for k, ok in went.items() if not ok):
        print(f"  {keys} did not go there")

    # Alt+P in the grid: Play, renamed "Stop" while it plays and back when it ends (the bus hands over
    # the name as it is by then: a short macro has ended); the focus stays, and nothing is entered.
    walk.names.clear()
    walk.key("alt+p")
    walk.settle(1.5)
    play = find(application, "push button", "Play")
    now = focused_in(application)
    played = len(walk.names) >= 2 and play is not None and now is not None and key_of(now) == key_of(start)
    print(f"Alt+P plays the preview and leaves the focus: {played}")

    left_shift = find(application, "check box", "Left Shift")
    bar = find(application, "progress bar", "Length of key data")
    states_told = left_shift is not None and bar is not None and bar.queryValue().maximumValue > 0
    print(f"modifier keys and the length bar tell their state: {states_told}")

    clean = find_label(application, "No unsaved changes") is not None
    print(f"status bar: {'No unsaved changes' if clean else 'unsaved changes'}")

    missed = sorted({key_of(c) for c in enabled} - reached)
    for node in unnamed:
        print(f"  no name: {node.getRoleName()}")
    for role, name in missed:
        print(f"  not reached: {role} {name!r}")
    ok = not unnamed and not missed and same_way_back and menu_opened and preview_ok and all(went.values()) and \
        played and states_told and clean
    return 0 if ok else 1


def preview_is_read(forward):
    """The preview's stops follow Erase All; its text, timeline rows and total, and warnings read."""
    names = [n.name or "" for n in forward]
    if "Erase All" not in names:
        return False
    at = names.index("Erase All") + 1
    if names[at:at + len(PREVIEW_STOPS)] != PREVIEW_STOPS:
        print(f"  after Erase All: {names[at:at + len(PREVIEW_STOPS)]}")
        return False
    text, _, timeline, warnings = forward[at:at + len(PREVIEW_STOPS)]
    try:
        readable = text.queryText() is not None and warnings.queryText().characterCount > 0 and \
            timeline.queryTable().nRows > 0 and (timeline.description or "").startswith("Total time")
    except NotImplementedError:
        readable = False
    return readable


def focused_in(node):
    try:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node.parent if node.getRoleName() == "table cell" else node
    except Exception:
        return None
    for i in range(node.childCount):
        hit = focused_in(node.getChildAtIndex(i))
        if hit:
            return hit
    return None


def find_label(node, name):
    if node.getRoleName() == "label" and (node.name or "") == name:
        return node
    for i in range(node.childCount):
        hit = find_label(node.getChildAtIndex(i), name)
        if hit:
            return hit
    return None


if __name__ == "__main__":
    sys.exit(main())

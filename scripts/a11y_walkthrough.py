#!/usr/bin/python3
# The screen reader's view of KeyloomRKxx's main window, through AT-SPI: every control that shows and
# can take the focus has a name, and Ctrl+Tab reaches each one that is enabled. Parts reached inside
# another control are not Tab stops: the grid's cells, a closed list's items, the level tabs (inside
# the tab bar) and the tab widget that hands its focus to its tab bar. Run by a11y-walkthrough.sh;
# exit 0 when both hold.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM = "KeyloomRKxx"
INSIDE_ROLES = {"table cell", "list item", "page tab", "filler"}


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


def controls_of(node, found):
    try:
        states = node.getState()
    except Exception:
        return found
    if states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_FOCUSABLE):
        found.append((node.getRoleName(), node.name or "", label_of(node),
                      states.contains(pyatspi.STATE_SENSITIVE)))
    for i in range(node.childCount):
        controls_of(node.getChildAtIndex(i), found)
    return found


def main():
    application = find_application()
    if not application:
        print(f"{PROGRAM} did not show up on the accessibility bus")
        return 2
    controls = controls_of(application, [])
    unnamed = [c for c in controls if not c[1] and not c[2]]
    stops = {(role, name) for role, name, _, enabled in controls if enabled and role not in INSIDE_ROLES}
    print(f"controls that show and take the focus: {len(controls)} ({len(stops)} Tab stops)")

    reached = set()

    def on_focus(event):
        if event.detail1 != 1:
            return
        source = event.source
        # A table says which cell took the focus.
        if source.getRoleName() == "table cell" and source.parent:
            source = source.parent
        reached.add((source.getRoleName(), source.name or ""))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    steps = [0]

    def step():
        if steps[0] > len(stops) + 5:
            pyatspi.Registry.stop()
            return False
        subprocess.run(["xdotool", "key", "ctrl+Tab"], check=False)
        steps[0] += 1
        return True

    GLib.timeout_add(120, step)
    pyatspi.Registry.start()
    missed = sorted(stops - reached)
    print(f"Ctrl+Tab presses: {steps[0]}; Tab stops reached: {len(stops & reached)} of {len(stops)}")
    for role, name, _, _ in unnamed:
        print(f"  no name: {role}")
    for role, name in missed:
        print(f"  not reached: {role} {name!r}")
    return 0 if not unnamed and not missed else 1


if __name__ == "__main__":
    sys.exit(main())

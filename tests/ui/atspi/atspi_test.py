#!/usr/bin/python3
"""The running calculator read and driven through AT-SPI, as a screen reader does it.

Finds every key, option and the list by name and role, presses 1, 2, Plus, 3 and Equals
through their actions and reads 15 from the display line; a toggle of "Hex" converts it; the
about key opens the about window, whose texts are read. Every wait is bounded.
"""
import os
import sys
import time

import pyatspi

DEADLINE = 30.0  # seconds for any one thing to appear

KEYS = [str(d) for d in range(10)] + [
    "Point", "C", "Backspace", "CE", "Change sign",
    "Plus", "Minus", "Multiply", "Divide", "Equals", "About"]
OPTIONS = ["Hex", "Dec", "Oct", "Bin", "Other"]


NOT_STARTED = 3  # the exit status when the program ended before it showed itself


def fail(message, status=1):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(status)


def program_running():
    pid = os.environ.get("BAZOLIT_PID")
    if pid is None:
        return True
    try:
        os.kill(int(pid), 0)
    except ProcessLookupError:
        return False
    # A program that ended but is not yet reaped is a zombie.
    try:
        with open("/proc/%s/stat" % pid) as stat:
            return stat.read().split(")")[-1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def wait_for(what, probe, ended_status=1):
    """probe() until it gives something other than None, at most DEADLINE seconds."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if not program_running():
            fail("the program ended while waiting for " + what, ended_status)
        try:
            found = probe()
        except Exception:  # the application may still be coming up
            found = None
        if found is not None:
            return found
        time.sleep(0.1)
    fail("no " + what + " within %d s" % DEADLINE)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "bazolit":
            return app
    return None


def descendants(node, depth=0):
    if node is None or depth > 20:
        return
    yield node
    for i in range(node.childCount):
        yield from descendants(node.getChildAtIndex(i), depth + 1)


def named(app, name, roles):
    for node in descendants(app):
        if node.name == name and node.getRole() in roles:
            return node
    return None


def find(app, name, roles):
    return wait_for("%s with role %s" % (name, roles), lambda: named(app, name, roles))


def do_action(node, wanted):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, action_name in enumerate(names):
        if action_name.lower() == wanted:
            action.doAction(i)
            return
    fail("%s has no action %s, only %s" % (node.name, wanted, names))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def expect_display(display, expected):
    wait_for("display showing %r" % expected,
             lambda: True if text_of(display) == expected else None)


def main():
    app = wait_for("application bazolit on the accessibility bus", application, NOT_STARTED)
    keys = {name: find(app, name, [pyatspi.ROLE_PUSH_BUTTON]) for name in KEYS}
    for name in OPTIONS:
        find(app, name, [pyatspi.ROLE_RADIO_BUTTON])
    find(app, "Base", [pyatspi.ROLE_COMBO_BOX])
    display = find(app, "Display", [pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY])
    if not display.getState().contains(pyatspi.STATE_EDITABLE):
        fail("Display is not editable")
    for name, key in keys.items():
        extents = key.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width != 33 or extents.height != 25:
            fail("%s is %dx%d, not the oval's 33x25" % (name, extents.width, extents.height))

    expect_display(display, "0")
    for name in ["1", "2", "Plus", "3", "Equals"]:
        do_action(keys[name], "press")
    expect_display(display, "15")

    # Toggling an option converts as a click does.
    do_action(find(app, "Hex", [pyatspi.ROLE_RADIO_BUTTON]), "toggle")
    expect_display(display, "F")

    do_action(keys["About"], "press")
    find(app, "Базолит, версия 1.0", [pyatspi.ROLE_LABEL])
    print("PASS: %d keys, %d options, the list and the display line found and driven"
          % (len(KEYS), len(OPTIONS)))


if __name__ == "__main__":
    main()

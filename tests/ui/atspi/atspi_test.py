#!/usr/bin/python3
"""The running calculator read and driven through AT-SPI, as a screen reader does it.

Finds both windows as frames, every key, option and the list by name and role, presses 1, 2,
Plus, 3 and Equals through their actions and reads 15 from the display line; a toggle of
"Hex" converts it; C, a pick from the list and "Bin" follow. After each of these steps the
new value arrives as the notification a screen reader speaks, and the line's description
tells the base. The display's text is asked for by word, sentence and line at its end, and
its attributes cover it whole. The about key opens the about window, whose texts and picture
are read, and which Escape and Alt+F4 close, leaving the main window open. Every wait is
bounded.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 30.0  # seconds for any one thing to appear

KEYS = [str(d) for d in range(10)] + [
    "Point", "C", "Backspace", "CE", "Change sign",
    "Plus", "Minus", "Multiply", "Divide", "Equals", "About"]
OPTIONS = ["Hex", "Dec", "Oct", "Bin", "Other"]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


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


def wait_for(what, probe):
    """probe() until it gives something other than None, at most DEADLINE seconds."""
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        if not program_running():
            fail("the program ended while waiting for " + what)
        # The events that arrived meanwhile are delivered to their listeners.
        while GLib.MainContext.default().iteration(False):
            pass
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


class Notifications:
    """What the program's notifications said as they showed: what a screen reader speaks."""

    def __init__(self):
        self.said = []
        pyatspi.Registry.registerEventListener(self._shown, "object:state-changed:showing")

    def _shown(self, event):
        if event.detail1 != 1 or event.source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        event.source.clearCache()
        self.said.append(event.source.name)

    def expect(self, expected):
        """Waits for expected to be said, and forgets everything said before it."""
        def heard():
            if expected not in self.said:
                return None
            del self.said[:self.said.index(expected) + 1]
            return True
        wait_for("notification %r (heard %r)" % (expected, self.said), heard)


def press_key(keysym, modifiers=0):
    """Presses and releases the key of keysym, with the modifier mask held."""
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifiers, None, pyatspi.KEY_UNLOCKMODIFIERS)


KEY_DOWN, KEY_ESCAPE, KEY_F4 = 0xFF54, 0xFF1B, 0xFFC1
ALT = 1 << 3  # Mod1


def frames(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)
            if app.getChildAtIndex(i).getRole() == pyatspi.ROLE_FRAME]


def about_frame(app):
    for frame in frames(app):
        if frame.name == "О программе \"Базолит\"":
            return frame
    return None


def check_text_interface(display):
    """The questions that once hung the program, asked at the end of the line."""
    text = display.queryText()
    count = text.characterCount
    for boundary in [pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END,
                     pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_LINE_START]:
        answer = tuple(text.getTextAtOffset(count, boundary))
        if answer != (text_of(display), 0, count):
            fail("text at the end by boundary %s is %r" % (boundary, answer))
    attributes, start, end = text.getAttributeRun(count - 1, False)
    if (start, end) != (0, count):
        fail("the attribute run at the last character is %d..%d, not 0..%d" % (start, end, count))


def main():
    app = wait_for("application bazolit on the accessibility bus", application)
    notifications = Notifications()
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

    if [frame.name for frame in frames(app)] != ["Базолит"]:
        fail("the main window is not the one frame: %r" % frames(app))

    expect_display(display, "0")
    for name in ["1", "2", "Plus", "3", "Equals"]:
        do_action(keys[name], "press")
    expect_display(display, "15")
    notifications.expect("15")
    check_text_interface(display)

    # Toggling an option converts as a click does.
    do_action(find(app, "Hex", [pyatspi.ROLE_RADIO_BUTTON]), "toggle")
    expect_display(display, "F")
    notifications.expect("F, base 16")
    if display.description != "base 16":
        fail("the display's description is %r" % display.description)

    do_action(keys["C"], "press")
    notifications.expect("empty")

    # A pick from the list, made with the keyboard as a user makes it.
    do_action(keys["7"], "press")
    do_action(find(app, "Other", [pyatspi.ROLE_RADIO_BUTTON]), "toggle")
    notifications.expect("7, base 10")
    base_list = find(app, "Base", [pyatspi.ROLE_COMBO_BOX])
    base_list.queryComponent().grabFocus()
    wait_for("focus on the list", lambda: True if base_list.getState().contains(
        pyatspi.STATE_FOCUSED) else None)
    press_key(KEY_DOWN)
    notifications.expect("7, base 11")

    do_action(find(app, "Bin", [pyatspi.ROLE_RADIO_BUTTON]), "toggle")
    notifications.expect("111, base 2")
    for name, sensitive in [("1", True), ("2", False), ("9", False)]:
        if keys[name].getState().contains(pyatspi.STATE_SENSITIVE) != sensitive:
            fail("in base 2 the key %s is %s" % (name, "unavailable" if sensitive else "available"))

    for closing_key in [(KEY_ESCAPE, 0), (KEY_F4, ALT)]:
        do_action(keys["About"], "press")
        about = wait_for("the about window", lambda: about_frame(app))
        find(about, "Базолит, версия 1.0", [pyatspi.ROLE_LABEL])
        pictures = [node for node in descendants(about) if node.getRole() == pyatspi.ROLE_IMAGE]
        if not pictures or not all(picture.name for picture in pictures):
            fail("the about window's pictures are not all named: %r" % pictures)
        wait_for("an active about window", lambda: True if about.getState().contains(
            pyatspi.STATE_ACTIVE) else None)
        press_key(*closing_key)
        wait_for("the about window closed", lambda: True if about_frame(app) is None else None)
        if not program_running() or [frame.name for frame in frames(app)] != ["Базолит"]:
            fail("closing the about window took the main window with it")
    print("PASS: %d keys, %d options, the list and the display line found, driven and heard"
          % (len(KEYS), len(OPTIONS)))


if __name__ == "__main__":
    main()

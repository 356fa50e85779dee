"""Reads the running card over AT-SPI, as a screen reader does: the window,
the fields' names and states, one verdict, no fillers, and the specimen
set by Alt+M and by the specimen label's press action."""

import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def descendants(node):
    for child in children(node):
        yield child
        yield from descendants(child)


def card_window():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        for window in children(app):
            if window.get_name() == "Morvik":
                return window
    return None


def named(window, name):
    return [n for n in descendants(window) if n.get_name() == name]


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


window = wait_for("the window", card_window)
if window.get_role() not in (Atspi.Role.FRAME, Atspi.Role.WINDOW):
    fail("window role is " + window.get_role_name())

# The intro turns the card to its back after two seconds.
number = wait_for(
    "the document number field",
    lambda: next((n for n in named(window, "Ausweis-Nummer mit Prüfziffer") if showing(n)), None),
)
if number.get_role() != Atspi.Role.TEXT:
    fail("document number field role is " + number.get_role_name())
if number.get_description() != "unvollständig":
    fail("document number description is " + repr(number.get_description()))

for filler in ("IDD", "<<", "<", "D", "<<<<<<<", "<<<<<<<<<<<<<<<"):
    if named(window, filler):
        fail("the filler %r is exposed" % filler)

# Alt+M from the real keyboard (the X test extension) writes the specimen
# set; Esc clears it again.
card = subprocess.run(
    ["xdotool", "search", "--onlyvisible", "--name", "^Morvik$"],
    check=True, capture_output=True, text=True).stdout.split()[0]
subprocess.run(["xdotool", "windowactivate", "--sync", card], check=False)
subprocess.run(["xdotool", "windowfocus", "--sync", card], check=True)
subprocess.run(["xdotool", "key", "alt+m"], check=True)
wait_for("the verdict after Alt+M", lambda: named(window, "Korrekt !"))
subprocess.run(["xdotool", "key", "Escape"], check=True)
wait_for("the fields to clear", lambda: not named(window, "Korrekt !"))

buttons = named(window, "Muster eintragen, Alt+M")
if len(buttons) != 1 or buttons[0].get_role() != Atspi.Role.PUSH_BUTTON:
    fail("no single button 'Muster eintragen, Alt+M'")
action = buttons[0].get_action_iface()
names = [action.get_action_name(i) for i in range(action.get_n_actions())]
if "Press" not in names:
    fail("the specimen button's actions are %r" % names)
action.do_action(names.index("Press"))

verdicts = wait_for("the verdict", lambda: named(window, "Korrekt !"))
if len(verdicts) != 1:
    fail("the verdict is exposed %d times" % len(verdicts))
text = number.get_text_iface()
if text.get_text(0, -1) != "T220001293":
    fail("document number reads " + repr(text.get_text(0, -1)))
check = named(window, "Gesamt-Prüfziffer")
if len(check) != 1 or check[0].get_description() != "gültig":
    fail("overall check digit is not described as valid")
print("ok")

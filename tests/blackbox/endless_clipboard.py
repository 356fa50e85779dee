"""Owns the clipboard with a text that never ends: it starts with the given
lines and goes on with filler for as long as anyone reads. A reader that
takes all of a clipboard's text never finishes with this one.

Usage: endless_clipboard.py FIRST-LINES-FILE
Prints "owner ready" once it owns the clipboard, then serves until killed.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

PIECE = 64 * 1024

head = open(sys.argv[1], "rb").read()
d = display.Display()
# A reader that has had enough destroys its window; that is no error here.
d.set_error_handler(lambda *args: None)
window = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
CLIPBOARD = d.intern_atom("CLIPBOARD")
TARGETS = d.intern_atom("TARGETS")
UTF8 = d.intern_atom("UTF8_STRING")
INCR = d.intern_atom("INCR")
window.set_selection_owner(CLIPBOARD, X.CurrentTime)
d.flush()
print("owner ready", flush=True)

# Per reader: its window and property, and how many pieces it has taken.
readers = {}


def piece(number):
    if number == 0:
        return head + b"\n" * (PIECE - len(head))
    return b"<" * (PIECE - 1) + b"\n"


while True:
    e = d.next_event()
    if e.type == X.SelectionRequest:
        requestor, prop = e.requestor, e.property or e.target
        if e.target == TARGETS:
            requestor.change_property(prop, Xatom.ATOM, 32, [TARGETS, UTF8])
        elif e.target == UTF8:
            requestor.change_attributes(event_mask=X.PropertyChangeMask)
            requestor.change_property(prop, INCR, 32, [PIECE])
            readers[(requestor.id, prop)] = [requestor, 0]
        else:
            prop = X.NONE
        requestor.send_event(
            event.SelectionNotify(time=e.time, requestor=requestor, selection=e.selection,
                                  target=e.target, property=prop))
        d.flush()
    elif e.type == X.PropertyNotify and e.state == X.PropertyDelete:
        reader = readers.get((e.window.id, e.atom))
        if reader is not None:
            reader[0].change_property(e.atom, UTF8, 8, piece(reader[1]))
            reader[1] += 1
            d.flush()

#!/usr/bin/env bash
# Starts the program on the current X display and goes through a session as a
# user would: the card appears, a second start is refused, the card turns,
# the first specimen set is typed and judged, Esc clears and Esc quits, the
# place is remembered, and a killed run does not block the next start. Keys
# of a German keyboard (dead keys, Alt combinations) are checked on the
# painted fields.
set -euo pipefail

program=$1
work=$(mktemp -d)
# Only the runs started here are ended: other programs on this display,
# copies of this one among them, are none of this session's business.
started=()
layout=""
cleanup() {
  for p in "${started[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  [ -z "$layout" ] || setxkbmap "$layout" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
start() { "$program" & pid=$!; started+=("$pid"); }
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

name=blackbox
# shellcheck source=screen.sh
. "$(dirname "$0")/screen.sh"

wait_for_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Morvik$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The root window is black where no window is: the see-through corners show it.
start
wait_for_window || fail "no window appeared"
sleep 0.5
expect_pixel 32 32 "0,0,0" "the top-left corner is see-through"
[ "$(pixel 232 132)" != "0,0,0" ] || fail "the card is not drawn"

# The window asks to stay out of taskbars and pagers, and belongs to no
# other window (as the X server holds it, before any window manager).
window=$(xdotool search --onlyvisible --name '^Morvik$' | head -1)
states=$(xprop -id "$window" _NET_WM_STATE)
for state in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
  grep -q "$state" <<<"$states" || fail "the window lacks $state: $states"
done
xprop -id "$window" WM_TRANSIENT_FOR | grep -q "not found" ||
  fail "the window is transient: $(xprop -id "$window" WM_TRANSIENT_FOR)"

# A second start ends at once and shows nothing.
timeout 10 "$program" || fail "the second start did not end normally"
[ "$(xdotool search --onlyvisible --name '^Morvik$' | wc -l)" -eq 1 ] || fail "a second window appeared"

# A drag by the card's bare surface moves it with the pointer; its release
# over the card counts as a click and turns it to the back.
window=$(xdotool search --onlyvisible --name '^Morvik$' | head -1)
xdotool mousemove 232 72 mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((232 + 20 * step)) $((72 + 10 * step)); sleep 0.05; done
xdotool mouseup 1
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$X,$Y" = "132,82" ] || fail "the drag left the card at $X,$Y instead of 132,82"
expect_pixel $((132 + 84)) $((82 + 166)) "255,255,224" "the drag's release turned the card to the back"

# Keys go to the window under the pointer on a bare X server.
xdotool mousemove 332 122
sleep 0.2
xdotool type --delay 20 'T22000129364081252010315'
xdotool key Return
xdotool type --delay 20 '4'
sleep 0.3
# tANr lies at (80,164) of the card: light green when its check digit holds.
expect_pixel $((132 + 84)) $((82 + 166)) "224,255,224" "the document number is judged valid"
# The frame around the fields turns light green for a correct set.
expect_pixel $((132 + 14)) $((82 + 161)) "192,255,192" "the set is judged correct"
cp "$work/shot.png" ./blackbox-correct.png

xdotool key Escape
sleep 0.3
expect_pixel $((132 + 84)) $((82 + 166)) "255,255,224" "Esc empties the fields"

# A German keyboard, the window focused as a window manager would. The
# fields are read from the screen: a sequence must paint exactly what its
# plain keys alone paint.
xdotool windowfocus --sync "$window"
layout=$(setxkbmap -query | sed -n 's/^layout: *//p')
setxkbmap de

crop() { # name x y w h: the screen area into $work/name.png
  import -window root -crop "$4x$5+$2+$3" +repage "$work/$1.png"
}
differing() { # a b: the number of pixels that differ
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 | awk '{ printf "%d", $1 }' || true
}
# The caret blinks: up to a caret's pixels, one column of the field's
# height, may differ in a field that shows the same text.
caret=0
settle() { # name x y w h from: waits until the area differs from "from"
  for _ in $(seq 40); do
    crop "$@"
    [ "$(differing "$1" "$6")" -gt $caret ] && { sleep 0.3; crop "$@"; return 0; }
    sleep 0.25
  done
  fail "no key reached the field at $2,$3"
}
empty_again() { # name x y w h: waits until the area looks as "$1-empty" does
  for _ in $(seq 40); do
    crop "$1-now" "${@:2}"
    [ "$(differing "$1-now" "$1-empty")" -le $caret ] && return 0
    sleep 0.25
  done
  fail "$1 did not empty again"
}
# name x y w h erase plain keys...: the keys, which end with the plain ones,
# leave the field as the plain ones alone do.
expect_as_plain() {
  local name=$1 x=$2 y=$3 w=$4 h=$5 erase=$6 plain=$7
  shift 7
  caret=$h
  crop "$name-empty" "$x" "$y" "$w" "$h"
  xdotool key --delay 40 $plain
  settle "$name-plain" "$x" "$y" "$w" "$h" "$name-empty"
  xdotool key --delay 40 $erase
  empty_again "$name" "$x" "$y" "$w" "$h"
  xdotool key --delay 40 "$@"
  settle "$name-typed" "$x" "$y" "$w" "$h" "$name-empty"
  [ "$(differing "$name-typed" "$name-plain")" -le $caret ] ||
    fail "$name: '$*' painted more than '$plain' ($(differing "$name-typed" "$name-plain") pixels)"
  xdotool key --delay 40 $erase
  empty_again "$name" "$x" "$y" "$w" "$h"
}

# tANr at (80,164) of the card: ^e, ´a, Alt+X and Alt+5 type nothing; ^0
# composes a superscript zero, which is typed as the digit.
expect_as_plain tANr $((132 + 80)) $((82 + 164)) 121 20 "BackSpace BackSpace" "0 t" \
  dead_circumflex e dead_acute a dead_circumflex 0 alt+x alt+5 t
# tGD at (16,186), reached by completing tANr.
xdotool type --delay 20 'T220001293'
sleep 0.5
expect_as_plain tGD $((132 + 16)) $((82 + 186)) 85 20 "BackSpace BackSpace" "0 6" \
  dead_circumflex e dead_circumflex 0 6
# Alt+L presses the enabled "Löschen": tANr, holding the first number, empties.
expect_pixel $((132 + 84)) $((82 + 166)) "224,255,224" "tANr holds a valid number"
xdotool key alt+l
expect_pixel $((132 + 84)) $((82 + 166)) "255,255,224" "Alt+L clears the fields"
# tZANr at (20,103), with the generator made available (F12) and on (Alt+G).
xdotool key F12
sleep 0.3
xdotool key alt+g
sleep 0.5
xdotool key BackSpace
sleep 0.5
expect_as_plain tZANr $((132 + 20)) $((82 + 103)) 71 19 BackSpace 7 \
  dead_circumflex e dead_acute a 7
setxkbmap "$layout"
layout=""
# The generator off again, and whatever it composed cleared, for the quit below.
xdotool key F12
sleep 0.3
xdotool key alt+l
sleep 0.5
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the second Esc did not quit"
wait "$pid" || fail "the program did not end normally"
grep -q '^WinLeft=132$' "$XDG_CONFIG_HOME/Tervan-Software.conf" || fail "the place was not stored"

# A run that is killed leaves its lock behind; the next start is not blocked.
start
wait_for_window || fail "no window on the second run"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
sleep 0.5
start
wait_for_window || fail "a killed run blocked the next start"
xdotool mousemove 232 122 key Escape
wait "$pid" || fail "the last run did not end normally"

# A settings store that cannot be written does not keep the program from ending.
XDG_CONFIG_HOME=$work/not-a-folder
touch "$XDG_CONFIG_HOME"
start
wait_for_window || fail "no window with an unwritable settings store"
xdotool mousemove 100 100 key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "an unwritable settings store kept the program from quitting"
wait "$pid" || fail "the program did not end normally with an unwritable settings store"
echo "blackbox session: 1 passed, 0 failed"

#!/usr/bin/env bash
# Starts the program on the current X display and goes through a session as a
# user would: the card appears, a second start is refused, the card turns,
# the first specimen set is typed and judged, Esc clears and Esc quits, the
# place is remembered, and a killed run does not block the next start.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'pkill -KILL -f "^$program" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fail() { echo "FAIL: $*"; import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" ./blackbox-failure.png; exit 1; }

# "r,g,b" of one screen pixel.
pixel() {
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p' | head -1
}

wait_for_window() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Morvik$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to ten seconds for the colour: a loaded machine may be slow to
# deliver the keys and repaint.
expect_pixel() { # x y r,g,b what
  local got
  for _ in $(seq 40); do
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] && return 0
    sleep 0.25
  done
  fail "$4: pixel ($1,$2) is $got, expected $3"
}

# The root window is black where no window is: the see-through corners show it.
"$program" &
pid=$!
wait_for_window || fail "no window appeared"
sleep 0.5
expect_pixel 32 32 "0,0,0" "the top-left corner is see-through"
[ "$(pixel 232 132)" != "0,0,0" ] || fail "the card is not drawn"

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
xdotool key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the second Esc did not quit"
wait "$pid" || fail "the program did not end normally"
grep -q '^WinLeft=132$' "$XDG_CONFIG_HOME/Tervan-Software.conf" || fail "the place was not stored"

# A run that is killed leaves its lock behind; the next start is not blocked.
"$program" &
pid=$!
wait_for_window || fail "no window on the second run"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
sleep 0.5
"$program" &
pid=$!
wait_for_window || fail "a killed run blocked the next start"
xdotool mousemove 232 122 key Escape
wait "$pid" || fail "the last run did not end normally"

# A settings store that cannot be written does not keep the program from ending.
XDG_CONFIG_HOME=$work/not-a-folder
touch "$XDG_CONFIG_HOME"
"$program" &
pid=$!
wait_for_window || fail "no window with an unwritable settings store"
xdotool mousemove 100 100 key Escape
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "an unwritable settings store kept the program from quitting"
wait "$pid" || fail "the program did not end normally with an unwritable settings store"
echo "blackbox session: 1 passed, 0 failed"

#!/usr/bin/env bash
# Morvik.exe under Wine as a user meets it: the front appears with see-through
# corners, a click turns it, the first specimen set typed through the X
# keyboard is judged correct, a second start ends at once, the second Esc
# quits and the registry holds the place; a close from outside (taskkill, as
# the task manager does it) saves too. The screenshots stay in the test's
# folder as wine-<scale>x-*.png.
#   session.sh Morvik.exe scale     (under scripts/with-wine)
set -euo pipefail

program=$1
scale=$2
work=$(mktemp -d)
wine=${MORVIK_WINE:?run under scripts/with-wine}
started=()
cleanup() {
  for p in "${started[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  "$wine" reg delete 'HKCU\Environment' /v QT_SCALE_FACTOR /f >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# Wine hands no QT_ variable on; the Windows environment in the registry does.
if [ "$scale" != 1 ]; then
  "$wine" reg add 'HKCU\Environment' /v QT_SCALE_FACTOR /d "$scale" /f >/dev/null
fi
start() { "$wine" "$program" >>"$work/program.log" 2>&1 & pid=$!; started+=("$pid"); }
key='HKCU\Software\Tervan-Software\MorvikG'
stored() { # value name: what the registry holds, or nothing
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v k="$1" '$1 == k { print $3 }'
}
"$wine" reg delete 'HKCU\Software\Tervan-Software' /f >/dev/null 2>&1 || true

name=wine-${scale}x
# shellcheck source=../blackbox/screen.sh
. "$(dirname "$0")/../blackbox/screen.sh"
shot() { import -window root "./$name-$1.png"; }

window_id() { xdotool search --onlyvisible --name '^Morvik$' 2>/dev/null | head -1; }
wait_for_window() {
  for _ in $(seq 300); do
    [ -n "$(window_id)" ] && return 0
    sleep 0.1
  done
  return 1
}
s() { echo $(($1 * scale)); } # card pixels to screen pixels

start
wait_for_window || { cat "$work/program.log"; fail "no window appeared"; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$(window_id)")"
left=$X top=$Y
shot front
# The root window is black where no window is: the corners show it.
expect_pixel $((left + 1)) $((top + 1)) "0,0,0" "the top-left corner is see-through"
[ "$(pixel $((left + $(s 130))) $((top + $(s 80))))" != "0,0,0" ] || fail "the card is not drawn"

# A second start ends at once and shows nothing new.
timeout 60 "$wine" "$program" || fail "the second start did not end normally"
[ "$(xdotool search --onlyvisible --name '^Morvik$' | wc -l)" -eq 1 ] || fail "a second window appeared"

# A click on the bare card turns it to the back, where tANr lies at (80,164).
xdotool mousemove $((left + $(s 130))) $((top + $(s 20))) click 1
expect_pixel $((left + $(s 84))) $((top + $(s 166))) "255,255,224" "the click turned the card to the back"
xdotool mousemove $((left + $(s 130))) $((top + $(s 60)))
sleep 0.3
xdotool type --delay 60 'T22000129364081252010315'
xdotool key Return
xdotool type --delay 60 '4'
expect_pixel $((left + $(s 84))) $((top + $(s 166))) "224,255,224" "the document number is judged valid"
expect_pixel $((left + $(s 14))) $((top + $(s 161))) "192,255,192" "the set is judged correct"
shot correct

# Esc clears, the second Esc quits; the place is in the registry.
xdotool key Escape
expect_pixel $((left + $(s 84))) $((top + $(s 166))) "255,255,224" "Esc empties the fields"
xdotool key Escape
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the second Esc did not quit"
wait "$pid" || fail "the program did not end normally"
[ -n "$(stored WinLeft)" ] || fail "no place in the registry"
if [ "$scale" != 1 ]; then
  # Scaled, the toolkit's places are its own pixels, not the screen's.
  echo "windows session at ${scale}x: 1 passed, 0 failed"
  exit 0
fi
[ "$(stored WinLeft)" = "$left" ] || fail "WinLeft is '$(stored WinLeft)', expected $left"
[ "$(stored WinTop)" = "$top" ] || fail "WinTop is '$(stored WinTop)', expected $top"

# The stored place is where the next start shows the card; a close from
# outside, moved first, stores the new place.
start
wait_for_window || fail "no window on the second run"
eval "$(xdotool getwindowgeometry --shell "$(window_id)")"
[ "$X,$Y" = "$left,$top" ] || fail "the card started at $X,$Y, not at the stored $left,$top"
xdotool mousemove $((left + $(s 130))) $((top + $(s 20))) mousedown 1
for step in 1 2 3 4 5; do xdotool mousemove $((left + $(s 130) + 10 * step)) $((top + $(s 20) + 5 * step)); sleep 0.1; done
xdotool mouseup 1
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$(window_id)")"
[ "$X,$Y" = "$((left + 50)),$((top + 25))" ] || fail "the drag left the card at $X,$Y"
"$wine" taskkill /im Morvik.exe >/dev/null 2>&1 || true
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "taskkill did not close the card"
wait "$pid" || fail "the program did not end normally on taskkill"
[ "$(stored WinLeft)" = "$((left + 50))" ] || fail "taskkill: WinLeft is '$(stored WinLeft)'"
echo "windows session at ${scale}x: 1 passed, 0 failed"

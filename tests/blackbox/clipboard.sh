#!/usr/bin/env bash
# The MRZ through the X server's real clipboard: the first specimen set is
# written by a click on the name line and copied with Ctrl+C, and a clipboard
# client reads the three lines back from the clipboard and from the primary
# selection. Then lower-case lines offered by the client are pasted with
# Ctrl+V, judged correct, and copied back in capitals.
set -euo pipefail

program=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"

command -v xclip >/dev/null || { echo "FAIL: xclip is missing (scripts/deps installs it)"; exit 1; }

name=clipboard
# shellcheck source=screen.sh
. "$(dirname "$0")/screen.sh"

# Reads a selection until it holds the expected text, for up to ten seconds.
expect_selection() { # selection expected-file what
  for _ in $(seq 40); do
    timeout 5 xclip -o -selection "$1" >"$work/got" 2>/dev/null || true
    cmp -s "$work/got" "$2" && return 0
    sleep 0.25
  done
  echo "got:"; cat -A "$work/got"; echo "expected:"; cat -A "$2"
  fail "$3"
}

"$program" &
pids+=($!)
app=$!
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Morvik$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "${window:-}" ] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Keys go to the window under the pointer on a bare X server.
xdotool mousemove $((X + 200)) $((Y + 40)) click 1
expect_pixel $((X + 84)) $((Y + 166)) "255,255,224" "a click turned the card to the back"
xdotool mousemove $((X + 100)) $((Y + 221)) click 1
expect_pixel $((X + 14)) $((Y + 161)) "192,255,192" "the name line wrote a correct set"

xdotool key ctrl+c
printf 'IDD<<T220001293<<<<<<<<<<<<<<<\n6408125<2010315D<<<<<<<<<<<<<4\nMUSTERMANN<<ERIKA<<<<<<<<<<<<<\n' >"$work/specimen1"
expect_selection clipboard "$work/specimen1" "Ctrl+C did not put the lines on the clipboard"
expect_selection primary "$work/specimen1" "Ctrl+C did not offer the lines as the primary selection"

xdotool key Escape
expect_pixel $((X + 84)) $((Y + 166)) "255,255,224" "Esc emptied the fields"
printf 'Scan:\r\nidd<<l01x00t471<<<<<<<<<<<<<<<\r\n8308126<3108011d<<2108<<<<<<<7\r\n' |
  xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
pids+=($!)
sleep 0.5
xdotool key ctrl+v
expect_pixel $((X + 14)) $((Y + 161)) "192,255,192" "the pasted lines were judged correct"
cp "$work/shot.png" ./clipboard-pasted.png
xdotool key ctrl+c
printf 'IDD<<L01X00T471<<<<<<<<<<<<<<<\n8308126<3108011D<<2108<<<<<<<7\nMUSTERMANN<<ERIKA<<<<<<<<<<<<<\n' >"$work/specimen2"
expect_selection clipboard "$work/specimen2" "the pasted set was not copied back"

# A clipboard whose text never ends: Ctrl+V reads only its start, so the
# MRZ lines there are pasted, and the card takes keys again.
xdotool key Escape
expect_pixel $((X + 84)) $((Y + 166)) "255,255,224" "Esc emptied the fields"
/usr/bin/python3 "$(dirname "$0")/endless_clipboard.py" "$work/specimen1" >"$work/owner.log" &
endless=$!
pids+=($endless)
for _ in $(seq 50); do grep -q 'owner ready' "$work/owner.log" && break; sleep 0.1; done
grep -q 'owner ready' "$work/owner.log" || fail "the endless clipboard owner did not start"
xdotool key ctrl+v
expect_pixel $((X + 14)) $((Y + 161)) "192,255,192" "the lines at the start of an endless clipboard were pasted"
kill "$endless"

# A clipboard owner that never answers (a stopped xclip): Ctrl+V gives up
# within a second and pastes nothing, the card takes keys again, and a
# SIGTERM right after the paste ends it at once, with its settings saved.
xdotool key Escape
expect_pixel $((X + 84)) $((Y + 166)) "255,255,224" "Esc emptied the fields"
printf 'T22' | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
owner=$!
pids+=($owner)
sleep 0.5
kill -STOP "$owner"
xdotool key ctrl+v
xdotool type --delay 20 'T220001293'
expect_pixel $((X + 84)) $((Y + 166)) "224,255,224" "the number typed after a hung paste is judged"
xdotool key ctrl+v
began=$(date +%s%N)
kill -TERM "$app"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
took=$((($(date +%s%N) - began) / 1000000))
kill -0 "$app" 2>/dev/null && fail "SIGTERM during a hung paste: still running after 5 s"
wait "$app" || fail "the program did not end normally after SIGTERM"
[ "$took" -lt 2500 ] || fail "SIGTERM during a hung paste took $took ms"
kill -CONT "$owner" 2>/dev/null || true
echo "a hung clipboard owner: the card ended $took ms after SIGTERM"
echo "blackbox clipboard: 1 passed, 0 failed"

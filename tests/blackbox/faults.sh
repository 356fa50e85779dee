#!/usr/bin/env bash
# The real program against a hostile environment: signals from the session,
# odd things where its files belong, other users' folders and many starts at
# the same instant. Every probe runs in folders of its own; only processes
# started here are stopped, by their recorded ids.
#   faults.sh PROGRAM            all probes
#   RACE_ROUNDS=n faults.sh ...  rounds of simultaneous starts (default 4)
set -uo pipefail

program=$1
rounds=${RACE_ROUNDS:-4}
work=$(mktemp -d)
pids=()
failures=0
cleanup() {
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

ok() { echo "ok   $*"; }
bad() { echo "FAIL $*"; failures=$((failures + 1)); }

# A fresh home for one probe: settings and runtime folders of its own.
fresh() {
  home=$work/$1
  mkdir -p "$home/config" && mkdir -m 700 -p "$home/run" "$home/tmp"
  conf=$home/config/Tervan-Software.conf
}

# A background job of a script starts with SIGINT ignored; the program keeps
# an ignored signal ignored, so the probe hands it the default.
start() { # "norun": without XDG_RUNTIME_DIR; sets pid
  local run=(XDG_RUNTIME_DIR="$home/run")
  [ "${1:-}" = norun ] && run=(-u XDG_RUNTIME_DIR)
  env --default-signal=INT,HUP "${run[@]}" XDG_CONFIG_HOME="$home/config" TMPDIR="$home/tmp" \
    "$program" 2>>"$home/stderr" &
  pid=$!
  pids+=("$pid")
}

# The window of one process: both its id and its name must match.
window_of() {
  for _ in $(seq 300); do
    w=$(xdotool search --all --onlyvisible --pid "$1" --name '^Morvik$' 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $2 seconds for the process to end; st := its exit status.
status_of() {
  st=timeout
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; st=$?; return; }
    sleep 0.1
  done
}

# ---- a signal quits as the user does: place and generator state kept -------
for sig in TERM INT HUP; do
  fresh "sig$sig"
  printf '[MorvikG]\nWinLeft=100\nWinTop=90\nGenEn=1\n' >"$conf"
  start
  if ! w=$(window_of "$pid"); then
    bad "SIG$sig: no window; running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no); $(cat "$home/stderr")"
    continue
  fi
  xdotool windowmove "$w" 210 150
  sleep 0.3
  kill -"$sig" "$pid"
  status_of "$pid" 3
  if [ "$st" = 0 ] && grep -qx 'WinLeft=210' "$conf" && grep -qx 'WinTop=150' "$conf" &&
    grep -qx 'Gen=0' "$conf" && grep -qx 'GenEn=1' "$conf"; then
    ok "SIG$sig quits with 0 and keeps the place"
  else
    bad "SIG$sig: exit $st, settings: $(tr '\n' ' ' <"$conf")"
  fi
done

# ---- a FIFO or a folder where the settings file belongs ---------------------
for kind in fifo folder; do
  fresh "$kind"
  if [ "$kind" = fifo ]; then mkfifo "$conf"; else mkdir "$conf"; fi
  start
  if w=$(window_of "$pid"); then
    eval "$(xdotool getwindowgeometry --shell "$w")"
    kill -TERM "$pid"
    status_of "$pid" 3
    if [ "$st" = 0 ] && [ "$X,$Y" = "32,32" ] && { [ -p "$conf" ] || [ -d "$conf" ]; }; then
      ok "a $kind as settings file: defaults, left alone"
    else
      bad "$kind as settings file: exit $st at $X,$Y, now $(stat -c %F "$conf")"
    fi
  else
    bad "$kind as settings file: no window"
  fi
done

# ---- a settings file far too large: not parsed, not touched -----------------
fresh huge
{ printf '[MorvikG]\nWinLeft=300\n'; head -c $((8 * 1024 * 1024)) /dev/zero | tr '\0' ';'; } >"$conf"
sum=$(md5sum <"$conf")
start
if w=$(window_of "$pid"); then
  eval "$(xdotool getwindowgeometry --shell "$w")"
  kill -TERM "$pid"
  status_of "$pid" 5
  lines=$(grep -c 'too large' "$home/stderr")
  if [ "$st" = 0 ] && [ "$X" = 32 ] && [ "$(md5sum <"$conf")" = "$sum" ] && [ "$lines" = 1 ]; then
    ok "an 8 MiB settings file: defaults, untouched, one line on stderr"
  else
    bad "8 MiB settings file: exit $st at x $X, $lines lines, changed: $([ "$(md5sum <"$conf")" = "$sum" ] && echo no || echo yes)"
  fi
else
  bad "8 MiB settings file: no window"
fi

# ---- a runtime folder that is no use: the lock goes to a private folder ----
# elsewhere, and a second start still ends at once.
second_ends() { # "norun" as for start
  local run=(XDG_RUNTIME_DIR="$home/run")
  [ "${1:-}" = norun ] && run=(-u XDG_RUNTIME_DIR)
  env "${run[@]}" XDG_CONFIG_HOME="$home/config" TMPDIR="$home/tmp" \
    XDG_CACHE_HOME="$home/cache" timeout 10 "$program" 2>>"$home/stderr"
}
export XDG_CACHE_HOME
fresh foreign
XDG_CACHE_HOME=$home/cache
mkdir -p "$home/tmp/runtime-$(id -un)"
if chown 65534:65534 "$home/tmp/runtime-$(id -un)" 2>/dev/null; then
  start norun
  if w=$(window_of "$pid") && second_ends norun; then ok "another user's runtime folder: a second start ends"
  else bad "another user's runtime folder: window ${w:-none}, second start: $?, said: $(cat "$home/stderr")"; fi
  kill -TERM "$pid" 2>/dev/null
  status_of "$pid" 3
else
  echo "skip another user's runtime folder: chown not allowed"
fi

fresh readonly
XDG_CACHE_HOME=$home/cache
if mount -t tmpfs -o ro,mode=0700 tmpfs "$home/run" 2>/dev/null; then
  start
  if w=$(window_of "$pid") && second_ends; then ok "a read-only runtime folder: a second start ends"
  else bad "read-only runtime folder: window ${w:-none}, said: $(cat "$home/stderr")"; fi
  kill -TERM "$pid" 2>/dev/null
  status_of "$pid" 3
  umount "$home/run"
else
  echo "skip a read-only runtime folder: mount not allowed"
fi

# A runtime folder that is a link to the user's own private folder is fine.
fresh linked
XDG_CACHE_HOME=$home/cache
rmdir "$home/run"
mkdir -m 700 "$home/realrun"
ln -s realrun "$home/run"
start
if w=$(window_of "$pid") && second_ends && [ -e "$home/realrun/morvik.lock" ]; then
  ok "a linked runtime folder: locked there, a second start ends"
else
  bad "linked runtime folder: window ${w:-none}, said: $(cat "$home/stderr")"
fi
kill -TERM "$pid" 2>/dev/null
status_of "$pid" 3
unset XDG_CACHE_HOME

# ---- no session bus: none is started that would outlive the card -----------
fresh nobus
launchers=$(pgrep -c -x dbus-launch)
env -u DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
  "$program" 2>>"$home/stderr" &
pid=$!
pids+=("$pid")
if window_of "$pid" >/dev/null; then
  kill -TERM "$pid"
  status_of "$pid" 5
  if [ "$(pgrep -c -x dbus-launch)" = "$launchers" ]; then
    ok "without a session bus: none left behind"
  else
    bad "without a session bus: $(pgrep -a -x dbus-launch | tr '\n' ' ') left behind"
  fi
else
  bad "without a session bus: no window; $(cat "$home/stderr")"
fi

# ---- a display or platform that cannot be used: one clear line, exit code 1 --
fresh baddisplay
for setting in DISPLAY= DISPLAY=garbage DISPLAY=:77 "QT_QPA_PLATFORM=garbage"; do
  : >"$home/stderr"
  env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" "$setting" \
    timeout 20 "$program" 2>"$home/stderr"
  st=$?
  if [ "$st" = 1 ] && grep -q "^morvik: " "$home/stderr" && ! grep -qi "reinstall" "$home/stderr" &&
    [ "$(grep -c . "$home/stderr")" -le 2 ]; then
    ok "$setting: exit code 1 and $(head -1 "$home/stderr" | cut -c1-60)..."
  else
    bad "$setting: exit code $st, said: $(tr '\n' '|' <"$home/stderr")"
  fi
done

# ---- twenty starts at the same instant leave exactly one card ---------------
race_round() { # $1: with a lock file left by a killed run (1) or none (0)
  fresh "race$2"
  if [ "$1" = 1 ]; then
    start
    window_of "$pid" >/dev/null
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
  fi
  mkfifo "$home/gate"
  local racers=()
  for _ in $(seq 20); do
    env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp" \
      sh -c 'cat "$1" >/dev/null; exec "$2"' _ "$home/gate" "$program" 2>/dev/null &
    racers+=($!)
    pids+=($!)
  done
  sleep 0.5
  : >"$home/gate" # every racer leaves the gate at once
  local alive=20
  for _ in $(seq 300); do
    alive=0
    for p in "${racers[@]}"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
    [ "$alive" -le 1 ] && break
    sleep 0.1
  done
  sleep 0.5
  alive=0
  for p in "${racers[@]}"; do kill -0 "$p" 2>/dev/null && alive=$((alive + 1)); done
  for p in "${racers[@]}"; do kill -TERM "$p" 2>/dev/null; done
  for p in "${racers[@]}"; do wait "$p" 2>/dev/null; done
  echo "$alive"
}
wrong=0
for round in $(seq "$rounds"); do
  cards=$(race_round $((round % 2)) "$round")
  [ "$cards" = 1 ] || { wrong=$((wrong + 1)); echo "round $round: $cards cards"; }
done
if [ "$wrong" = 0 ]; then ok "$rounds rounds of 20 simultaneous starts: one card each"
else bad "simultaneous starts: $wrong of $rounds rounds without exactly one card"; fi

[ "$failures" = 0 ] || { echo "$failures probe(s) failed"; exit 1; }

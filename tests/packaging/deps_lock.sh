#!/usr/bin/env bash
# scripts/deps while another package manager holds apt's locks, as the
# system's automatic updates do right after boot: it must wait for the lock
# of the package lists and for the dpkg lock instead of failing at once.
# apt works on a scratch root of its own here (APT_CONFIG, DPKG_ADMINDIR):
# no package is known there, so once past the locks the install ends with
# "Unable to locate package" and nothing on the machine changes.
# Arguments: the repository's top folder.
set -euo pipefail
source_dir=$1

if [ "$(id -u)" -ne 0 ]; then
  echo "needs root: scripts/deps calls apt-get through sudo otherwise, which drops APT_CONFIG"
  exit 77
fi

work=$(mktemp -d)
holders=()
deps=""
cleanup() {
  for p in "${holders[@]}" $deps; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- scripts/deps said:"; cat "$work/deps.log"; exit 1; }

# The _apt user fetches the lists, so the scratch root must be readable.
chmod 755 "$work"
mkdir -p "$work"/{dpkg,lists/partial,cache/archives/partial,sources.d,preferences.d,repo}
: >"$work/dpkg/status"
: >"$work/repo/Packages"
echo "deb [trusted=yes] file:$work/repo ./" >"$work/sources.list"
cat >"$work/apt.conf" <<EOF
Dir::State::status "$work/dpkg/status";
Dir::State::lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/sources.d";
Dir::Etc::preferencesparts "$work/preferences.d";
Dir::Bin::dpkg "/bin/false";
EOF
export APT_CONFIG=$work/apt.conf DPKG_ADMINDIR=$work/dpkg

# hold <lock file>: holds it (an fcntl lock, as apt takes it) until killed.
hold() {
  rm -f "$work/held"
  python3 -c '
import fcntl, os, signal, sys
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
signal.pause()' "$1" "$work/held" &
  holders+=($!)
  for _ in $(seq 100); do [ -e "$work/held" ] && return 0; sleep 0.1; done
  echo "FAIL: could not take $1"
  exit 1
}
# until <what> <condition...>: waits up to a minute for the condition while
# scripts/deps runs.
until_seen() {
  local what=$1
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$deps" 2>/dev/null || fail "scripts/deps ended before $what"
    sleep 0.1
  done
  fail "scripts/deps never got to $what"
}

hold "$work/lists/lock"
lists_holder=${holders[-1]}
hold "$work/dpkg/lock-frontend"
frontend_holder=${holders[-1]}

"$source_dir/scripts/deps" run >"$work/deps.log" 2>&1 &
deps=$!

until_seen "waiting for the lists' lock" grep -q 'waiting for another package manager' "$work/deps.log"
kill "$lists_holder"
# The install runs once the update is through; it waits on the dpkg lock.
until_seen "the install" pgrep -P "$deps" -f 'apt-get .* install' >/dev/null
sleep 2
kill -0 "$deps" 2>/dev/null || fail "scripts/deps did not wait for the dpkg lock"
kill "$frontend_holder"

rc=0
wait "$deps" || rc=$?
deps=""
if grep -q '^E: Could not get lock\|^E: Unable to lock\|^E: Unable to acquire' "$work/deps.log"; then
  fail "apt gave up on a lock"
fi
# Past both locks: the install of the first package of the scratch root's
# empty list fails, as it must there.
[ "$rc" -ne 0 ] || fail "scripts/deps claimed success in a root without packages"
grep -q '^E: Unable to locate package build-essential' "$work/deps.log" ||
  fail "the install did not run after the locks were free"
echo "deps lock: 1 passed, 0 failed"

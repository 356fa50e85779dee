#!/usr/bin/env bash
# The card with the real screen reader: Orca speaking German through
# speech-dispatcher and espeak-ng into libao's null output, on a private
# D-Bus session with the accessibility bus. The card is driven through the X
# keyboard; what Orca says is read from the SPEECH OUTPUT lines of its debug
# log, step by step, against a table of what must and must not be said.
#   orca.sh PROGRAM orca-first|card-first
# card-first also switches Orca off and on again while the card runs.
set -euo pipefail

program=$1
order=$2
case "$order" in orca-first | card-first) ;; *) echo "usage: $0 PROGRAM orca-first|card-first"; exit 2 ;; esac
for tool in orca speech-dispatcher dbus-run-session xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps test installs it)"; exit 1; }
done
# A bus of its own: the accessibility bus, the screen reader and the speech
# server all end with the run. With MORVIK_ORCA_ALONE set, processes of its
# own too: Orca will not start while it sees another Orca of the user's, so
# only in a process namespace of their own can two runs go side by side.
if [ -z "${MORVIK_ORCA_SESSION:-}" ]; then
  alone=()
  [ -z "${MORVIK_ORCA_ALONE:-}" ] || alone=(unshare --pid --fork --mount-proc)
  exec "${alone[@]}" env MORVIK_ORCA_SESSION=1 dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
card=""
reader=""
cleanup() {
  [ -z "$card" ] || kill -KILL "$card" 2>/dev/null || true
  [ -z "$reader" ] || pkill -KILL -f -- "--user-prefs $work/orca" || true
  # The speech server leaves the process tree as it starts; its pid file says where it went.
  for f in "$work"/run/speech-dispatcher/pid/*.pid; do
    [ -f "$f" ] && kill -KILL "$(cat "$f")" 2>/dev/null || true
  done
  [ -z "${MORVIK_ORCA_KEEP:-}" ] || cp "$log" "$MORVIK_ORCA_KEEP" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Everything the reader, the speech server and the card keep goes to $work;
# nothing the card is told comes from the environment (no accessibility
# variable is set).
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export LANG=C.UTF-8 LANGUAGE=de
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$work/orca"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
echo "default_driver=null" >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
CONF
log=$work/orca.log

fail() {
  echo "FAIL ($order): $*"
  [ -f "$log" ] && { echo "--- what Orca said last:"; spoken | tail -25; }
  exit 1
}

# Asking for the accessibility bus's address starts it, as a desktop does.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

spoken() { grep -a "SPEECH OUTPUT: '" "$log" 2>/dev/null | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?\{.*$//"; }
count() { spoken | wc -l; }

# Waits until Orca has said nothing new for two seconds (at most 15): it
# works through the card's events well after they happened.
settle() {
  local last now quiet=0
  last=$(count)
  for _ in $(seq 75); do
    sleep 0.2
    now=$(count)
    if [ "$now" = "$last" ]; then
      quiet=$((quiet + 1))
      [ $quiet -ge 10 ] && return 0
    else
      quiet=0
      last=$now
    fi
  done
}

start_reader() {
  : >"$log"
  # Orca writes its debug file through a block buffer; on a terminal the
  # buffer is a line, so each utterance is in the log as it is said.
  script -q -f -c "orca --user-prefs '$work/orca' --debug-file /dev/stdout" "$log" >/dev/null 2>&1 &
  reader=$!
  # Its first words say it is up; the time that takes varies a lot.
  for _ in $(seq 150); do
    spoken | grep -q "Bildschirmleser an" && { settle; return 0; }
    sleep 0.2
  done
  fail "Orca said nothing within 30 seconds"
}

# Orca itself is asked to end, not the terminal its log goes through; it
# does not always manage to, and then it is ended.
stop_reader() {
  pkill -TERM -f -- "--user-prefs $work/orca" || true
  for _ in $(seq 25); do
    kill -0 "$reader" 2>/dev/null || break
    sleep 0.2
  done
  pkill -KILL -f -- "--user-prefs $work/orca" || true
  wait "$reader" 2>/dev/null || true
  reader=""
}

start_card() {
  "$program" &
  card=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Morvik$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no window appeared"
}

# One row: what the user does, what Orca must say in this order, and a
# pattern it must not say. A must-say entry is a pattern; "once:" before it
# means exactly once. Entries are separated by ";".
check() { # description must mustnot lines...
  local what=$1 must=$2 mustnot=$3 said=$4 from=1 entry pattern hits at
  IFS=';' read -ra entries <<<"$must"
  for entry in "${entries[@]}"; do
    [ -n "$entry" ] || continue
    pattern=${entry#once:}
    hits=$(grep -c -E -- "$pattern" <<<"$said" || true)
    if [ "$entry" != "$pattern" ] && [ "$hits" -ne 1 ]; then
      fail "$what: '$pattern' was said $hits times, not once: $(tr '\n' '|' <<<"$said")"
    fi
    at=$(tail -n +"$from" <<<"$said" | grep -n -E -m1 -- "$pattern" | cut -d: -f1 || true)
    [ -n "$at" ] || fail "$what: '$pattern' was not said (in this order): $(tr '\n' '|' <<<"$said")"
    from=$((from + at - 1))
  done
  if [ -n "$mustnot" ] && grep -q -E -- "$mustnot" <<<"$said"; then
    fail "$what: said '$(grep -E -m1 -- "$mustnot" <<<"$said")': $(tr '\n' '|' <<<"$said")"
  fi
}

# Runs a table: action :: must :: mustnot per row. An action is xdotool's
# arguments, or "clip TEXT" to offer a clipboard.
run_rows() {
  local row action must mustnot before said
  for row in "$@"; do
    action=${row%%::*}
    row=${row#*::}
    must=${row%%::*}
    mustnot=${row#*::}
    before=$(count)
    # shellcheck disable=SC2086
    xdotool $action
    settle
    said=$(spoken | tail -n +"$((before + 1))")
    printf '%-28s | %s\n' "$action" "$(tr '\n' '|' <<<"$said")"
    check "$action" "$must" "$mustnot" "$said"
  done
}

verdicts='Korrekt|Fehlerhaft|Unvollständig'

if [ "$order" = orca-first ]; then
  start_reader
  start_card
else
  start_card
  # The intro turns the card before anybody listens.
  sleep 3
  start_reader
fi
window=$(xdotool search --onlyvisible --name '^Morvik$' | head -1)
xdotool windowfocus --sync "$window"
# The card, turned to its back, with the focus in the first field.
for _ in $(seq 75); do
  spoken | grep -q "Ausweis-Nummer mit Prüfziffer" && break
  sleep 0.2
done
settle
check "the start" "Ausweis-Nummer mit Prüfziffer" "$verdicts" "$(spoken)"

rows=(
  "type --delay 120 T22000129::once:^Unvollständig::Korrekt|Fehlerhaft|gültig"
  # A full field hands on the focus: its result first, then the next field once.
  "type 3::^gültig;once:Geburts-Datum mit Prüfziffer;unvollständig::$verdicts|Geburts-Datum \\+"
  "type --delay 120 6408125::^gültig;once:Gültig bis mit Prüfziffer::$verdicts"
  "type --delay 120 2010315::^gültig;once:Versions-Nummer;leer lassen::$verdicts"
  "key Return::once:Gesamt-Prüfziffer::$verdicts"
  # The focused field's state and the verdict, at once and once.
  "type 3::Prüfziffer falsch, erwartet 4;once:Fehlerhaft !::Korrekt"
  "key BackSpace::once:Unvollständig::Korrekt|Fehlerhaft"
  "type 4::gültig;once:Korrekt !::Fehlerhaft|Unvollständig"
  "key Escape::Felder geleert;once:Ausweis-Nummer mit Prüfziffer::$verdicts"
  # The specimen: what happened, the verdict and where the focus is, also
  # when the verdict and the focus stay as they were.
  "key alt+m::once:Gesamt-Prüfziffer;Muster eingetragen;once:Korrekt !::Fehlerhaft"
  "key alt+m::Muster eingetragen. Korrekt ! Gesamt-Prüfziffer, gültig::Fehlerhaft"
  # Copied, cleared and pasted back: the verdict once more.
  "key ctrl+c::::$verdicts"
  "key alt+l::Felder geleert;once:Ausweis-Nummer mit Prüfziffer::$verdicts"
  "key ctrl+v::once:Korrekt !::Fehlerhaft|Unvollständig"
  "key alt+l::Felder geleert::$verdicts"
  # The generator by ear.
  "key F12::Generator verfügbar::"
  "key alt+g::Generator an;once:Ausweis-Nummer;Platzhalter Nummer::Zeichen N|nicht ausgewählt|Ausweis-Nr"
  "key Tab::Platzhalter Jahr;once:Geburts-Jahr;00-99::Geburts-Datum|^J"
  "type 85::::Zeichen"
  "key alt+z::Zufallswerte eingetragen. Korrekt !::Fehlerhaft"
  "key alt+z::Zufallswerte eingetragen. Korrekt !::Fehlerhaft"
  "key alt+g::Generator aus;once:Ausweis-Nummer mit Prüfziffer::nicht ausgewählt"
)
run_rows "${rows[@]}"

if [ "$order" = card-first ]; then
  # The screen reader switched off and on again finds the card as it was.
  stop_reader
  start_reader
  xdotool windowfocus --sync "$window"
  run_rows "key alt+m::Muster eingetragen. Korrekt !::Fehlerhaft"
fi
echo "ok ($order)"

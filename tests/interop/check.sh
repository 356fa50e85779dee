#!/usr/bin/env bash
# Has the npm package "mrz", an MRZ parser written independently of this
# program, judge the lines that the card window copies. Installs the pinned
# package into the build folder; skipped (exit 77) without Node and npm.
set -euo pipefail

dump=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIP: node and npm are needed for the independent MRZ parser"
  exit 77
fi

mkdir -p "$work"
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" || [ ! -d "$work/node_modules/mrz" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$work/"
  if ! (cd "$work" && npm ci --no-audit --no-fund --loglevel=error); then
    rm -f "$work/package-lock.json"
    echo "SKIP: npm ci could not install the pinned MRZ parser (no registry?)"
    exit 77
  fi
fi
cp "$here/check_lines.mjs" "$work/"
"$dump" | node "$work/check_lines.mjs"

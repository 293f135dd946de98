#!/usr/bin/env bash
# Installs the big-number baseline (break_infinity.js, from the npm registry) into CACHE/npm.
# The cache lives in the build folder and is never committed.
set -euo pipefail
cache="${1:?usage: setup.sh CACHE_DIR}"
version=2.2.0
dir="$cache/npm"
if [ -f "$dir/node_modules/break_infinity.js/package.json" ] &&
   grep -q "\"version\": \"$version\"" "$dir/node_modules/break_infinity.js/package.json"; then
  exit 0
fi
command -v node >/dev/null && command -v npm >/dev/null || { echo "bignum baseline: needs node and npm" >&2; exit 1; }
mkdir -p "$dir"
npm install --prefix "$dir" --no-audit --no-fund --no-save --loglevel=error "break_infinity.js@$version" >&2

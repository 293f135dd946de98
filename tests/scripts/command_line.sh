# The binary's own errors: unknown options, script mistakes and a missing display.
source "$(dirname "$0")/lib.sh"

set +e
"$GAME" --frobnicate > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -eq 2 ] || fail "unknown option exits $code, not 2"
grep -q "unknown option '--frobnicate'" "$WORK/out" || fail "unknown option not named"
grep -q -- "--headless" "$WORK/out" || fail "usage not printed"

"$GAME" --help | grep -q -- "--data-dir DIR" || fail "--help does not list --data-dir"

printf 'wait 0.1\nfly away\n' > "$WORK/bad.txt"
set +e
"$GAME" --headless --data-dir "$WORK/data" --script "$WORK/bad.txt" > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -eq 1 ] || fail "a script error exits $code, not 1"
grep -q "bad.txt:2: unknown command 'fly'" "$WORK/out" || fail "the script error does not name file and line: $(cat "$WORK/out")"

printf 'tap cell:9,9\n' > "$WORK/target.txt"
set +e
"$GAME" --headless --data-dir "$WORK/data" --script "$WORK/target.txt" > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -eq 1 ] || fail "an unknown target exits $code, not 1"
grep -q "target.txt:1: unknown target 'cell:9,9'" "$WORK/out" || fail "unknown target not named: $(cat "$WORK/out")"

# No display and no --headless: one line that says how to run headless.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$GAME" --data-dir "$WORK/data" > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -eq 1 ] || fail "no display exits $code, not 1"
grep -q -- "--headless" "$WORK/out" || fail "no hint to run headless: $(cat "$WORK/out")"
echo ok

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

# Input the game cannot mean: each exits naming the option, in seconds, changing nothing.
expect_refused() {  # CODE TEXT ARGS...: exits CODE within a minute, TEXT in the output
  local want="$1" text="$2"; shift 2
  set +e
  timeout 60 "$GAME" --headless --data-dir "$WORK/data" "$@" > "$WORK/out" 2>&1; code=$?
  set -e
  [ "$code" -eq "$want" ] || fail "$* exits $code, not $want: $(tail -3 "$WORK/out")"
  grep -qF -- "$text" "$WORK/out" || fail "$*: the message does not say '$text': $(tail -3 "$WORK/out")"
}
printf 'wait 0.1\nquit\n' > "$WORK/short.txt"
expect_refused 2 "--size needs WIDTHxHEIGHT, each side 64 to 4096" --size 16384x16384 --script "$WORK/short.txt"
expect_refused 2 "--fixed-dt needs seconds between 0.001 and 1" --fixed-dt 1e-9 --script "$WORK/short.txt"
expect_refused 1 "/dev/zero: --script needs a regular file" --script /dev/zero
mkdir -p "$WORK/folder"
expect_refused 1 "folder: --script needs a regular file" --script "$WORK/folder"
expect_refused 1 "--set clock=1e10: the clock moves by a number of seconds that keeps it between the years 1970 and 2200" \
  --set clock=1e10 --script "$WORK/short.txt"
printf 'wait 0.5\nclock +10000000000\nquit\n' > "$WORK/far.txt"
expect_refused 1 "far.txt:2: clock: moving by" --fixed-dt 0.016667 --script "$WORK/far.txt"

# An unknown language is refused before the save is touched: the saved one stays.
run_script french --lang fr <<SCRIPT
wait 0.5
quit
SCRIPT
expect_refused 2 "--lang xx: the languages are en, fr, de, ru, vi and zh-CHS" --lang xx --script "$WORK/short.txt"
[ "$(sqlite3 "$WORK/data/save.db" "SELECT value FROM prefs WHERE key = 'PlayerLanguage'")" = fr ] ||
  fail "--lang xx changed the saved language"

# A script saved with a byte-order mark runs as written.
printf '\xef\xbb\xbfwait 0.5\ncheck /language "fr"\nquit\n' > "$WORK/bom.txt"
"$GAME" --headless --fixed-dt 0.016667 --data-dir "$WORK/data" --script "$WORK/bom.txt" > "$WORK/out" 2>&1 ||
  fail "a script with a byte-order mark does not run: $(tail -3 "$WORK/out")"

# No display and no --headless: one line that says how to run headless.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= "$GAME" --data-dir "$WORK/data" > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -eq 1 ] || fail "no display exits $code, not 1"
grep -q -- "--headless" "$WORK/out" || fail "no hint to run headless: $(cat "$WORK/out")"
echo ok

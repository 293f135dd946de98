# --export on one data folder and --import on another give the same game; a bad code is refused
# with its reason and leaves the save as it was.
source "$(dirname "$0")/lib.sh"

run_script play <<SCRIPT
wait 2
key B
frames 2
key B
frames 2
key B
wait 3
quit
SCRIPT
run_script look <<SCRIPT
wait 2
state $WORK/a.json
quit
SCRIPT
"$GAME" --data-dir "$WORK/data" --export "$WORK/code.txt" >/dev/null || fail "--export failed"
grep -q '^TIDEPOOL-SAVE-1:' "$WORK/code.txt" || fail "the code file does not hold a code"

"$GAME" --data-dir "$WORK/other" --import "$WORK/code.txt" > "$WORK/import.out" || fail "--import failed"
grep -q "kept as" "$WORK/import.out" || fail "--import does not say where the save before it is kept"
printf 'wait 2\nstate %s\nquit\n' "$WORK/b.json" > "$WORK/look2.txt"
"$GAME" --headless --fixed-dt 0.016667 --seed 1 --data-dir "$WORK/other" --script "$WORK/look2.txt" >/dev/null 2>&1 || fail "the imported game does not start"
same() { python3 -c 'import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:3]); sys.exit(0 if all(a[k]==b[k] for k in ("board","player")) else 1)' "$1" "$2"; }
same "$WORK/a.json" "$WORK/b.json" || fail "the imported game differs from the exported one"

# A code with one character changed, and a file that is not a code: refused, the save untouched.
before=$(sqlite3 "$WORK/other/save.db" "SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM prefs ORDER BY key)")
python3 -c 'import sys; s=open(sys.argv[1]).read(); i=len(s)//2; open(sys.argv[2],"w").write(s[:i]+("A" if s[i]!="A" else "B")+s[i+1:])' "$WORK/code.txt" "$WORK/bad.txt"
for bad in "$WORK/bad.txt" /etc/hostname "$WORK/missing.txt"; do
  if "$GAME" --data-dir "$WORK/other" --import "$bad" 2> "$WORK/refused.err"; then fail "--import took $bad"; fi
  grep -q "refused\|not a file" "$WORK/refused.err" || fail "--import $bad does not say why it refused: $(cat "$WORK/refused.err")"
done
after=$(sqlite3 "$WORK/other/save.db" "SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM prefs ORDER BY key)")
[ "$before" = "$after" ] || fail "a refused code changed the save"
echo ok

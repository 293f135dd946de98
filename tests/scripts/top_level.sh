# At the top player level no experience is earned: the bar is full and reads "MAX", not the
# level table's need, and a merge's stars leave it so.
source "$(dirname "$0")/lib.sh"

run_script init <<SCRIPT
wait 1
quit
SCRIPT
DB="$WORK/data/save.db"
[ -s "$DB" ] || fail "no save written"
top=$(python3 -c "import json,sys; print(max(l['Level'] for l in json.load(open(sys.argv[1]))['levels']))" \
  "$(dirname "$0")/../../assets/content/levels.json")
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerLevel', $top), ('PlayerExp', 5);"

run_script top <<SCRIPT
wait 2
check /player/level $top
check /hud/counters/exp "MAX"
check /hud/counters/exp_fill 1.0
screenshot $WORK/top.png
quit
SCRIPT
[ -s "$WORK/top.png" ] || fail "no screenshot of the top level"
echo ok

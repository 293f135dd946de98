# A save that is deleted or damaged comes back from the newest copy the game made at start, with
# the board the player left and a notice saying which copy; --reset still starts afresh.
source "$(dirname "$0")/lib.sh"

# A game with four cats, then a second start that makes the copy of it.
run_script first <<SCRIPT
wait 2
key B
frames 2
key B
frames 2
key B
frames 2
key B
wait 0.5
wait 3
quit
SCRIPT
run_script second <<SCRIPT
wait 2
state $WORK/before.json
quit
SCRIPT
ls "$WORK/data/backups/"save-*.db >/dev/null 2>&1 || fail "no copy of the save in backups/"

board() { python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["board"], sort_keys=True))' "$1"; }

for damage in delete garble; do
  case $damage in
    delete) rm -f "$WORK/data/save.db" "$WORK/data/save.db-wal" "$WORK/data/save.db-shm" ;;
    garble) printf 'not a save at all %.0s' $(seq 1 400) > "$WORK/data/save.db"; rm -f "$WORK/data/save.db-wal" "$WORK/data/save.db-shm" ;;
  esac
  run_script "back-$damage" <<SCRIPT
wait 2
state $WORK/after-$damage.json
screenshot $WORK/after-$damage.png
quit
SCRIPT
  [ "$(board "$WORK/before.json")" = "$(board "$WORK/after-$damage.json")" ] || fail "$damage: the board did not come back from the copy"
  grep -q "went back to its copy of" "$WORK/data/tidepool.log" "$WORK/after-$damage.json" || fail "$damage: the player is not told which copy came back"
done
ls "$WORK/data/"save.db.corrupt-* >/dev/null 2>&1 || fail "the damaged save was not kept aside"

run_script reset --reset <<SCRIPT
wait 2
state $WORK/reset.json
quit
SCRIPT
[ "$(board "$WORK/before.json")" != "$(board "$WORK/reset.json")" ] || fail "--reset brought the copy back instead of a fresh game"
echo ok

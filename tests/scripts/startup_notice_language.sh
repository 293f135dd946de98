# The notice about a save put back from its copy reads in the player's language, with the copy's
# date and time filled in.
source "$(dirname "$0")/lib.sh"

run_script first --lang de <<SCRIPT
wait 2
quit
SCRIPT
# the copy is made as an existing save opens
run_script second <<SCRIPT
wait 2
quit
SCRIPT
ls "$WORK/data/backups/"save-*.db >/dev/null 2>&1 || fail "no copy of the save in backups/"
rm -f "$WORK/data/save.db" "$WORK/data/save.db-wal" "$WORK/data/save.db-shm"

# The offer reads in the device's language (the fresh save knows no other); once the copy is
# back, the game and its notice are in the copy's.
run_script back <<SCRIPT
wait 2
check /dialog "BackupOfferDialog"
tap button:RestoreBackup
wait 3
state $WORK/back.json
quit
SCRIPT
python3 - "$WORK/back.json" <<'PY' || fail "the notice is not in German with the copy's date"
import json, re, sys
toast = json.load(open(sys.argv[1]))["toast"]
assert re.fullmatch(r"Der Spielstand fehlte\. Das Spiel hat seine Kopie vom \d{4}-\d\d-\d\d \d\d:\d\d zurückgeholt\.", toast or ""), toast
PY
echo "start-up notice: ok"

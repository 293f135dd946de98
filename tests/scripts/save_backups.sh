# A save that is deleted or damaged: the next start offers the newest copy the game made, saying
# from when, and the player goes back to it (the board they left, a notice saying which copy) or
# starts a fresh game; --reset still starts afresh without asking.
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

# The next start asks, and must be answered: going back brings the board of the copy; a fresh
# game keeps the fresh save. A game that ends before the answer asks again at the next start.
# Either way the damaged save stays kept aside and the fresh save is never backed up meanwhile.
copies() { ls "$WORK/data/backups/" | sort | tr '\n' ' '; }
for case in delete:RestoreBackup garble:RestoreBackup delete:StartFresh garble:StartFresh; do
  damage=${case%%:*} answer=${case#*:}
  case $damage in
    delete) rm -f "$WORK/data/save.db" "$WORK/data/save.db-wal" "$WORK/data/save.db-shm" ;;
    garble) printf 'not a save at all %.0s' $(seq 1 400) > "$WORK/data/save.db"; rm -f "$WORK/data/save.db-wal" "$WORK/data/save.db-shm" ;;
  esac
  kept_before=$(copies)
  run_script "unanswered-$damage-$answer" <<SCRIPT
wait 2
check /dialog "BackupOfferDialog"
key Escape
tap 540 80
wait 0.5
check /dialog "BackupOfferDialog"
check /save_code/offer_pending true
screenshot $WORK/offer-$damage.png
state $WORK/offer-$damage.json
quit
SCRIPT
  [ "$(copies)" = "$kept_before" ] || fail "$damage: a copy was made of the fresh save while the offer waited ($kept_before -> $(copies))"
  run_script "back-$damage-$answer" <<SCRIPT
wait 2
check /dialog "BackupOfferDialog"
tap button:$answer
wait 3
check /dialog null
check /save_code/offer_pending false
state $WORK/after-$damage-$answer.json
screenshot $WORK/after-$damage-$answer.png
quit
SCRIPT
  python3 - "$WORK/offer-$damage.json" "$damage" <<'PY' || fail "$damage: the offer does not say which copy it is"
import json, sys
s = json.load(open(sys.argv[1]))
t = s["texts"]
assert "kept a copy of it from" in t["label_text"], t
assert t["RestoreBackupLabel"].startswith("Go back to the copy of "), t
assert t["StartFreshLabel"] == "Start a fresh game", t
assert ("kept as save.db.corrupt-" in t["label_text"]) == (sys.argv[2] == "garble"), t["label_text"]
PY
  if [ "$answer" = RestoreBackup ]; then
    [ "$(board "$WORK/before.json")" = "$(board "$WORK/after-$damage-$answer.json")" ] || fail "$damage: the board did not come back from the copy"
    grep -q "went back to its copy of" "$WORK/after-$damage-$answer.json" || fail "$damage: the player is not told which copy came back"
  else
    [ "$(board "$WORK/before.json")" != "$(board "$WORK/after-$damage-$answer.json")" ] || fail "$damage: a fresh game was asked for, the copy came back"
    run_script "again-$damage" <<SCRIPT
wait 2
check /dialog null
quit
SCRIPT
    # Put the good game back for the next case.
    rm -f "$WORK/data/save.db" "$WORK/data/save.db-wal" "$WORK/data/save.db-shm"
    run_script "refill-$damage" <<SCRIPT
wait 2
tap button:RestoreBackup
wait 3
quit
SCRIPT
  fi
done
ls "$WORK/data/"save.db.corrupt-* >/dev/null 2>&1 || fail "the damaged save was not kept aside"
[ "$(ls "$WORK/data/"save.db.corrupt-* | wc -l)" -ge 2 ] || fail "a damaged save was not kept aside by each answer"

run_script reset --reset <<SCRIPT
wait 2
state $WORK/reset.json
quit
SCRIPT
[ "$(board "$WORK/before.json")" != "$(board "$WORK/reset.json")" ] || fail "--reset brought the copy back instead of a fresh game"
echo ok

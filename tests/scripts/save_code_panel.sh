# The settings panel's export and import: the code goes to the clipboard and a file, a changed
# game goes back to the exported one after the player confirms, and the game rebuilt on the
# imported save is the one a fresh start of that save shows (nothing of the changed game left).
# Bad codes are refused with their reason in the player's language and change nothing.
source "$(dirname "$0")/lib.sh"

# Sections of the state that a game rebuilt in the same process and a fresh start must agree on.
SAME_SECTIONS="board player track missions wheel speed_up more_cash offline equipment level_up bonus exchange shop tour
  hud/counters hud/flying hud/fx_speed_up hud/fx_multi_coins hud/effects_over_dialogs hud/effects_under_dialogs"
same() {
  python3 - "$@" <<'PY'
import json, sys
# The clock moves on between the two: what it alone changes is left out.
CLOCK = {"last_online", "reset_in", "next_turn_seconds", "next_turn_text"}
def strip(v):
    if isinstance(v, dict): return {k: strip(x) for k, x in v.items() if k not in CLOCK}
    if isinstance(v, list): return [strip(x) for x in v]
    return v
a, b = (strip(json.load(open(f))) for f in sys.argv[1:3])
def at(state, path):
    for part in path.split("/"): state = state.get(part) if isinstance(state, dict) else None
    return state
bad = [k for k in sys.argv[3].split() if at(a, k) != at(b, k)]
for k in bad:
    x, y = json.dumps(at(a, k), sort_keys=True), json.dumps(at(b, k), sort_keys=True)
    i = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), 0)
    print(f"  {k} differs at: {x[max(0, i - 80):i + 120]}\n              vs: {y[max(0, i - 80):i + 120]}", file=sys.stderr)
sys.exit(1 if bad else 0)
PY
}

run_script panel <<SCRIPT
wait 2
key B
frames 2
key B
frames 2
key B
wait 0.5
key U
wait 1
state $WORK/exported-game.json
tap button:OpenSettings
wait 0.5
tap button:ExportSave
wait 0.3
state $WORK/exported.json
tap button:CloseHud
wait 0.3
key B
frames 2
key B
wait 0.5
key U
wait 1
drag cell:0,0 track 0.3
wait 1
tap button:OpenSpeedUp
wait 0.5
tap button:FreeSpeedUp
wait 20
tap button:CloseAd
wait 0.5
tap button:Close
wait 0.5
tap button:GetReward
state $WORK/changed.json
tap button:OpenSettings
wait 0.5
tap button:ImportSave
wait 0.5
check /dialog "ImportConfirmDialog"
state $WORK/confirm.json
tap button:ConfirmImport
wait 3
state $WORK/imported.json
quit
SCRIPT

python3 - "$WORK" <<'PY' || fail "export, change and import did not bring the exported game back"
import json, os, sys
w = sys.argv[1]
load = lambda n: json.load(open(os.path.join(w, n + ".json")))
exported, changed, confirm, imported = load("exported"), load("changed"), load("confirm"), load("imported")
toast = exported["toast"] or ""
files = sorted(os.listdir(os.path.join(w, "data", "exports")))
assert len(files) == 1 and files[0].startswith("save-") and files[0].endswith(".txt"), files
code = open(os.path.join(w, "data", "exports", files[0])).read().strip()
assert code.startswith("TIDEPOOL-SAVE-1:"), code[:40]
assert exported["services"]["clipboard"] == code, "the clipboard does not hold the code written to the file"
assert files[0] in toast and "clipboard" in toast, toast
assert changed["board"] != exported["board"], "the game did not change between export and import"
assert changed["track"]["runners"] == 1 and changed["speed_up"]["running"], (changed["track"], changed["speed_up"])
text = confirm["texts"]["label_text"]
assert "level 1" in text, text
assert imported["board"] == load("exported-game")["board"], "the imported board is not the exported one"
assert imported["dialog"] is None and imported["scene"] == "Scene-Dev", (imported["dialog"], imported["scene"])
assert "imported" in (imported["toast"] or ""), imported["toast"]
assert imported["save_code"]["last_import_from"] is None  # a new game scene, a new manager
PY
ls "$WORK/data/backups/"save-*.db >/dev/null 2>&1 || fail "the game before the import was not backed up"
grep -q "imported .* values; the save before it is kept as" "$WORK/data/tidepool.log" || fail "the log does not say where the game before the import went"
# The imported game is the newest copy at once: a save lost before the next start brings it back.
# (Copies of one second are named -2, -3...: the highest is the latest.)
newest=$(python3 -c 'import glob, re, sys
order = lambda p: (re.sub(r"-\d+\.db$", ".db", p), int((re.findall(r"-(\d+)\.db$", p) or ["1"])[0]))
print(max(glob.glob(sys.argv[1] + "/save-*.db"), key=order))' "$WORK/data/backups")
board_of() { sqlite3 "$1" "SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM prefs WHERE key GLOB 'Item*' ORDER BY key)"; }
[ "$(board_of "$newest")" = "$(board_of "$WORK/data/save.db")" ] || fail "the newest copy after the import is not the imported game"

run_script fresh <<SCRIPT
wait 2
state $WORK/fresh.json
quit
SCRIPT
same "$WORK/imported.json" "$WORK/fresh.json" "$SAME_SECTIONS" || fail "the game rebuilt on the imported save differs from a fresh start of it"

# Refused codes: from import.txt (a new session's clipboard is empty), each with its reason, the
# save as it was and no dialog.
python3 - "$WORK" <<'PY'
import base64, json, os, sys, zlib
w = sys.argv[1]
code = open(os.path.join(w, "data", "exports", sorted(os.listdir(os.path.join(w, "data", "exports")))[0])).read().strip()
body = code[len("TIDEPOOL-SAVE-1:"):code.rindex(":")]
packed = base64.urlsafe_b64decode(body + "=" * (-len(body) % 4))
doc = json.loads(zlib.decompress(packed))
def encode(d, version=1):
    p = zlib.compress(json.dumps(d).encode(), 9)
    return f"TIDEPOOL-SAVE-{version}:" + base64.urlsafe_b64encode(p).decode().rstrip("=") + ":%08x" % zlib.crc32(p)
doc["prefs"]["PlayerLevel"] = 99999
i = len(code) // 2
cases = {
    "not_code": "hello, this is a letter and not a save",
    "changed": code[:i] + ("A" if code[i] != "A" else "B") + code[i + 1:],
    "cut": code[: len(code) // 3],
    "version": encode(json.loads(zlib.decompress(packed)), 7),
    "value": encode(doc),
}
for name, text in cases.items():
    open(os.path.join(w, "bad-" + name + ".txt"), "w").write(text)
PY
# Stamps (the last time online, boosts) move with every session and are left out.
before=$(sqlite3 "$WORK/data/save.db" "SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM prefs WHERE value NOT GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' ORDER BY key)")
for case in not_code:"not a save code" changed:"damaged or incomplete" cut:"damaged or incomplete" \
            version:"another version" value:"PlayerLevel"; do
  name=${case%%:*} reason=${case#*:}
  cp "$WORK/bad-$name.txt" "$WORK/data/import.txt"
  run_script "refuse-$name" <<SCRIPT
wait 2
tap button:OpenSettings
wait 0.5
tap button:ImportSave
wait 0.3
state $WORK/refused-$name.json
quit
SCRIPT
  python3 - "$WORK/refused-$name.json" "$reason" <<'PY' || fail "the code $name was not refused with its reason"
import json, sys
s = json.load(open(sys.argv[1]))
assert s["save_code"]["last_import_from"] == "file", s["save_code"]
assert sys.argv[2] in (s["toast"] or ""), s["toast"]
assert s["dialog"] == "SettingManager", s["dialog"]
PY
done
after=$(sqlite3 "$WORK/data/save.db" "SELECT group_concat(key || '=' || value, ';') FROM (SELECT * FROM prefs WHERE value NOT GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' ORDER BY key)")
[ "$before" = "$after" ] || { diff <(tr ";" "\n" <<<"$before") <(tr ";" "\n" <<<"$after") >&2; fail "a refused code changed the save"; }

# Nothing to import: the toast names the file to put a code in.
rm -f "$WORK/data/import.txt"
run_script nothing <<SCRIPT
wait 2
tap button:OpenSettings
wait 0.5
tap button:ImportSave
wait 0.3
state $WORK/nothing.json
quit
SCRIPT
python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); t=s["toast"] or ""; sys.exit(0 if "import.txt" in t and s["save_code"]["last_import_from"]=="nowhere" else 1)' "$WORK/nothing.json" \
  || fail "importing with nothing to import does not say where a code goes"

# A good code in import.txt is taken from there and asks first; keeping the game changes nothing.
cp "$WORK/data/exports/"save-*.txt "$WORK/data/import.txt"
run_script keep <<SCRIPT
wait 2
tap button:OpenSettings
wait 0.5
tap button:ImportSave
wait 0.3
check /dialog "ImportConfirmDialog"
check /save_code/last_import_from "file"
tap button:KeepGame
wait 0.5
check /dialog null
state $WORK/kept.json
quit
SCRIPT
same "$WORK/fresh.json" "$WORK/kept.json" "board player" || fail "keeping the game changed it"
echo ok

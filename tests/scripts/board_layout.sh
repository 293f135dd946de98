# The board as it grows with the player's level: every row of cells in play sits centred under
# the track (a short last row too, not hanging at the left), and a drag onto the lone cell of a
# short row lands there.
source "$(dirname "$0")/lib.sh"

run_script init <<SCRIPT
wait 1
quit
SCRIPT
DB="$WORK/data/save.db"
for level in 1 2 3 5; do
  sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerLevel', $level);"
  run_script "level$level" <<SCRIPT
wait 2
state $WORK/board-$level.json
screenshot $WORK/board-$level.png
quit
SCRIPT
done

python3 - "$WORK" <<'PY' || fail "a row of the board is off centre"
import json, sys
work = sys.argv[1]
for level, per_row in ((1, [2, 2]), (2, [4, 2]), (3, [4, 3]), (5, [4, 4, 1])):
    board = json.load(open(f"{work}/board-{level}.json"))["board"]
    rows = {}
    for c in board["cells"]:
        rows.setdefault(c["y"], []).append(c["at"][0])
    counts = [len(rows[y]) for y in sorted(rows)]
    if counts != per_row:
        print(f"level {level}: rows of {counts}, not {per_row}", file=sys.stderr)
        sys.exit(1)
    for y, xs in rows.items():
        middle = sum(xs) / len(xs)
        if abs(middle - 540) > 2:
            print(f"level {level}: row {y} is centred at x={middle}, not 540", file=sys.stderr)
            sys.exit(1)
PY

# At level 5 the ninth cell stands alone in the third row; a cat dragged there lands there (and
# one dragged from there lands in the first cell).
run_script drop <<SCRIPT
wait 2
key B
wait 0.4
key U
wait 0.4
state $WORK/drop.json
quit
SCRIPT
read -r FROM TO CHECK < <(python3 - "$WORK/drop.json" <<'PY'
import json, sys
cells = json.load(open(sys.argv[1]))["board"]["cells"]
cat = next(c for c in cells if c["kind"] == "cat")
if (cat["x"], cat["y"]) == (0, 2):
    print("cell:0,2 cell:0,0 0")
else:
    print(f"cell:{cat['x']},{cat['y']} cell:0,2 8")
PY
)
run_script lone <<SCRIPT
wait 2
drag $FROM $TO 0.4
wait 0.6
check /board/cells/$CHECK/kind "cat"
quit
SCRIPT

if [ -n "${SHOTS_DIR:-}" ]; then cp "$WORK"/*.png "$SHOTS_DIR"/; fi
echo "board layout: ok"

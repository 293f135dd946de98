# Toasts as a player meets them: the shop's "No free spot" stays long enough to read, clear of
# the Buy and Upgrade buttons it is about, and a toast never takes the tap meant for the button
# under it.
source "$(dirname "$0")/lib.sh"

run_script init <<SCRIPT
wait 1
quit
SCRIPT
sqlite3 "$WORK/data/save.db" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerCoins', '5000000'), ('PlayerCoinsUnit', 0), ('PlayerLevelUnlocked', 4);"

# A full board (four boxes), then Buy in the kitty shop.
run_script full <<SCRIPT
wait 2.5
key B
frames 2
key B
frames 2
key B
frames 2
key B
wait 0.5
check /board/free 0
tap button:OpenKittyShop
wait 0.3
check /dialog "ShopManager"
tap button:InteractBuyCats
frames 2
check /toast "No free spot on the board! Merge some cats first."
state $WORK/toast.json
screenshot $WORK/toast-shop.png
wait 2.5
check /toast "No free spot on the board! Merge some cats first."
wait 1.5
check /toast null
quit
SCRIPT

python3 - "$WORK/toast.json" <<'PY' || fail "the toast covers the shop's buttons"
import json, sys
state = json.load(open(sys.argv[1]))
x, y, w, h = state["toast_rect"]
for name, (bx, by) in state["targets"].items():
    if name.startswith("button:Interact") or name.startswith("button:Tab"):
        if x <= bx <= x + w and y <= by <= y + h:
            print(f"{name} at {bx},{by} is under the toast {state['toast_rect']}", file=sys.stderr)
            sys.exit(1)
PY

# A toast over a HUD button: the tap reaches the button.
run_script through --set "toast=A toast over a button" <<SCRIPT
wait 2.5
check /toast "A toast over a button"
state $WORK/over.json
tap button:InteractMoreCash
frames 2
check /hud/last_touch_button "find_more_cash"
quit
SCRIPT
python3 - "$WORK/over.json" <<'PY' || fail "the check's button is not under the toast"
import json, sys
state = json.load(open(sys.argv[1]))
x, y, w, h = state["toast_rect"]
bx, by = state["targets"]["button:InteractMoreCash"]
sys.exit(0 if x <= bx <= x + w and y <= by <= y + h else 1)
PY

if [ -n "${SHOTS_DIR:-}" ]; then cp "$WORK"/*.png "$SHOTS_DIR"/; fi
echo "toasts: ok"

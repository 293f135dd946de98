# The shop in the real game: a save with coins and a few cats made, the kitty button opens the cat
# page on the next cat to buy (again on every visit, and its badge stays off once seen), a purchase drops a gift box and grows the price, an upgrade is paid in coins, locked
# levels show "????", and a second start (in Russian) shows the grown price again. On a fresh
# board the first merge announces the new cat; sharing it (to the clipboard) closes the dialog.
source "$(dirname "$0")/lib.sh"

# A first start writes the save; then coins, diamonds and the highest cat level go into it.
run_script init <<SCRIPT
wait 1
quit
SCRIPT
DB="$WORK/data/save.db"
[ -s "$DB" ] || fail "no save written"
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerCoins', '5000000'), ('PlayerCoinsUnit', 0), ('PlayerDiamonds', 100), ('PlayerLevelUnlocked', 4);"

run_script buy <<SCRIPT
wait 2.5
tap button:OpenKittyShop
wait 0.3
check /dialog "ShopManager"
check /board/touch false
# It opens on the next cat to buy: the highest level sold for coins (the two above cost diamonds).
check /shop/level 2
check /shop/is_use_diamond false
tap button:InteractPreviousCats
wait 0.2
check /shop/level 1
check /shop/is_use_diamond false
check /shop/price_text "\$20000"
check /shop/buy_enabled true
check /texts/label_title "Kitty Shop"
check /texts/text_counter "1/32"
tap button:InteractBuyCats
wait 0.3
check /shop/number_buy_times 1
check /shop/price_text "\$25000"
state $WORK/after-buy.json
tap button:InteractUpgradeCats
wait 0.3
check /shop/number_upgrade_times 1
check /shop/upgrade_price_text "\$77"
check /texts/text_upgrade_level "Upgrade Lv.1"
tap button:InteractNextCats
tap button:InteractNextCats
tap button:InteractNextCats
wait 0.2
check /shop/level 4
check /shop/is_use_diamond true
check /shop/price_text "40"
tap button:InteractBuyCats
wait 0.3
check /player/diamonds 60
tap button:InteractNextCats
wait 0.2
check /shop/is_unlock false
check /texts/text_price "????"
check /shop/buy_enabled false
screenshot $WORK/shop-locked.png
tap button:InteractClose
wait 0.2
check /dialog null
check /board/touch true
# Seen: the badge stays off after the visit, and the next visit starts on the next cat to buy
# again, not on the silhouette left open.
wait 1
check /hud/notice_shop false
tap button:OpenKittyShop
wait 0.3
check /shop/level 2
check /shop/is_unlock true
tap button:InteractClose
wait 1
check /hud/notice_shop false
quit
SCRIPT

run_script again --lang ru <<SCRIPT
wait 2.5
tap button:OpenShop
wait 0.3
check /dialog "ShopManager"
check /shop/page "equipment"
check /equipment/rows/0/description "Круг приносит на 1% больше"
check /texts/label_title "Котомагазин"
screenshot $WORK/equipment-ru.png
tap button:TabKittyShop
wait 0.2
check /shop/page "cats"
check /shop/level 2
tap button:InteractPreviousCats
wait 0.2
check /shop/level 1
check /shop/number_buy_times 1
check /shop/price_text "\$25000"
check /texts/label_title "Котомагазин"
screenshot $WORK/shop-ru.png
tap button:InteractClose
wait 0.2
check /dialog null
quit
SCRIPT

# The bought cat stands on the board as one gift box (on a free cell of the board's choosing).
python3 - "$WORK/after-buy.json" <<'PY' || fail "the purchase did not drop one gift box"
import json, sys
cells = json.load(open(sys.argv[1]))["board"]["cells"]
sys.exit(0 if sum(c["kind"] == "box" for c in cells) == 1 else 1)
PY

# A fresh board: two level-1 cats merged make the first level-2 cat, which is announced.
run_script unlock --reset --lang zh-CHS <<SCRIPT
wait 2
key B
frames 2
key B
frames 2
key B
frames 2
key B
wait 0.4
key U
wait 0.4
drag cell:0,0 cell:1,0 0.3
wait 0.4
check /dialog "UnlockManager"
check /unlock/level 2
check /unlock/animating true
check /board/touch false
tap button:Close
check /dialog "UnlockManager"
wait 1
check /unlock/animating false
check /texts/_LabelUnlocked "已解锁！"
screenshot $WORK/unlock-zh.png
tap button:ShareSocial
wait 0.5
check /dialog null
check /services/social/shares 1
check /board/touch true
quit
SCRIPT

for shot in shop-locked shop-ru equipment-ru unlock-zh; do
  [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot"
done
# SHOTS_DIR=DIR keeps the screenshots for a look.
if [ -n "${SHOTS_DIR:-}" ]; then cp "$WORK"/*.png "$SHOTS_DIR"/; fi
echo "shop: ok"

# The shop badge announces an upgrade price the coins have just reached, once: seen in the shop,
# it stays off while the player is short of that price again, also after a restart (the seen
# flag is saved per cat level).
source "$(dirname "$0")/lib.sh"

run_script init <<SCRIPT
wait 1
quit
SCRIPT
DB="$WORK/data/save.db"
[ -s "$DB" ] || fail "no save written"
short_of_the_upgrade() {
  sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerCoins', '128'), ('PlayerCoinsUnit', 0), ('PlayerLevelUnlocked', 4), ('ItemStatic-0-0', 2), ('ItemStatic-1-0', 2);"
}
short_of_the_upgrade

# Level 2's first upgrade costs $134: the idle pops of two level-2 cats reach it in a few seconds.
run_script first <<SCRIPT
wait 2.5
tap button:OpenKittyShop
wait 0.3
check /shop/level 2
check /shop/upgrade_enabled false
tap button:InteractClose
wait 0.3
check /hud/notice_shop false
until 20 /hud/notice_shop true
screenshot $WORK/badge.png
tap button:OpenKittyShop
wait 0.3
check /hud/notice_shop false
check /shop/upgrade_enabled true
tap button:InteractClose
wait 0.3
quit
SCRIPT

# Back below the price on the next start: the offer was seen, so no badge comes for it.
short_of_the_upgrade
run_script again <<SCRIPT
wait 2.5
tap button:OpenKittyShop
wait 0.3
check /shop/upgrade_enabled false
tap button:InteractClose
wait 8
check /hud/notice_shop false
screenshot $WORK/no-badge.png
state $WORK/again.json
quit
SCRIPT
python3 - "$WORK/again.json" <<'PY' || fail "the coins never reached the upgrade price again"
import json, sys
coins = json.load(open(sys.argv[1]))["player"]["coins"]
sys.exit(0 if coins["unit"] > 0 or coins["mantissa"] >= 84 else 1)
PY
echo "shop_badge: ok"

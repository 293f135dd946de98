# A switched-off button answers a tap: the refusal sound and a toast saying why. In the kitty shop
# of a fresh game the first cat costs diamonds the player lacks (Buy), its upgrade coins the player
# lacks (Upgrade), and the next cat is a silhouette not made yet (both); a button that can be used
# says nothing of the kind. The more-cash video button is switched off while plenty of time is
# banked (one video's worth) and says so.
source "$(dirname "$0")/lib.sh"

run_script init <<SCRIPT
wait 1
quit
SCRIPT
DB="$WORK/data/save.db"
[ -s "$DB" ] || fail "no save written"
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerDiamonds', 0), ('PlayerCoins', '0'), ('PlayerCoinsUnit', 0);"

run_script refuse --set ads=always <<SCRIPT
wait 2.5
tap button:OpenKittyShop
wait 0.3
check /shop/level 1
check /shop/is_use_diamond true
check /shop/buy_enabled false
check /shop/upgrade_enabled false
check /toast null
screenshot $WORK/shop.png
tap button:InteractBuyCats
frames 2
check /toast "Not enough diamonds!"
check /sound/last "Backward"
check /shop/level 1
tap button:InteractUpgradeCats
frames 2
check /toast "Not enough coins!"
check /sound/last "Backward"
check /shop/number_upgrade_times 0
tap button:InteractNextCats
wait 0.3
check /shop/level 2
check /shop/is_unlock false
check /sound/last "TapOnButton"
tap button:InteractBuyCats
frames 2
check /toast "Locked for now. Keep playing to open it!"
check /sound/last "Backward"
tap button:InteractUpgradeCats
frames 2
check /sound/last "Backward"
tap button:InteractClose
wait 0.3
check /dialog null
tap button:InteractMoreCash
wait 0.3
check /dialog "MoreCashManager"
check /more_cash/watch_ads_usable true
tap button:InteractWatchAds
wait 5.5
tap button:CloseAd
wait 0.5
check /more_cash/watch_ads_usable false
tap button:InteractWatchAds
frames 2
check /toast "Plenty of time banked! Watch again when less than 15 minutes are left."
check /sound/last "Backward"
screenshot $WORK/more_cash.png
quit
SCRIPT
# A time jump or a wheel turn the diamonds do not cover refuses the same way as the shop: the
# refusal sound and the toast, nothing spent and no coins paid.
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerDiamonds', 1), ('PlayerLevel', 3), ('PlayerLevelUnlocked', 3), ('PlayerLevelRewardClaimed', 3);"
run_script refuse_diamonds --set ads=always <<SCRIPT
wait 2.5
check /dialog null
tap button:InteractBoostShop
wait 0.5
check /dialog "BoostManager"
check /boost_shop/rows/0/buy_enabled false
screenshot $WORK/boost_shop.png
tap button:InteractBuy0
frames 2
check /toast "Not enough diamonds!"
check /sound/last "Backward"
check /player/diamonds 1
key Escape
wait 0.5
check /dialog null
tap button:OpenWheelLucky
wait 0.5
check /dialog "WheelLuckyManager"
tap button:DoSpinLuckyGem
frames 2
check /toast "Not enough diamonds!"
check /sound/last "Backward"
check /player/diamonds 1
check /wheel/turning false
quit
SCRIPT
# The welcome-back dialog's diamond choice the diamonds do not cover is switched off and refuses
# the same way; the offer stays to collect.
run_script away <<SCRIPT
wait 2
key B
wait 0.4
key U
wait 0.4
drag cell:0,0 track 0.3
wait 2
quit
SCRIPT
run_script back --set clock=7200 <<SCRIPT
wait 2.5
check /dialog "OfflineManager"
check /offline/use_diamonds_usable false
tap button:InteractUseDiamonds
frames 2
check /toast "Not enough diamonds!"
check /sound/last "Backward"
check /offline/open true
check /offline/times 1
check /player/diamonds 1
screenshot $WORK/offline.png
quit
SCRIPT
echo "disabled_buttons: ok"

# The HUD in the live game: panel buttons with their level checks and labels, rewards that fly to
# their counters and are credited when they land, and the box button's tap sequence.
source "$(dirname "$0")/lib.sh"

run_script hud --set hud.diamonds=25 --set hud.coins=250 <<SCRIPT
# the loading screen shows for about 1.2 s
wait 1.6
check /scene "Scene-Dev"
check /hud/counters/level "1"
check /hud/counters/exp "0/16"
check /texts/_TextLevel "1"
tap button:OpenWheelLucky
check /toast "Unlocks at level 2"
check /hud/last_touch_button ""
tap button:OpenSettings
check /hud/last_touch_button "find_settings"
# diamonds: 10 icons of 2 and 5 at once; coins: 6 sixths
check /player/diamonds 5
wait 2.5
check /hud/flying 0
check /player/diamonds 25
check /hud/counters/diamonds "25"
check /player/coins/mantissa 250
check /player/coins/text "\$250"
screenshot $WORK/hud.png
state $WORK/state.json
quit
SCRIPT
[ -s "$WORK/hud.png" ] || fail "no screenshot"
for b in GetReward OpenShop OpenKittyShop OpenUpgradeShop OpenSpeedUp OpenTradeCoca OpenDiamondsShop OpenWheelLucky OpenSettings OpenMission InteractMoreCash InteractBoostShop; do
  grep -q "\"button:$b\"" "$WORK/state.json" || fail "button:$b is not published"
done
grep -q '"button:InteractFoodShop"' "$WORK/state.json" && fail "the hidden food shop button is published"
echo ok

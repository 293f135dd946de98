# The HUD in the live game: panel buttons with their level checks and labels, rewards that are
# saved when earned and fly to their counters, which count them in as they land, and the box
# button's tap sequence.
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
wait 0.5
check /dialog "SettingManager"
tap button:CloseHud
wait 0.5
check /dialog null
# diamonds: 10 icons of 2 and 5 at once; coins: 6 sixths. Earned at once, shown as they land.
check /player/diamonds 25
check /player/coins/mantissa 250
check /hud/counters/diamonds "5"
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

# The box button: taps bring the box nearer, it drops by itself every 8 s, a full board (four
# cells at level 1) holds the full ring with "Board full" on it, and the box drops as soon as a
# cat taken away frees a cell.
run_script box <<SCRIPT
wait 1.6
tap button:GetReward
tap button:GetReward
tap button:GetReward
tap button:GetReward
state $WORK/none.json
tap button:GetReward
# five taps empty the timer: the full ring drops its box on the next frame
frames 2
state $WORK/one.json
check /hud/box_timer/max 8.0
wait 8.1
wait 8.1
wait 8.1
state $WORK/four.json
check /board/active 4
check /hud/box_timer/board_full false
check /hud/box_timer/full_label null
wait 8.1
check /hud/box_timer/board_full true
check /hud/box_timer/current 0.0
check /hud/box_timer/fill 1.0
check /hud/box_timer/full_label "Board full"
tap button:GetReward
check /toast "No free spot on the board! Merge some cats first."
screenshot $WORK/full.png
key U
wait 0.5
state $WORK/opened.json
check /board/free 0
drag cell:0,0 delete 0.4
wait 0.6
check /hud/box_timer/board_full false
check /hud/box_timer/full_label null
check /board/free 0
quit
SCRIPT
[ -s "$WORK/hud.png" ] || fail "no screenshot"
[ -s "$WORK/full.png" ] || fail "no screenshot of the full board"
boxes() { tr -d ' \n' < "$1" | grep -o '"kind":"box"' | wc -l; }
[ "$(boxes "$WORK/none.json")" = 0 ] || fail "four taps from the start already dropped a box"
[ "$(boxes "$WORK/one.json")" = 1 ] || fail "the emptied timer did not drop a box"
[ "$(boxes "$WORK/four.json")" = 4 ] || fail "the timer did not drop a box every 8 s"
for b in GetReward OpenShop OpenKittyShop OpenUpgradeShop OpenSpeedUp OpenTradeCoca OpenDiamondsShop OpenWheelLucky OpenSettings OpenMission InteractMoreCash InteractBoostShop; do
  grep -q "\"button:$b\"" "$WORK/state.json" || fail "button:$b is not published"
done
grep -q '"button:InteractFoodShop"' "$WORK/state.json" && fail "the hidden food shop button is published"
# The wheel's speech bubble keeps its text on its body: a French greeting too long for one line
# at full size shrinks on one line rather than wrapping a second line onto the bubble's tail.
rm -rf "$WORK/data"
run_script bubble_init <<SCRIPT
wait 1
quit
SCRIPT
sqlite3 "$WORK/data/save.db" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerLevel', 2), ('PlayerLevelUnlocked', 2), ('PlayerLevelRewardClaimed', 2);"
run_script bubble --lang fr <<SCRIPT
wait 2.5
tap button:OpenWheelLucky
wait 0.7
check /dialog "WheelLuckyManager"
check /text_fit/box_chat_hud~1box_chat_content/text "Fais tourner la roue et gagne des prix !"
check /text_fit/box_chat_hud~1box_chat_content/lines 1
SCRIPT
echo ok

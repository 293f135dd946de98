# Daily missions from level 3: merges move the merge counter, a full counter lights the HUD's
# badge, the panel collects it (the reward flies in, the next level starts at 0) and the next
# day starts the counters again; below level 3 nothing counts.
source "$(dirname "$0")/lib.sh"

run_script first <<'SCRIPT'
frames 2
quit
SCRIPT
DB="$WORK/data/save.db"
today="$(date +%m/%d/%Y)"  # the player's local day, as the game keeps it
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerLevel', 3), ('PlayerLevelRewardClaimed', 3),
  ('PlayerLevelUnlocked', 3), ('PlayerTimeDailyQuest', '$today'), ('MissionId-1', 8),
  ('ItemStatic-0-0', 1), ('ItemStatic-1-0', 1), ('ItemStatic-0-1', 1), ('ItemStatic-1-1', 1);"

run_script collect <<SCRIPT
wait 2
check /missions/list/0/kind "merge"
check /missions/list/0/count 8
check /missions/completed false
check /hud/mission_notice false
drag cell:0,0 cell:1,0 0.3
wait 1.2
check /missions/list/0/count 9
drag cell:0,1 cell:1,1 0.3
wait 1.2
check /missions/list/0/count 10
check /missions/list/0/collectable true
check /missions/completed true
check /hud/mission_notice true
check /notice "Quest complete!"
wait 3
tap button:OpenMission
wait 0.5
check /dialog "UIMissionManager"
check /missions/panel_open true
screenshot $WORK/panel.png
tap button:OnTouchReceiveReward-merge
wait 0.1
check /player/diamonds 2
wait 1.5
check /missions/list/0/level 1
check /missions/list/0/count 0
check /missions/list/0/target 25
check /missions/completed false
check /hud/mission_notice false
tap button:OnTouchReceiveReward-merge
wait 0.5
check /player/diamonds 2
tap button:Close-Mission
wait 0.5
check /dialog null
SCRIPT
[ "$(sqlite3 "$DB" "SELECT value FROM prefs WHERE key = 'MissionLevel-1'")" = 1 ] || fail "the next level is not saved"
[ "$(sqlite3 "$DB" "SELECT value FROM prefs WHERE key = 'PlayerDiamonds'")" = 2 ] || fail "the reward is not saved"

# The next day: the daily counters and levels start again, the diamonds stay.
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('MissionId-10', 5);"
run_script next_day --set clock=86400 <<'SCRIPT'
wait 2
check /missions/list/0/level 0
check /missions/list/0/count 0
check /missions/list/1/kind "tap_box"
check /missions/list/1/count 0
check /player/diamonds 2
SCRIPT

# Below level 3 nothing counts.
rm -rf "$WORK/data"
run_script low <<'SCRIPT'
frames 2
quit
SCRIPT
sqlite3 "$DB" "INSERT OR REPLACE INTO prefs(key, value) VALUES ('PlayerLevelUnlocked', 2), ('ItemStatic-0-0', 1), ('ItemStatic-1-0', 1);"
run_script low_merge <<'SCRIPT'
wait 2
drag cell:0,0 cell:1,0 0.3
wait 1.2
check /board/cells/1/level 2
check /missions/list/0/count 0
tap button:OpenMission
wait 0.5
check /dialog null
SCRIPT
echo "missions: ok"

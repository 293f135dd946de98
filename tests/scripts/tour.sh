# The guided tour played from a fresh save to its end: every step in order, the hand on the
# element it points at, only that element answering (no bonus balloon drifting in before it
# ends), then the whole interface free and the tour gone for good; and the hand on its target at
# other window sizes.
source "$(dirname "$0")/lib.sh"

run_script tour --set tour=on <<SCRIPT
until 10 /tour/message true
wait 0.6
tap 540 960
wait 0.6
tap 540 960
wait 0.6
tap 540 960
wait 0.6
tap 540 960
until 5 /tour/step "touch_box_1"
wait 1
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
until 10 /tour/step "message_merge"
until 5 /tour/message true
wait 0.6
tap 540 960
until 5 /tour/step "merge_1"
until 5 /tour/hand/target "cell:1,0>cell:0,1"
wait 0.4
tap button:OpenShop
tap button:GetReward
wait 0.5
# Only the pointed cats answer: the shop stays shut and the box button drops nothing.
check /dialog null
check /tour/step "merge_1"
check /board/cells/0/kind "empty"
check /board/cells/3/kind "empty"
check /bonus/visible false
drag cell:1,0 cell:0,1 0.3
until 5 /tour/step "message_earning"
until 5 /dialog "UnlockManager"
wait 1
tap button:Close
until 5 /tour/message true
wait 0.6
tap 540 960
until 5 /tour/step "earning_1"
until 5 /tour/hand/target "cell:0,1>track"
wait 0.4
drag cell:0,1 track 0.4
until 5 /tour/step "touch_item_back"
until 8 /tour/hand/target "cell:0,1"
tap cell:0,1
until 5 /tour/step "touch_box_3"
until 5 /tour/hand/target "button:GetReward"
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
until 10 /tour/step "touch_box_4"
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
until 10 /tour/step "merge_2"
until 5 /tour/waits_for "merge"
wait 1
drag cell:0,0 cell:1,0 0.3
until 10 /tour/step "merge_3"
until 5 /tour/waits_for "merge"
wait 1
drag cell:1,0 cell:0,1 0.3
until 5 /dialog "UnlockManager"
wait 1
tap button:Close
until 10 /tour/step "earning_2"
until 5 /tour/waits_for "track_drop"
wait 1
drag cell:0,1 track 0.4
until 10 /tour/step "message_upgrade"
until 5 /tour/message true
wait 0.6
tap 540 960
until 5 /tour/step "upgrade_items"
until 5 /tour/hand/target "button:OpenKittyShop"
wait 0.5
tap button:OpenKittyShop
until 5 /tour/hand/target "button:InteractUpgradeCats"
wait 0.5
tap button:InteractUpgradeCats
until 5 /tour/step "message_speed_up"
tap button:InteractClose
until 5 /tour/message true
wait 0.6
tap 540 960
until 5 /tour/hand/target "button:OpenSpeedUp"
wait 0.5
tap button:OpenSpeedUp
until 5 /tour/hand/target "button:BuySpeedUpDiamonds"
wait 0.5
tap button:BuySpeedUpDiamonds
until 5 /tour/step "message_start_game"
tap button:Close
until 5 /tour/message true
wait 0.6
tap 540 960
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
tap button:GetReward
frames 30
until 10 /tour/completed true
until 2 /bonus/visible true
wait 1
check /tour/running "none"
check /board/interact true
check /hud/interact_ready true
tap button:OpenSettings
wait 0.5
check /dialog "SettingManager"
SCRIPT

# The next start: the tour is done and does not come back, even when asked for. Left alone, the
# game shows a hint now and then (a quarter of them show nothing); a touch dismisses it. Ten
# minutes pass between the two starts, so the welcome-back dialog is there whatever the machine's pace.
run_script tour_again --set tour=on --set clock=600 <<SCRIPT
wait 3
check /tour/completed true
check /tour/running "none"
check /tour/hand null
check /dialog "OfflineManager"
tap button:DisableOfflineManager
wait 1
until 200 /tour/hint true
wait 1
check /tour/hint true
tap 540 300
wait 0.5
check /tour/hint false
check /tour/hand null
SCRIPT

# The hand sits on the box button's published place at each size (the targets follow the layout).
for size in 540x960 1080x1920 1440x1920 1080x2400; do
  rm -rf "$WORK/data"
  run_script "size_$size" --set tour=on --size "$size" <<SCRIPT
until 10 /tour/message true
wait 0.6
tap 540 960
wait 0.6
tap 540 960
wait 0.6
tap 540 960
wait 0.6
tap 540 960
until 5 /tour/hand/target "button:GetReward"
state $WORK/hand_$size.json
SCRIPT
  python3 - "$WORK/hand_$size.json" "$size" <<'PY' || fail "the hand is off its target at $size"
import json, sys
s = json.load(open(sys.argv[1]))
at, want = s["tour"]["hand"]["at"], s["targets"]["button:GetReward"]
if abs(at[0] - want[0]) > 1 or abs(at[1] - want[1]) > 1:
    sys.exit("at %s: hand %s, button %s" % (sys.argv[2], at, want))
PY
done
echo "tour: ok"

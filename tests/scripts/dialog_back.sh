# Backing out of a dialog: Escape, the phone's back button ("AC Back") and a tap on the dimmed
# backdrop beside the card close the dialog shown, as its close button does (board input back);
# a press that starts on the card and ends beside it closes nothing; the new-cat card closes and
# lets the waiting level-up dialog in, which must be answered and stays on every one of them; the
# shell's force message (when it may be refused) and rate panel back out too.
source "$(dirname "$0")/lib.sh"

run_script back --set hud.exp=15 <<SCRIPT
wait 2
tap button:OpenSettings
wait 0.3
check /dialog "SettingManager"
screenshot $WORK/settings.png
key Escape
frames 3
check /dialog null
check /board/touch true
tap button:OpenKittyShop
wait 0.3
check /dialog "ShopManager"
check /board/touch false
tap 540 40
frames 3
check /dialog null
check /board/touch true
tap button:OpenSpeedUp
wait 0.3
check /dialog "SpeedUpManager"
key AC Back
frames 3
check /dialog null
tap button:OpenKittyShop
wait 0.3
drag 540 960 540 40 0.3
frames 3
check /dialog "ShopManager"
tap button:InteractClose
wait 0.3
check /dialog null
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
check /board/cells/1/level 1
drag cell:0,0 cell:1,0 0.3
wait 1.5
check /dialog "UnlockManager"
check /level_up/waiting true
tap 540 40
frames 3
check /dialog "LevelPlayerManager"
wait 1.5
key Escape
frames 3
check /dialog "LevelPlayerManager"
key AC Back
frames 3
tap 540 40
frames 3
check /dialog "LevelPlayerManager"
screenshot $WORK/levelup.png
quit
SCRIPT
# The shell's panels back out the same way: a force message that may be refused, the rate panel.
rm -rf "$WORK/data"
run_script panels --set "force=A new version is out" <<SCRIPT
wait 2.5
check /force_message "A new version is out"
key Escape
frames 3
check /force_message null
quit
SCRIPT
rm -rf "$WORK/data"
run_script rate --set rate=1 <<SCRIPT
wait 2.5
check /rate_panel true
tap 540 40
frames 3
check /rate_panel false
quit
SCRIPT
echo "dialog_back: ok"

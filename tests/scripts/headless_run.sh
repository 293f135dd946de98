# A scripted headless run: a screenshot at the window's size and a state snapshot of a fresh game.
source "$(dirname "$0")/lib.sh"

run_script first <<SCRIPT
# the loading screen shows for about 1.2 s (fade in, at least 1 s, fade out)
wait 1.6
screenshot $WORK/shot.png
state $WORK/state.json
check /player/level 1
check /player/coins/mantissa 0
tap button:GetReward
quit
SCRIPT
[ -s "$WORK/shot.png" ] || fail "no screenshot"
[ "$(png_size "$WORK/shot.png")" = "540 960" ] || fail "screenshot is $(png_size "$WORK/shot.png"), not 540 960"
grep -q '"button:GetReward"' "$WORK/state.json" || fail "the box button is not published"
[ -f "$WORK/data/save.db" ] || fail "no save database in the data folder"
echo ok

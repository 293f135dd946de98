# Ads on the live game: a rewarded video watched to the end pays once when it is closed, one
# closed early pays nothing, none is there under ads=never, and a bad switch stops the game.
source "$(dirname "$0")/lib.sh"

run_script watched <<SCRIPT
wait 2
check /scene "Scene-Dev"
check /ads/available true
key V
frames 2
check /ads/showing true
tap button:SkipAd
frames 3
check /ads/showing false
check /ads/test_hook/failed 1
check /ads/test_hook/paid 0
wait 1
key V
wait 5.5
screenshot $WORK/closable.png
tap button:CloseAd
frames 3
check /ads/test_hook/paid 1
check /ads/showing false
key N
frames 2
check /ads/banner true
key N
frames 2
check /ads/banner false
quit
SCRIPT
[ -s "$WORK/closable.png" ] || fail "no screenshot of the video"

run_script never --set ads=never > "$WORK/never.out" 2>&1 <<SCRIPT
wait 2
check /ads/available false
check /ads/mode "never"
key V
frames 2
check /ads/showing false
check /ads/test_hook/failed 1
quit
SCRIPT
grep -q "rewarded video off, interstitial off, banner off" "$WORK/never.out" ||
  fail "under ads=never the log says an ad kind is on: $(grep 'integration' "$WORK/never.out")"

set +e
printf "wait 3\nquit\n" | run_script bad --set ads=sometimes > "$WORK/out" 2>&1; code=$?
set -e
[ "$code" -ne 0 ] || fail "a bad ads switch starts the game anyway"
grep -q -- "--set ads=sometimes" "$WORK/out" || fail "the error does not name the switch: $(cat "$WORK/out")"
echo ok

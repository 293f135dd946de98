# A full-screen ad pauses the game under it as a phone does: the box timer stands still, no box
# drops; closing the ad resumes the game. A video
# under the window going to the background keeps the game paused until it is back.
source "$(dirname "$0")/lib.sh"

run_script video --set ads=always <<SCRIPT
wait 2
check /ads/game_paused false
key V
frames 3
check /ads/showing true
check /ads/game_paused true
state $WORK/start.json
wait 4
state $WORK/mid.json
screenshot $WORK/video.png
wait 1.5
tap button:CloseAd
frames 4
check /ads/showing false
check /ads/game_paused false
check /ads/test_hook/paid 1
state $WORK/closed.json
wait 2
state $WORK/after.json
key I
frames 3
check /ads/showing true
check /ads/game_paused true
background
frames 2
foreground
frames 2
check /ads/game_paused true
wait 3.5
tap button:CloseAd
frames 4
check /ads/game_paused false
quit
SCRIPT
python3 - "$WORK" <<'PY' || fail "the game ran on under the ad"
import json, sys
w = sys.argv[1]
s, m, c, a = (json.load(open(f"{w}/{n}.json")) for n in ("start", "mid", "closed", "after"))
t = lambda d: d["hud"]["box_timer"]["current"]
boxes = lambda d: sum(1 for cell in d["board"]["cells"] if cell["kind"] != "empty")
assert t(s) == t(m), f"the box timer ran under the ad: {t(s)} -> {t(m)}"
assert boxes(s) == boxes(m), "a box dropped under the ad"
assert t(a) < t(c), f"the box timer did not run again after the ad: {t(c)} -> {t(a)}"
PY
echo ok

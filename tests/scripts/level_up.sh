# A whole level-up on the live game: a fresh game one experience point short of level 2
# (--set hud.exp=15), one merge of two level-1 cats, the new cat's announcement closed, the
# level-up dialog waiting behind it and then its show (the new level pops and stays on the card), the double
# reward watched to the end, and the rewards credited on the counters; the board has grown.
source "$(dirname "$0")/lib.sh"

run_script levelup --set hud.exp=15 --set ads=always <<SCRIPT
wait 2
check /scene "Scene-Dev"
check /player/exp 15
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
check /board/cells/0/level 1
check /board/cells/1/level 1
drag cell:0,0 cell:1,0 0.3
wait 0.1
state $WORK/merge-0.json
wait 0.1
state $WORK/merge-1.json
wait 0.1
state $WORK/merge-2.json
wait 0.1
state $WORK/merge-3.json
wait 0.1
state $WORK/merge-4.json
wait 0.1
state $WORK/merge-5.json
wait 0.1
state $WORK/merge-6.json
wait 0.1
state $WORK/merge-7.json
wait 0.1
state $WORK/merge-8.json
wait 0.1
state $WORK/merge-9.json
wait 0.1
state $WORK/merge-10.json
wait 0.1
state $WORK/merge-11.json
wait 0.1
state $WORK/merge-12.json
wait 0.1
state $WORK/merge-13.json
check /player/level 2
# The first level-2 cat is announced first; the level-up waits until that dialog closes.
check /dialog "UnlockManager"
check /level_up/waiting true
wait 1
tap button:Close
frames 3
check /dialog "LevelPlayerManager"
wait 0.1
state $WORK/pop-0.json
wait 0.1
state $WORK/pop-1.json
wait 0.1
state $WORK/pop-2.json
wait 0.1
state $WORK/pop-3.json
wait 0.1
state $WORK/pop-4.json
wait 0.1
state $WORK/pop-5.json
wait 0.1
state $WORK/pop-6.json
wait 0.1
state $WORK/pop-7.json
check /level_up/animating true
check /texts/text_level "2"
screenshot $WORK/show.png
state $WORK/show.json
wait 0.1
state $WORK/pop-8.json
wait 0.1
state $WORK/pop-9.json
wait 0.1
state $WORK/pop-10.json
wait 0.1
state $WORK/pop-11.json
wait 0.1
state $WORK/pop-12.json
wait 0.1
state $WORK/pop-13.json
wait 0.1
state $WORK/pop-14.json
wait 0.1
state $WORK/pop-15.json
wait 1.2
check /level_up/animating false
check /level_up/open true
check /texts/text_level "2"
check /texts/label_level_up "Level Up!"
screenshot $WORK/rest.png
state $WORK/rest.json
tap button:InteractDoubleReward
frames 3
check /ads/showing true
wait 5.5
tap button:CloseAd
frames 3
check /dialog null
check /level_up/open false
wait 3
state $WORK/after.json
quit
SCRIPT

python3 - "$WORK" <<'PY' || fail "the dump after the level-up is not as expected"
import json, sys
work = sys.argv[1]
show, rest, after = (json.load(open(f"{work}/{n}.json")) for n in ("show", "rest", "after"))
ok = True
def expect(cond, what):
    global ok
    if not cond:
        print("FAIL:", what, file=sys.stderr)
        ok = False
lu = rest["level_up"]
expect(lu["level"] == 2 and lu["diamonds"] == "2" and lu["coins"] == "$20000", f"reward texts: {lu}")
expect("button:InteractDoubleReward" in rest["targets"] and "button:InteractCloseLevelUp" in rest["targets"], "buttons published")
expect(rest["texts"].get("label_reward_double") == "Watch a video for x2", f"double label: {rest['texts']}")
expect(show["texts"].get("text_level") == "2", "the number pops showing the level reached")
# The merge's and the experience's bursts play under the new cat's card, never over it.
import glob
under_seen = set()
for path in sorted(glob.glob(f"{work}/merge-*.json")):
    state = json.load(open(path))
    hud = state["hud"]
    under_seen.update(hud["effects_under_dialogs"])
    if state["dialog"] is not None:
        board_fx = [n for n in hud["effects_over_dialogs"] if n in ("FxLevelUpItem", "FxExplode_Firework")]
        expect(not board_fx, f"{path}: board effects over the dialog: {hud['effects_over_dialogs']}")
expect(under_seen, "no board effect was seen at all while merging")
# Through the whole pop and spin the star stays on the card and clear of "Here's your reward!".
import glob
popped = 0
for path in sorted(glob.glob(f"{work}/pop-*.json")):
    lu = json.load(open(path))["level_up"]
    if not lu.get("number_rect"):
        continue
    nx, ny, nw, nh = lu["number_rect"]
    cx, cy, cw, ch = lu["card_rect"]
    rx, ry, rw, rh = lu["reward_label_rect"]
    popped = max(popped, nh)
    expect(nx >= cx and nx + nw <= cx + cw and ny >= cy and ny + nh <= cy + ch, f"{path}: the star {lu['number_rect']} leaves the card {lu['card_rect']}")
    expect(ny + nh <= ry or ny >= ry + rh, f"{path}: the star {lu['number_rect']} covers the reward label {lu['reward_label_rect']}")
expect(popped > 330 * 1.1, f"the star never popped larger than at rest: {popped}")
p = after["player"]
expect(p["level"] == 2 and p["diamonds"] == 2, f"player: {p}")
coins = p["coins"]["mantissa"] * 1000 ** p["coins"]["unit"]
expect(40000 <= coins < 41000, f"the doubled coins are credited: {coins}")
b = after["board"]
expect(b["columns"] == 4 and b["active"] == 6, f"the board grew: {b['columns']} columns, {b['active']} cells")
expect(after["track"]["bases"] == 2, f"the track grew: {after['track']}")
sys.exit(0 if ok else 1)
PY
[ -s "$WORK/show.png" ] && [ -s "$WORK/rest.png" ] || fail "no screenshots of the dialog"
if [ -n "${LEVELUP_SHOTS:-}" ]; then cp "$WORK/show.png" "$WORK/rest.png" "$LEVELUP_SHOTS/"; fi
echo ok

# Drops on the track band count wherever the player aims: the end line, the top straight, each
# bend and the start line all send the cat out; the green infield and the sky above do not.
source "$(dirname "$0")/lib.sh"

# Reference pixels: world (x, y) is (540 + 100 x, 960 - 100 y); the band runs 1.25 to 2.35 from
# the stadium's spine at y 3.75.
{
  echo "wait 2"
  echo "key B"
  echo "wait 1"
  echo "key U"
  echo "wait 1"
  for at in "760 765" "540 405" "985 585" "95 585" "369 790" "148 458"; do
    echo "drag cell:0,0 $at 0.4"
    echo "wait 0.5"
    echo "check /track/taken 1"
    echo "check /board/cells/0/busy true"
    echo "tap cell:0,0"
    echo "wait 0.6"
    echo "check /track/taken 0"
  done
  echo "drag cell:0,0 760 430 0.4"
  echo "frames 2"
  echo "screenshot $WORK/top.png"
  echo "check /track/taken 1"
  echo "tap cell:0,0"
  echo "wait 0.6"
  for at in "540 585" "760 600" "540 100"; do
    echo "drag cell:0,0 $at 0.4"
    echo "wait 0.8"
    echo "check /track/taken 0"
    echo "check /board/cells/0/busy false"
  done
  echo "quit"
} | run_script drops
[ -s "$WORK/top.png" ] || fail "no screenshot of a drop on the top straight"
echo ok

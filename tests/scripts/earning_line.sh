# The HUD's earning line counts what the player sees coming in without tapping: the idle pops of
# the cats resting on the board (a kitten pops $1 every 2.5 s) and the runners' laps ($2.02 a
# second for a kitten with the first equipment percent), never "$0/sec" while coins climb.
source "$(dirname "$0")/lib.sh"

run_script line <<SCRIPT
wait 2
check /texts/_TextProfitPerSec "\$0/sec"
key B
frames 2
key B
frames 2
key B
frames 2
key B
wait 1
key U
wait 1
check /board/cells/0/kind "cat"
check /board/cells/1/kind "cat"
check /texts/_TextProfitPerSec "\$1.6/sec"
drag cell:0,0 track 0.4
wait 0.5
check /track/taken 1
check /texts/_TextProfitPerSec "\$3.22/sec"
tap cell:0,0
wait 1
check /track/taken 0
check /texts/_TextProfitPerSec "\$1.6/sec"
drag cell:0,0 cell:1,0 0.3
wait 1.5
check /board/cells/1/level 2
# The merged cat counts as its new level from its next idle pop.
wait 3
# Two kittens and a level-2 cat (5.6 x 4.9 x 0.1 = 2.744 coins every 2.45 s).
check /texts/_TextProfitPerSec "\$1.92/sec"
quit
SCRIPT
echo "earning_line: ok"

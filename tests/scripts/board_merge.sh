# Two level-1 cats merged by a drag on a fresh board, then the save read back by a second start.
source "$(dirname "$0")/lib.sh"

# Four timer boxes fill the 2 x 2 board (each holds a level-1 cat at the start of the game); U
# opens them all once they have landed.
run_script merge <<SCRIPT
wait 2
check /scene "Scene-Dev"
key B
frames 2
key B
frames 2
key B
frames 2
key B
wait 0.4
check /board/cells/0/kind "box"
key U
wait 0.4
check /board/cells/0/kind "cat"
check /board/cells/0/level 1
check /board/cells/1/level 1
drag cell:0,0 cell:1,0 0.3
wait 1.2
check /board/cells/0/kind "empty"
check /board/cells/1/level 2
check /board/cells/2/level 1
check /board/cells/3/level 1
check /board/busy false
check /player/exp 1
check /player/last_level_unlocked 2
state $WORK/after.json
quit
SCRIPT

# The save holds what the board showed: the next start restores it.
run_script restart <<SCRIPT
wait 2.3
check /scene "Scene-Dev"
check /board/cells/0/kind "empty"
check /board/cells/1/kind "cat"
check /board/cells/1/level 2
check /board/cells/2/level 1
check /board/cells/3/level 1
check /player/exp 1
quit
SCRIPT
grep -q '"cell:1,0"' "$WORK/after.json" || fail "the cells are not published"
grep -q '"delete"' "$WORK/after.json" || fail "the delete house is not published"
echo ok

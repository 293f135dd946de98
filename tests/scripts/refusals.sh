# A drop the board refuses says why: a cat dropped onto its twin while the twin runs on the track
# goes home with a toast that the merge waits for the runner.
source "$(dirname "$0")/lib.sh"

run_script twin <<SCRIPT
wait 2
key B
wait 0.5
key B
wait 1
key U
wait 1
check /board/cells/0/level 1
check /board/cells/1/level 1
drag cell:0,0 track 0.4
wait 0.5
check /board/cells/0/busy true
check /toast null
drag cell:1,0 cell:0,0 0.4
frames 2
check /toast "That cat is out running. Merge when it is back."
wait 1
check /board/cells/1/level 1
check /board/cells/1/busy false
quit
SCRIPT
# Every base taken (one at level 1): a cat dropped on the track goes home and the toast says the
# track is full.
rm -rf "$WORK/data"
run_script full_track <<SCRIPT
wait 2
key B
wait 0.5
key B
wait 1
key U
wait 1
drag cell:0,0 track 0.4
wait 0.5
check /track/taken 1
check /track/bases 1
check /toast null
drag cell:1,0 track 0.4
frames 2
check /toast "The track is full! Call a runner back first."
screenshot $WORK/full_track.png
wait 1
check /track/taken 1
check /board/cells/1/busy false
check /board/cells/1/level 1
quit
SCRIPT
echo "refusals: ok"

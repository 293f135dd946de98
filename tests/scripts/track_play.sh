# A cat dragged onto the track runs and pays laps; a second one finds no free base; a tap on the
# away cat's cell calls its runner back.
source "$(dirname "$0")/lib.sh"

run_script play <<SCRIPT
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
check /track/runners 1
check /board/cells/0/busy true
drag cell:1,0 track 0.4
wait 1
check /track/runners 1
check /board/cells/1/busy false
wait 5
check /earning_per_sec "\$2.02"
state $WORK/running.json
tap cell:0,0
wait 0.5
check /track/taken 0
check /track/runners 0
check /board/cells/0/busy false
check /earning_per_sec "\$0"
quit
SCRIPT
# A lap pays $10.10 (2 $/s for 5 s, 1 % equipment bonus); idle ticks add whole coins.
coins=$(tr -d ' \n' < "$WORK/running.json" | grep -o '"coins":{"mantissa":[0-9.e+-]*' | head -1 | cut -d: -f3)
awk -v c="$coins" 'BEGIN { exit !(c >= 10) }' || fail "no lap was paid while the runner was out (coins $coins)"
echo ok

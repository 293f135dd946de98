# The track in a fresh game: one base, nobody on it, the drop zone published as a target.
source "$(dirname "$0")/lib.sh"

run_script track <<SCRIPT
wait 1.5
state $WORK/state.json
check /track/bases 1
check /track/taken 0
check /track/runners 0
check /earning_per_sec "\$0"
quit
SCRIPT
grep -q '"track": \[' "$WORK/state.json" || grep -q '"track":\[' "$WORK/state.json" || fail "the drop zone is not published as target track"
echo ok

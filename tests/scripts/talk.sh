# --set talk=TEXT: the cats live under the board, and the line waits for the first one to rest
# there; a fresh board has none until a box opens.
source "$(dirname "$0")/lib.sh"

run_script talk --set "talk=Hello there" <<SCRIPT
wait 2
check /scene "Scene-Dev"
check /talk/line null
key B
wait 0.5
key U
wait 0.3
check /board/cells/0/kind "cat"
check /talk/line "Hello there"
screenshot $WORK/talk.png
quit
SCRIPT
[ -s "$WORK/talk.png" ] || fail "no screenshot of the talking cat"
grep -q -- "--set talk: shown" "$WORK/data/"*.log 2>/dev/null || grep -rq -- "--set talk: shown" "$WORK/data" || fail "the log does not say the line was shown"
echo ok

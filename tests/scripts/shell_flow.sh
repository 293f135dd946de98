# Start-up through the loading screen to the game scene, a toast from a switch, the language from
# the command line, and the retention reminders while the game is in the background.
source "$(dirname "$0")/lib.sh"

run_script flow --lang fr --set "toast=Bonjour" <<SCRIPT
wait 0.3
check /scene "Scene-Init"
check /loading true
check /language "fr"
screenshot $WORK/loading.png
wait 0.7
check /scene "Scene-Init"
wait 0.6
check /scene "Scene-Dev"
check /loading false
check /dialog null
check /toast "Bonjour"
background
state $WORK/background.json
check /notifications/0/id 0
check /notifications/1/id 1
check /notifications/0/channel "default"
foreground
check /notifications []
wait 1.4
check /toast "Bonjour"
wait 0.8
check /toast null
quit
SCRIPT
[ -s "$WORK/loading.png" ] || fail "no screenshot of the loading screen"
echo ok

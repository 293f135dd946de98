# The interface follows the device language from the first start, and again when the device
# changes, until the player picks one in the language dialog: that one is saved as chosen and
# wins at every start after, whatever the device says.
source "$(dirname "$0")/lib.sh"

LANG=fr_FR.UTF-8 run_script first <<SCRIPT
wait 2.5
check /scene "Scene-Dev"
check /language "fr"
tap button:OpenSettings
wait 0.3
check /texts/_LabelSettings "Réglages"
quit
SCRIPT
chosen() { sqlite3 "$WORK/data/save.db" "SELECT value FROM prefs WHERE key = 'PlayerLanguageChosen'"; }
[ "$(chosen)" != 1 ] || fail "the device's language was saved as the player's choice"

# A list of languages: the first one the game has.
LANGUAGE=ja:ru LANG=de_DE.UTF-8 run_script second <<SCRIPT
wait 2.5
check /language "ru"
tap button:OpenSettings
wait 0.3
tap button:OpenLanguage
wait 0.3
tap button:SelectLanguage-vi
wait 0.2
check /language "vi"
quit
SCRIPT
[ "$(chosen)" = 1 ] || fail "the player's pick is not saved as chosen: $(chosen)"

LANG=de_DE.UTF-8 run_script third <<SCRIPT
wait 2.5
check /language "vi"
quit
SCRIPT
echo ok

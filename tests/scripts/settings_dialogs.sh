# The settings panel and the language dialog in the real game: opened from the settings button
# (the board takes no touches while one is open), switches that save and act (no reminders once
# notifications are off), a language switch from the dialog, and a second start that keeps all
# of it.
source "$(dirname "$0")/lib.sh"

run_script first --lang vi <<SCRIPT
wait 2.5
check /scene "Scene-Dev"
tap button:OpenSettings
wait 0.3
check /dialog "SettingManager"
check /board/touch false
check /texts/_LabelSettings "Cài đặt"
check /texts/_LabelMusic "Nhạc"
screenshot $WORK/settings-vi.png
tap button:SetMusic
tap button:InteractSaveBattery
tap button:InteractNotification
wait 0.2
check /settings/music false
check /settings/battery_saver true
check /settings/target_fps 30
check /settings/notification false
background
check /notifications []
foreground
tap button:OpenLanguage
wait 0.3
check /dialog "UILanguageManager"
check /texts/LanguageName-zh-CHS "简体中文"
tap button:SelectLanguage-zh-CHS
wait 0.2
check /language "zh-CHS"
check /settings/font_language "zh-CHS"
check /texts/_LabelLanguage "语言"
screenshot $WORK/language-zh.png
check /board/touch false
tap button:Close
wait 0.2
check /dialog null
check /board/touch true
quit
SCRIPT

run_script second <<SCRIPT
wait 2.5
check /language "zh-CHS"
check /settings/font_language "zh-CHS"
check /settings/music false
check /settings/target_fps 30
tap button:OpenSettings
wait 0.3
check /texts/_LabelSettings "设置"
check /texts/_LabelMusic "音乐"
screenshot $WORK/settings-zh.png
quit
SCRIPT
# The command line's rate holds for its run over the saved battery-saving switch, whose taps
# still save the choice; the next run without it follows the switch again.
run_script held --set fps=60 <<SCRIPT
wait 2.5
check /settings/battery_saver true
check /settings/target_fps 60
tap button:OpenSettings
wait 0.3
tap button:InteractSaveBattery
tap button:InteractSaveBattery
wait 0.2
check /settings/battery_saver true
check /settings/target_fps 60
quit
SCRIPT
run_script held30 --set fps=30 <<SCRIPT
wait 2.5
tap button:OpenSettings
wait 0.3
tap button:InteractSaveBattery
wait 0.2
check /settings/battery_saver false
check /settings/target_fps 30
quit
SCRIPT
run_script free <<SCRIPT
wait 2.5
check /settings/battery_saver false
check /settings/target_fps 60
quit
SCRIPT
for shot in settings-vi language-zh settings-zh; do
  [ -s "$WORK/$shot.png" ] || fail "no screenshot $shot"
done
echo ok

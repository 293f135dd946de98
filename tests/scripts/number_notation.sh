# The number notation row of the settings panel: each tap rewrites the coin counter and the
# row's sample at once, and the choice is there again after a restart.
source "$(dirname "$0")/lib.sh"

run_script notation --set hud.coins=250000 <<SCRIPT
wait 1.6
wait 3
check /hud/flying 0
check /texts/_TextCoins "\$250000"
tap button:OpenSettings
wait 0.5
check /texts/label_notation "Numbers: 12.35K"
tap button:CycleNotation
check /texts/_TextCoins "\$2.50e5"
check /texts/label_notation "Numbers: 1.23e4"
tap button:CycleNotation
check /texts/_TextCoins "\$250e3"
check /texts/label_notation "Numbers: 12.3e3"
tap button:CloseHud
wait 0.5
# the shop's rows were written at start-up; the collar's first level costs one Coca, no coin sign
tap button:OpenShop
wait 0.6
check /equipment/rows/0/price_text "1"
quit
SCRIPT

run_script notation_again <<SCRIPT
wait 1.6
check /texts/_TextCoins "\$250e3"
# the shop's rows are written at start-up in the notation kept
tap button:OpenShop
wait 0.6
check /shop/price_text "\$20.0e3"
key Escape
wait 0.5
tap button:OpenSettings
wait 0.5
tap button:CycleNotation
check /texts/_TextCoins "\$250000"
quit
SCRIPT
echo "number notation: ok"

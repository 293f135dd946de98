# The catalogue import: a table refreshes the item records in place; a short line changes nothing.
source "$(dirname "$0")/lib.sh"
TOOL="$(dirname "$GAME")/../tools/itemimport/item_import"
[ -x "$TOOL" ] || fail "no item_import next to the game ($TOOL)"
cat > "$WORK/items.json" <<'JSON'
{"items": [{"Name": "Kitten", "CurrencyId": "Cash", "Level": 1, "PerCircleTime": 5, "ProfitPerSec": 2, "ProfitPerSecUnit": 0,
            "Exp": 1, "Prices": 1, "PricesUnit": 0, "PricesUpgrade": 1, "PricesUnitUpgrade": 0, "PricesCoefficient": 1,
            "PriceUpgradeCoefficient": 1, "ProfitPerUpgradeCoefficient": 1, "BuyFromLevel": 1}],
 "skins": [{"Level": 1, "Skin": "Cat-1"}]}
JSON
printf 'Level,Lap,Profit,x,Exp,Price,x,Upgrade,x,PC,UC,PPC,From\n1,4.5,1234567,0,3,1000000,0,2500,0,1.3,1.45,1.2,1\n' > "$WORK/table.csv"
"$TOOL" "$WORK/table.csv" "$WORK/items.json" > /dev/null || fail "the import failed"
grep -q '"ProfitPerSecUnit": 1' "$WORK/items.json" || fail "the profit was not normalised: $(cat "$WORK/items.json")"
grep -q '"Name": "Kitten"' "$WORK/items.json" || fail "the name was lost"
grep -q '"Skin": "Cat-1"' "$WORK/items.json" || fail "the skins were lost"
cp "$WORK/items.json" "$WORK/before.json"
printf 'header\n1,4.5\n' > "$WORK/short.csv"
if "$TOOL" "$WORK/short.csv" "$WORK/items.json" 2> "$WORK/err"; then fail "a short line was accepted"; fi
grep -q "line 2" "$WORK/err" || fail "the short line is not named: $(cat "$WORK/err")"
cmp -s "$WORK/items.json" "$WORK/before.json" || fail "a failed import changed the file"
echo ok

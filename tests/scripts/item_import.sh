# The catalogue import: a table refreshes the item records it covers in place and writes numbers
# as the sheet has them; the records past its last line stay as they were; a malformed sheet is
# refused, naming its line, and changes nothing.
source "$(dirname "$0")/lib.sh"
TOOL="$(dirname "$GAME")/../tools/itemimport/item_import"
[ -x "$TOOL" ] || fail "no item_import next to the game ($TOOL)"
cat > "$WORK/items.json" <<'JSON'
{"items": [{"Name": "Kitten", "CurrencyId": "Cash", "Level": 1, "PerCircleTime": 5, "ProfitPerSec": 2, "ProfitPerSecUnit": 0,
            "Exp": 1, "Prices": 1, "PricesUnit": 0, "PricesUpgrade": 1, "PricesUnitUpgrade": 0, "PricesCoefficient": 1,
            "PriceUpgradeCoefficient": 1, "ProfitPerUpgradeCoefficient": 1, "BuyFromLevel": 1},
           {"Name": "Tabby", "CurrencyId": "Cash", "Level": 2, "PerCircleTime": 4.9, "ProfitPerSec": 5.6, "ProfitPerSecUnit": 0,
            "Exp": 1, "Prices": 7300, "PricesUnit": 0, "PricesUpgrade": 84, "PricesUnitUpgrade": 0, "PricesCoefficient": 1.3,
            "PriceUpgradeCoefficient": 1.6, "ProfitPerUpgradeCoefficient": 1.1, "BuyFromLevel": 4}],
 "skins": [{"Level": 1, "Skin": "Cat-1"}]}
JSON
item() {  # item INDEX FIELD: the field of record INDEX, as JSON
  python3 -c 'import json,sys; print(json.dumps(json.load(open(sys.argv[1]))["items"][int(sys.argv[2])][sys.argv[3]]))' \
    "$WORK/items.json" "$1" "$2"
}
HEADER='Level,Lap,Profit,x,Exp,Price,x,Upgrade,x,PC,UC,PPC,From'

# A table of one line for a catalogue of two: the first record is refreshed, the second kept.
printf '%s\n1,4.5,1234567,0,3,1000000,0,2500,0,1.3,1.45,1.2,1\n' "$HEADER" > "$WORK/table.csv"
"$TOOL" "$WORK/table.csv" "$WORK/items.json" > /dev/null 2> "$WORK/err" || fail "the import failed: $(cat "$WORK/err")"
grep -q "1 of 2 records" "$WORK/err" || fail "the uncovered record is not mentioned: $(cat "$WORK/err")"
for check in "0 ProfitPerSecUnit 1" "0 ProfitPerSec 1234.567" "0 PerCircleTime 4.5" "0 Prices 1000000" \
             "0 PricesCoefficient 1.3" "0 PriceUpgradeCoefficient 1.45" "0 ProfitPerUpgradeCoefficient 1.2" "0 Exp 3" \
             "0 Name \"Kitten\"" \
             "1 Prices 7300" "1 PricesUpgrade 84" "1 ProfitPerSec 5.6" "1 PricesCoefficient 1.3" "1 BuyFromLevel 4" \
             "1 Name \"Tabby\""; do
  set -- $check
  [ "$(item "$1" "$2")" = "$3" ] || fail "record $1 $2 is $(item "$1" "$2"), expected $3"
done
grep -Eq '[0-9]\.[0-9]{8,}' "$WORK/items.json" && fail "float noise written: $(cat "$WORK/items.json")"
grep -q '"Skin": "Cat-1"' "$WORK/items.json" || fail "the skins were lost"

# A malformed sheet: refused, its line named, the file untouched. Each case: name, sheet lines.
cp "$WORK/items.json" "$WORK/before.json"
while IFS='|' read -r name line rows; do
  printf '%s\n' "$HEADER" > "$WORK/bad.csv"
  printf "$rows" >> "$WORK/bad.csv"
  if "$TOOL" "$WORK/bad.csv" "$WORK/items.json" > /dev/null 2> "$WORK/err"; then fail "$name: accepted"; fi
  grep -q "line $line" "$WORK/err" || fail "$name: the line is not named: $(cat "$WORK/err")"
  cmp -s "$WORK/items.json" "$WORK/before.json" || fail "$name: a refused import changed the file"
done <<'CASES'
a short line|2|1,4.5\n
a word for a price|3|1,4.5,2,0,3,100,0,25,0,1.3,1.45,1.2,1\n2,4.5,2,0,3,lots,0,25,0,1.3,1.45,1.2,1\n
an empty cell|2|1,4.5,2,0,,100,0,25,0,1.3,1.45,1.2,1\n
a fraction for a level|2|1.5,4.5,2,0,3,100,0,25,0,1.3,1.45,1.2,1\n
CASES
ls "$WORK" | grep -q '\.import$' && fail "a temporary file was left beside the catalogue"
echo ok

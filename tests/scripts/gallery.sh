# The art review sheet: one PNG, 2160 pixels wide and as tall as the run says, with art on it.
source "$(dirname "$0")/lib.sh"

out="$("$GAME" --gallery "$WORK/review/sheet.png" --data-dir "$WORK/data")" || fail "the gallery run exited $?"
echo "$out"
line="$(grep '^gallery: wrote ' <<<"$out")" || fail "the run did not say where it wrote"
[[ "$line" =~ ^gallery:\ wrote\ (.+)\ \(([0-9]+)\ x\ ([0-9]+)\ pixels ]] || fail "unreadable line: $line"
[ "${BASH_REMATCH[1]}" = "$WORK/review/sheet.png" ] || fail "wrote ${BASH_REMATCH[1]}, not the file asked for"
width="${BASH_REMATCH[2]}" height="${BASH_REMATCH[3]}"
[ -s "$WORK/review/sheet.png" ] || fail "no sheet"
[ "$(png_size "$WORK/review/sheet.png")" = "$width $height" ] || fail "the PNG is $(png_size "$WORK/review/sheet.png"), the run said $width x $height"
[ "$width" = 2160 ] || fail "the sheet is $width pixels wide, not 2160"
# Dozens of figures and some two hundred pictures take several canvases of 3840 pixels.
[ "$height" -ge $((3840 * 5)) ] || fail "the sheet is only $height pixels tall"
# A blank (or single-colour) sheet of that size compresses to well under a byte per hundred
# pixels; flat art with outlines and names takes about ten times more.
bytes="$(stat -c %s "$WORK/review/sheet.png")"
[ "$bytes" -ge $((width * height / 100)) ] || fail "the sheet looks blank: $bytes bytes for $width x $height pixels"
[ ! -e "$WORK/data/save.db" ] || fail "the gallery touched the save"
echo ok

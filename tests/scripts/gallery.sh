# The art review sheet: one PNG, 2160 pixels wide and as tall as the run says, with art on it.
source "$(dirname "$0")/lib.sh"

# check_sheet FILE OUTPUT: the run's "wrote" line names FILE and its size, and FILE has art on it.
check_sheet() {
  local file="$1" out="$2" line width height bytes
  line="$(grep '^gallery: wrote ' <<<"$out")" || fail "the run did not say where it wrote"
  [[ "$line" =~ ^gallery:\ wrote\ (.+)\ \(([0-9]+)\ x\ ([0-9]+)\ pixels ]] || fail "unreadable line: $line"
  [ "${BASH_REMATCH[1]}" = "$file" ] || fail "wrote ${BASH_REMATCH[1]}, not the file asked for"
  width="${BASH_REMATCH[2]}" height="${BASH_REMATCH[3]}"
  [ -s "$file" ] || fail "no sheet"
  [ "$(png_size "$file")" = "$width $height" ] || fail "the PNG is $(png_size "$file"), the run said $width x $height"
  [ "$width" = 2160 ] || fail "the sheet is $width pixels wide, not 2160"
  # Dozens of figures and some two hundred pictures take several canvases of 3840 pixels.
  [ "$height" -ge $((3840 * 5)) ] || fail "the sheet is only $height pixels tall"
  # A blank (or single-colour) sheet of that size compresses to well under a byte per hundred
  # pixels; flat art with outlines and names takes about ten times more.
  bytes="$(stat -c %s "$file")"
  [ "$bytes" -ge $((width * height / 100)) ] || fail "the sheet looks blank: $bytes bytes for $width x $height pixels"
}

# In software, so that the leak checker of a sanitised build sees only our own memory.
out="$("$GAME" --gallery "$WORK/review/sheet.png" --data-dir "$WORK/data" --set gallery.renderer=software)" || fail "the gallery run exited $?"
echo "$out"
check_sheet "$WORK/review/sheet.png" "$out"
[ ! -e "$WORK/data/save.db" ] || fail "the gallery touched the save"

# As a player's GPU draws it (software where none opens). The GL driver keeps some memory to the
# end of the process, which a sanitised build would call a leak.
out="$(ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$GAME" --gallery "$WORK/gpu.png" --data-dir "$WORK/data")" || fail "the GPU gallery run exited $?"
echo "$out"
check_sheet "$WORK/gpu.png" "$out"
echo ok

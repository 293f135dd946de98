# Shared helpers of the whole-game script checks. Each check gets the game binary as $1.
set -euo pipefail
GAME="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The game follows the device language: the checks read English texts on any desktop.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }

# run_script NAME <<'EOF' ... EOF: runs the game headless on the script from stdin.
run_script() {
  local name="$1"; shift
  cat > "$WORK/$name.txt"
  "$GAME" --headless --fixed-dt 0.016667 --seed 1 --data-dir "$WORK/data" --script "$WORK/$name.txt" "$@"
}

# A PNG's width and height, read from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%d %d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

# Clock moves, short mode: the device clock back a day and ten years on, between sessions and
# while playing (clock_moves.py; `make check-long` runs the long mode).
exec python3 "$(dirname "$0")/clock_moves.py" "$1"

# Hostile saves, short mode: the game starts and plays on broken, foreign and out-of-range saves
# (hostile_saves.py; `make check-long` runs the long mode).
exec python3 "$(dirname "$0")/hostile_saves.py" "$1"

# A short simulated run, replayed as a whole-game script, ends the same (sim_replay.py).
exec python3 "$(dirname "$0")/sim_replay.py" "$1"

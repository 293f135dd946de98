# Crash test, short mode: the game is killed at random moments of start-up and play on one save,
# and every next start must find the save sound (crash_restart.py; `make check-long` runs more).
exec python3 "$(dirname "$0")/crash_restart.py" "$1"

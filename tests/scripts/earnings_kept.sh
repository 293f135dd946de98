# Earnings kept, short mode: the game is killed or quit while what was just earned still flies,
# and cut between two writes of one change; the next start holds it whole or not at all
# (earnings_kept.py; `make check-long` runs the long mode).
exec python3 "$(dirname "$0")/earnings_kept.py" "$1"

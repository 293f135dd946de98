# Monkey play, short mode: a few seeded random plays end cleanly and leave a save that starts
# (monkey.py; `make check-long` runs the long mode).
exec python3 "$(dirname "$0")/monkey.py" "$1"

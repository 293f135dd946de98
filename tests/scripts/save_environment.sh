# The save under a hostile environment, short mode: a second copy of the game on the same data
# folder, and a disk that fills up during play (save_environment.py; `make check-long` runs more).
exec python3 "$(dirname "$0")/save_environment.py" "$1"

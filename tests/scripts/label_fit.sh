# Labels in every language: no label of any dialog shrinks far below its size (label_fit.py).
exec python3 "$(dirname "$0")/label_fit.py" "$1"

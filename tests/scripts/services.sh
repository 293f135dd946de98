# The platform services on the live game against a local HTTP server (services.py).
exec python3 "$(dirname "$0")/services.py" "$1"

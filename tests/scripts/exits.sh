# Every way out of a running game passes the pause step: quit, SIGTERM, SIGINT, and on Xvfb a
# closed window, a destroyed window, a cut connection and a lost server (short mode).
set -euo pipefail
exec python3 "$(dirname "$0")/exits.py" "$1"

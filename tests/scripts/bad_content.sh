# Bad content, short mode: broken copies of the content tables stop the game with a message that
# names the file, row and field, never a crash (bad_content.py; `make check-long` runs the long mode).
exec python3 "$(dirname "$0")/bad_content.py" "$1" "$(dirname "$0")/../../assets/content"

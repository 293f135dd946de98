#pragma once
// A reason the game cannot start, shown to a player who started it from a launcher and has no
// terminal to read the log in: a plain message box with the text and a close button. Without a
// display (headless, or none there) it shows nothing; the caller has logged the reason already.
#include <string>

namespace engine {

void ShowStartFailure(const std::string& message);

}  // namespace engine

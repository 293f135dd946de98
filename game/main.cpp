/*
 * Turns the command line into options and runs the game with them; a parse error exits with 2, a
 * help request with 0.
 */
#include <cstdio>

#include "engine/runtime/CommandLine.h"
#include "game/app/startup/GameLaunch.h"

int main(int argc, char** argv) {
  const engine::ParsedCommandLine parsed = engine::ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tidepool: %s\n%s", parsed.error.c_str(), engine::Usage().c_str());
    return 2;
  }
  if (parsed.showHelp) {
    std::fputs(engine::Usage().c_str(), stdout);
    return 0;
  }
  return RunGame(parsed.options);
}

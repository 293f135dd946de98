// The frame rate: the player's choice, and a rate held over it for one run (the command line's).
#include <gtest/gtest.h>

#include <optional>

#include "engine/runtime/Engine.h"

namespace {

TEST(FrameRate, AHeldRateWinsOverThePlayersUntilReleased) {
  engine::Engine& e = engine::Engine::Instance();
  struct Case {
    std::optional<int> held;
    int player, expected;
  };
  const Case cases[] = {
      {std::nullopt, 30, 30}, {std::nullopt, 60, 60}, {60, 30, 60}, {30, 60, 30}, {30, 30, 30}, {45, 60, 60}, {10, 60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.held.value_or(0) << ", player " << c.player);
    e.HoldFrameRate(c.held);
    e.SetTargetFrameRate(c.player);
    EXPECT_EQ(e.targetFrameRate(), c.expected);
    e.HoldFrameRate(std::nullopt);
    EXPECT_EQ(e.targetFrameRate(), c.player) << "released: the player's rate, set while held, rules";
  }
  e.SetTargetFrameRate(60);
}

}  // namespace

#pragma once
// The level inside a box, drawn from the content's weighted tables for the highest cat level the
// player has made: reward boxes (missions, the wheel) and timer boxes (the box button). The
// application manager makes the draws; without one (a board on its own) the same tables are read
// here.
namespace BoxRewards {

int GetRandomItemReward();
int GetRandomItemTouchBox();

}  // namespace BoxRewards

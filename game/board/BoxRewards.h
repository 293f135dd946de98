#pragma once
// The level inside a box, drawn from the content's weighted tables for the highest cat level the
// player has made: reward boxes (missions, the wheel) and timer boxes (the box button). These
// stand for the application manager's draws until it exists.
namespace BoxRewards {

int GetRandomItemReward();
int GetRandomItemTouchBox();

}  // namespace BoxRewards

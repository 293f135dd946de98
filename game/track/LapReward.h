#pragma once
// The payout of one completed lap: the amount through the bonus chain, the end line's effects,
// the gold text, the coins and the sound.
#include "game/content/ItemNodeData.h"

void PayLapReward(const ItemNodeData& data);

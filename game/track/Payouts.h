#pragma once
// The three coin payments with their effects, for the runners (a lap) and for the cats resting
// on the board (a tap, an idle tick).
#include "engine/core/Math.h"
#include "game/content/ItemNodeData.h"

// A completed lap: the amount through the bonus chain, the end line's effects, the gold text
// beside the end line, the coins and the sound.
void PayLapReward(const ItemNodeData& data);
// A tap on a resting cat at `position`: paid through FxEarnCoin (the HUD's coin flight, or at once).
void PayTapReward(const ItemNodeData& data, engine::Vec3 position);
// An idle tick of a resting cat at `position`: its amount rises there and is added at once.
void PayIdleReward(const ItemNodeData& data, engine::Vec3 position);

#pragma once
// Builds the small rewards into the game scene: the bonus balloon with its dialog, the diamond
// dialog with the free pack, the coin-to-Coca exchange and the boost shop, from bonus.json and
// bonus-layout.json; publishes the balloon as the target bonus_balloon and adds their parts of the
// state dump.
#include "game/app/widgets/BoostsLayout.h"
#include "game/content/BonusData.h"
#include "game/rewards/BonusLayout.h"

namespace engine {
class Scene;
}

void BuildBonusRewards(engine::Scene& scene, const BoostsLayout& look, const BonusLayout& layout, const BonusContent& content);
// The same from this run's content folder.
void BuildBonusRewards(engine::Scene& scene, const BoostsLayout& look);

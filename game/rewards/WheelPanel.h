#pragma once
// Builds the lucky wheel dialog (boosts-layout.json "lucky_wheel", segments from content/wheel.json)
// with its manager, and publishes its state under "wheel".
#include "game/app/widgets/BoostsLayout.h"

namespace engine {
class Scene;
}

void BuildWheelLucky(engine::Scene& scene, const BoostsLayout& layout);

#pragma once
// Adds the speed-up to a scene: the manager, its dialog (button:Close, button:FreeSpeedUp,
// button:BuySpeedUpDiamonds), the badge on the HUD's speed-up button, and its part of the state
// dump ("speed_up": open, running, seconds left, the dialog's bar and the badge; the dialog's
// texts under "texts" while it is open). After BuildHud; the layout is boosts-layout.json.
namespace engine {
class Scene;
}
struct BoostsLayout;

void BuildSpeedUp(engine::Scene& scene, const BoostsLayout& layout);

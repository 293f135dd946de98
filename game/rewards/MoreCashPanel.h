#pragma once
// Adds more cash to a scene: the manager, its dialog (button:InteractWatchAds,
// button:InteractClose), the badge on the HUD's more-cash button, and its part of the state dump
// ("more_cash": open, running, seconds left, the video button, the multipliers and the X5 timer;
// the dialog's texts under "texts" while it is open). After BuildHud; the layout is
// boosts-layout.json.
namespace engine {
class Scene;
}
struct BoostsLayout;

void BuildMoreCash(engine::Scene& scene, const BoostsLayout& layout);

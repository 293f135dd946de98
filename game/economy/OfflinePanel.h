#pragma once
// Adds offline earnings to a scene: the manager with the content's bands, the welcome-back dialog
// (button:DisableOfflineManager, button:WatchAdsForX2, button:InteractUseDiamonds) and its part of
// the state dump ("offline": open, the offer, the choice made, paid, the offer still saved; the
// dialog's texts under "texts" while it is open). The layout is boosts-layout.json.
namespace engine {
class Scene;
}
struct BoostsLayout;

void BuildOffline(engine::Scene& scene, const BoostsLayout& layout);

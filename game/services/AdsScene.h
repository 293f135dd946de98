#pragma once
// The ads manager's place in the game scene.
namespace engine {
class Scene;
}

// Adds the persistent ads manager (once: later scenes keep the first) over the desktop ad
// stand-in, with the application keys of content/ads.json and the `--set ads=` switch, and the
// `ads` section of the state dump. Throws ContentError for a bad file or switch.
void BuildAds(engine::Scene& scene);

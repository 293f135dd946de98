#pragma once
// The ads manager's place in the game scene.
namespace engine {
class Scene;
}

// Adds the persistent ads manager (once: later scenes keep the first) over the desktop ad
// stand-in, with the application keys of content/ads.json and the `--set ads=` switch, and the
// `ads` section of the state dump. A bad file or switch is logged and stops the game (exit 1).
void BuildAds(engine::Scene& scene);

#pragma once
// The platform services' place in the game scene.
namespace engine {
class Scene;
namespace platform {
class Clipboard;
}
}  // namespace engine

// Adds, once (later scenes keep the first), the persistent analytics, attribution, cloud and
// social managers over the desktop services: the event log `events.log` in the data folder, the
// remote settings from the address of content/settings.json (or `--set remote=URL|PATH`), the
// local social profile and the local leaderboard. Adds the `services` section of the state dump.
// A bad file or switch is logged and stops the game (exit 1).
void BuildServices(engine::Scene& scene);

// The clipboard the desktop services share (in memory when headless); null before they exist.
engine::platform::Clipboard* DesktopClipboard();

#pragma once
// Builds the racetrack into the game scene: its pictures, markers and label, the lap effects,
// the walker, the runners' and texts' pools, the track managers, and the testing hooks (target
// "track", the "track" and "earning_per_sec" sections of the state dump).
#include <filesystem>

namespace engine {
class Scene;
}
struct TrackLayout;

// Reads the layout from the content folder; throws ContentError for a bad file.
void BuildTrack(engine::Scene& scene);
void BuildTrack(engine::Scene& scene, const TrackLayout& layout);

// Sorting layers of the track's pictures (the board draws from -10 up).
namespace TrackLayers {
inline constexpr int kTrack = -50;
inline constexpr int kLines = -40;
inline constexpr int kMarkers = -35;
inline constexpr int kRunners = 5;
inline constexpr int kEffects = 20;
inline constexpr int kTexts = 30;
}  // namespace TrackLayers

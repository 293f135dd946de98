#pragma once
// Adds the level-up dialog to a scene: its canvas, the dialog (hidden) with its board, number,
// rewards and buttons (button:InteractDoubleReward, button:InteractCloseLevelUp), the manager
// that runs it, and its part of the state dump (its texts under "texts" while open, and
// "level_up": open, animating, waiting, level, the reward texts). The layout comes from
// assets/content/levelup-layout.json; a broken file throws ContentError naming the file and field.
namespace engine {
class Scene;
}
struct LevelUpLayout;

void BuildLevelUp(engine::Scene& scene);
void BuildLevelUp(engine::Scene& scene, const LevelUpLayout& layout);

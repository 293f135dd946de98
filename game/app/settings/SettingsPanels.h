#pragma once
// Builders of the settings panel, the language dialog and the leaderboard screen from their authored layout: each makes
// its manager on an object of its own and its dialog, hidden, under the dialogs' canvas.
#include "game/app/language/LanguageIndex.h"
#include "game/app/widgets/SettingsLayout.h"

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

void BuildSettingsPanel(engine::Scene& scene, engine::ui::RectTransform& canvas, const SettingsLayout& layout,
                        const LanguageIcon& flags);
void BuildLanguageDialog(engine::Scene& scene, engine::ui::RectTransform& canvas, const SettingsLayout& layout,
                         const LanguageIcon& flags);
// The desktop's leaderboard screen, in the language dialog's frame.
void BuildLeaderboardDialog(engine::Scene& scene, engine::ui::RectTransform& canvas, const SettingsLayout& layout);
// The save's two-answer dialogs (an import to confirm, a backup to go back to) and their manager.
void BuildSaveDialogs(engine::Scene& scene, engine::ui::RectTransform& canvas, const SettingsLayout& layout);

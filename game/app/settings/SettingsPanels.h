#pragma once
// Builders of the settings panel and the language dialog from their authored layout: each makes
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

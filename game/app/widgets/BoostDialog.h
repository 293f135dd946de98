#pragma once
// Builds one dialog of boosts-layout.json on a canvas of its own: the shared frame (backdrop,
// panel, title ribbon, close button) and the named parts, handed back by name so the feature's
// builder links them to its manager. Buttons are published as button:NAME with the handler the
// builder gives for NAME; and the state dump helper lists the dialog's visible texts.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/widgets/BoostsLayout.h"

namespace engine {
class Scene;
}

struct BoostDialogParts {
  engine::ui::RectTransform* root = nullptr;  // the backdrop: shown and hidden as the dialog
  engine::ui::Text* title = nullptr;
  std::map<std::string, engine::ui::Text*, std::less<>> texts;
  std::map<std::string, engine::ui::Image*, std::less<>> pictures;  // pictures and button icons
  std::map<std::string, engine::ui::Image*, std::less<>> bars;      // the fill of each bar
  std::map<std::string, engine::ui::Button*, std::less<>> buttons;  // the close button under its name too
};

using BoostHandlers = std::map<std::string, std::function<void()>, std::less<>>;

// `closeName` names the frame's close button; `handlers` maps button names to their actions.
BoostDialogParts BuildBoostDialog(engine::Scene& scene, std::string_view name, const BoostsLayout& layout,
                                  const BoostsLayout::Dialog& dialog, std::string_view closeName, const BoostHandlers& handlers);

// A badge over a HUD button (`button` the button's object): its plate and its text, hidden.
struct BoostBadgeParts {
  engine::GameObject* group = nullptr;
  engine::ui::Text* text = nullptr;
};
BoostBadgeParts BuildBoostBadge(engine::GameObject& button, const BoostsLayout::Badge& badge);

// The visible texts under `root` into state["texts"] (the HUD fills the rest of it).
void AddDialogTexts(nlohmann::json& state, const engine::GameObject& root);

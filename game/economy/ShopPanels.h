#pragma once
// Builders of the shop dialog (cat page and equipment page) and of the new-cat announcement from
// their authored layout: each makes its manager and its view, hidden, under the given canvas.
#include "game/economy/ShopLayout.h"

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

void BuildShopDialog(engine::Scene& scene, engine::ui::RectTransform& canvas, const ShopLayout& layout);
void BuildUnlockDialog(engine::Scene& scene, engine::ui::RectTransform& canvas, const ShopLayout& layout);

#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct Branch {
  RectFrame frame;
  float alpha = 1;
  Color tint = Color::White();
  bool interactable = true;
  bool blocks = true;
};

Branch Enter(const GameObject& o, const Branch& parent, bool withFeedback) {
  Branch b = parent;
  if (auto* rt = o.GetComponent<RectTransform>()) b.frame = rt->FrameIn(parent.frame, withFeedback);
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    b.alpha *= g->alpha;
    b.interactable = b.interactable && g->interactable;
    b.blocks = b.blocks && g->blocksRaycasts;
  }
  return b;
}

Graphic* EnabledGraphic(const GameObject& o) {
  Graphic* g = o.GetComponent<Graphic>();
  return g && g->enabled() ? g : nullptr;
}

void DrawBranch(const GameObject& o, const Branch& parent, UiDrawContext& ctx, UiQuads& out) {
  Branch b = Enter(o, parent, /*withFeedback=*/true);
  if (b.alpha <= 0) return;  // nothing below can show
  if (auto* button = o.GetComponent<Button>(); button && button->enabled()) {
    if (!b.interactable || !button->interactable) b.tint = b.tint * button->disabledTint;
  }
  if (Graphic* g = EnabledGraphic(o)) {
    ctx.frame = b.frame;
    ctx.tint = b.tint * Color{1, 1, 1, b.alpha};
    g->Draw(ctx, out);
  }
  for (const auto& child : o.children())
    if (child->activeSelf() && !child->GetComponent<Canvas>()) DrawBranch(*child, b, ctx, out);
}

Graphic* RaycastBranch(const GameObject& o, const Branch& parent, Vec2 p) {
  const Branch b = Enter(o, parent, /*withFeedback=*/false);
  const auto& children = o.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    const GameObject& child = *children[i];
    if (!child.activeSelf() || child.GetComponent<Canvas>()) continue;
    if (Graphic* hit = RaycastBranch(child, b, p)) return hit;
  }
  if (!b.blocks) return nullptr;
  Graphic* g = EnabledGraphic(o);
  if (!g || !g->raycastTarget) return nullptr;
  return g->HitTest(b.frame.toCanvas.Inverse().Apply(p), b.frame.rect) ? g : nullptr;
}

Button* HandlerOf(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& a = t->gameObject();
    if (auto* b = a.GetComponent<Button>(); b && b->enabled()) return b;
    if (a.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

void CollectTexts(const GameObject& o, float alpha, std::vector<Text*>& out) {
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  if (auto* t = o.GetComponent<Text>(); t && t->enabled() && t->color.a > 0 && !t->text().empty()) out.push_back(t);
  for (const auto& child : o.children())
    if (child->activeSelf() && !child->GetComponent<Canvas>()) CollectTexts(*child, alpha, out);
}

}  // namespace

void CollectVisibleTexts(std::vector<Text*>& out) {
  for (Canvas* canvas : Canvas::Sorted())
    if (canvas->isActiveAndEnabled()) CollectTexts(canvas->gameObject(), 1, out);
}

void DrawCanvases(const CanvasMetrics& metrics, SDL_Renderer* renderer, UiQuads& out) {
  UiDrawContext ctx;
  ctx.metrics = metrics;
  ctx.renderer = renderer;
  for (Canvas* canvas : Canvas::Sorted())
    if (canvas->isActiveAndEnabled()) DrawBranch(canvas->gameObject(), Branch{CanvasRootFrame()}, ctx, out);
}

UiHit Raycast(Vec2 p) {
  const auto& canvases = Canvas::Sorted();
  for (std::size_t i = canvases.size(); i-- > 0;) {
    if (!canvases[i]->isActiveAndEnabled()) continue;
    if (Graphic* g = RaycastBranch(canvases[i]->gameObject(), Branch{CanvasRootFrame()}, p))
      return {g, HandlerOf(g->gameObject())};
  }
  return {};
}

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return alpha;
}

}  // namespace engine::ui

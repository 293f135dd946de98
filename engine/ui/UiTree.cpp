#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clip.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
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

bool Clips(const GameObject& o) {
  if (auto* m = o.GetComponent<RectMask>(); m && m->enabled()) return true;
  auto* s = o.GetComponent<ScrollList>();
  return s && s->enabled();
}

// Quads are cut to the masks above them; scratch storage is kept between frames.
UiQuads& ClipScratch() {
  static UiQuads scratch;
  return scratch;
}

void DrawBranch(const GameObject& o, const Branch& parent, UiDrawContext& ctx, UiQuads& out, const Rect* clip) {
  Branch b = Enter(o, parent, /*withFeedback=*/true);
  if (b.alpha <= 0) return;  // nothing below can show
  if (auto* button = o.GetComponent<Button>(); button && button->enabled()) {
    if (!b.interactable || !button->interactable) b.tint = b.tint * button->disabledTint;
  }
  if (Graphic* g = EnabledGraphic(o)) {
    ctx.frame = b.frame;
    ctx.tint = b.tint * Color{1, 1, 1, b.alpha};
    const std::size_t first = out.size();
    g->Draw(ctx, out);
    if (clip) ClipTail(out, first, *clip, ClipScratch());
  }
  // A mask cuts its children (not its own picture) to its rectangle, within the masks above.
  Rect inner;
  const Rect* childClip = clip;
  if (Clips(o)) {
    const Rect own = ctx.metrics.ReferenceRectToWindow(CanvasToReference(BoundsInCanvas(b.frame)));
    inner = clip ? Intersect(*clip, own) : own;
    childClip = &inner;
  }
  for (const auto& child : o.children())
    if (child->activeSelf() && !child->GetComponent<Canvas>()) DrawBranch(*child, b, ctx, out, childClip);
}

Graphic* RaycastBranch(const GameObject& o, const Branch& parent, Vec2 p) {
  const Branch b = Enter(o, parent, /*withFeedback=*/false);
  const Vec2 local = b.frame.toCanvas.Inverse().Apply(p);
  if (Clips(o) && !b.frame.rect.Contains(local)) return nullptr;  // hidden by the mask
  const auto& children = o.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    const GameObject& child = *children[i];
    if (!child.activeSelf() || child.GetComponent<Canvas>()) continue;
    if (Graphic* hit = RaycastBranch(child, b, p)) return hit;
  }
  if (!b.blocks) return nullptr;
  Graphic* g = EnabledGraphic(o);
  if (!g || !g->raycastTarget) return nullptr;
  return g->HitTest(local, b.frame.rect) ? g : nullptr;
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
    if (canvas->isActiveAndEnabled()) DrawBranch(canvas->gameObject(), Branch{CanvasRootFrame()}, ctx, out, nullptr);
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

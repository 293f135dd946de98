/*
 * Walks the object tree under each canvas to draw it, find what a point hits, or collect its
 * visible texts. Each walk starts at a canvas, carries inherited state down and stops at nested
 * canvases, which Canvas::Sorted supplies as roots of their own. Drawing goes parent first and hit
 * testing runs the other way round, so the topmost graphic is found first; a change to one order
 * needs the same change to the other.
 */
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

// What a parent passes down. It is copied at each level, so one child's changes do not reach its
// siblings.
struct Branch {
  RectFrame frame;
  float alpha = 1;
  Color tint = Color::White();
  bool interactable = true;
  bool blocks = true;
};

// One object as the walks see it. Objects without a RectTransform look their parts up each time.
struct Node {
  UiParts scratch;
  const UiParts* parts = nullptr;
  RectTransform* rt = nullptr;
  explicit Node(const GameObject& o) : rt(o.GetComponent<RectTransform>()) {
    // Without a RectTransform the parts are looked up using this node's own scratch, so a Node
    // should not be copied: the copy's pointer would not follow its own scratch.
    parts = rt ? &rt->parts() : &PartsOf(o, scratch);
  }
};

// Group alphas multiply, so 0.5 inside 0.5 gives 0.25, while the flags combine with "and": an
// inner group cannot switch back on what an outer one switched off. Hit testing asks for the frame
// without feedback, drawing with it.
Branch Enter(const Node& n, const Branch& parent, bool withFeedback) {
  Branch b = parent;
  if (n.rt) b.frame = n.rt->FrameIn(parent.frame, withFeedback);
  if (CanvasGroup* g = n.parts->group.Get(); g && g->enabled()) {
    b.alpha *= g->alpha;
    b.interactable = b.interactable && g->interactable;
    b.blocks = b.blocks && g->blocksRaycasts;
  }
  return b;
}

Graphic* EnabledGraphic(const UiParts& p) {
  Graphic* g = p.graphic.Get();
  return g && g->enabled() ? g : nullptr;
}

bool Clips(const UiParts& p) {
  if (RectMask* m = p.mask.Get(); m && m->enabled()) return true;
  ScrollList* s = p.list.Get();
  return s && s->enabled();
}

// Quads are cut to the masks above them; scratch storage is kept between frames.
UiQuads& ClipScratch() {
  // One buffer serves the whole recursion, because clipping a graphic is finished before its
  // children are visited.
  static UiQuads scratch;
  return scratch;
}

void DrawBranch(const GameObject& o, const Branch& parent, UiDrawContext& ctx, UiQuads& out, const Rect* clip,
                bool root) {
  const Node n(o);
  if (!root && n.parts->canvas) return;  // a nested canvas is drawn as its own root
  Branch b = Enter(n, parent, /*withFeedback=*/true);
  if (b.alpha <= 0) return;  // nothing below can show
  if (Button* button = n.parts->button.Get(); button && button->enabled()) {
    // The tint stays in b, so it reaches the button's children as well as its own graphic.
    if (!b.interactable || !button->interactable) b.tint = b.tint * button->disabledTint;
  }
  if (Graphic* g = EnabledGraphic(*n.parts)) {
    // The context is shared by the whole walk, so the frame and tint are set right before each
    // Draw.
    ctx.frame = b.frame;
    ctx.tint = b.tint * Color{1, 1, 1, b.alpha};
    // Marks where this graphic's quads begin; those already in the output were cut to their own
    // masks.
    const std::size_t first = out.size();
    g->Draw(ctx, out);
    if (clip) ClipTail(out, first, *clip, ClipScratch());
  }
  // A mask cuts its children (not its own picture) to its rectangle, within the masks above.
  Rect inner;
  const Rect* childClip = clip;
  if (Clips(*n.parts)) {
    const Rect own = ctx.metrics.ReferenceRectToWindow(CanvasToReference(BoundsInCanvas(b.frame)));
    // inner lives in this call's frame, which outlasts the recursion below, so passing its address
    // down is valid.
    inner = clip ? Intersect(*clip, own) : own;
    childClip = &inner;
  }
  for (const auto& child : o.children())
    if (child->activeSelf()) DrawBranch(*child, b, ctx, out, childClip, false);
}

Graphic* RaycastBranch(const GameObject& o, const Branch& parent, Vec2 p, bool root) {
  const Node n(o);
  if (!root && n.parts->canvas) return nullptr;
  const Branch b = Enter(n, parent, /*withFeedback=*/false);
  const Vec2 local = b.frame.toCanvas.Inverse().Apply(p);
  if (Clips(*n.parts) && !b.frame.rect.Contains(local)) return nullptr;  // hidden by the mask
  const auto& children = o.children();
  // Last child first, since it was drawn on top, and all children before this object's own
  // graphic.
  for (std::size_t i = children.size(); i-- > 0;) {
    const GameObject& child = *children[i];
    if (!child.activeSelf()) continue;
    if (Graphic* hit = RaycastBranch(child, b, p, false)) return hit;
  }
  // Only blocks matters here, not interactable, so a graphic in a non-interactable group is still
  // hit and covers what lies beneath.
  if (!b.blocks) return nullptr;
  Graphic* g = EnabledGraphic(*n.parts);
  if (!g || !g->raycastTarget) return nullptr;
  return g->HitTest(local, b.frame.rect) ? g : nullptr;
}

// Finds the nearest enabled button at or above the object. The canvas test comes second, so a
// button on the canvas object itself still counts.
Button* HandlerOf(const GameObject& o) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const Node n(t->gameObject());
    if (Button* b = n.parts->button.Get(); b && b->enabled()) return b;
    if (n.parts->canvas) break;
  }
  return nullptr;
}

// Follows DrawBranch's rules for nested canvases and group alpha but computes no frames or clips,
// so a text scrolled out of a mask is still collected.
void CollectTexts(const GameObject& o, float alpha, std::vector<Text*>& out, bool root) {
  const Node n(o);
  if (!root && n.parts->canvas) return;
  if (CanvasGroup* g = n.parts->group.Get(); g && g->enabled()) alpha *= g->alpha;
  if (alpha <= 0) return;
  if (auto* t = dynamic_cast<Text*>(EnabledGraphic(*n.parts)); t && t->color.a > 0 && !t->text().empty())
    out.push_back(t);
  for (const auto& child : o.children())
    if (child->activeSelf()) CollectTexts(*child, alpha, out, false);
}

}  // namespace

void CollectVisibleTexts(std::vector<Text*>& out) {
  for (Canvas* canvas : Canvas::Sorted())
    if (canvas->isActiveAndEnabled()) CollectTexts(canvas->gameObject(), 1, out, true);
}

// Appends to out without clearing it. Each canvas starts with no clip, even one nested under a
// mask.
void DrawCanvases(const CanvasMetrics& metrics, SDL_Renderer* renderer, UiQuads& out) {
  UiDrawContext ctx;
  ctx.metrics = metrics;
  ctx.renderer = renderer;
  for (Canvas* canvas : Canvas::Sorted())
    if (canvas->isActiveAndEnabled()) DrawBranch(canvas->gameObject(), Branch{CanvasRootFrame()}, ctx, out, nullptr, true);
}

// Takes p in canvas coordinates and tries the canvases from last to first. The handler is null
// when the graphic hit has no enabled button above it.
UiHit Raycast(Vec2 p) {
  const auto& canvases = Canvas::Sorted();
  for (std::size_t i = canvases.size(); i-- > 0;) {
    if (!canvases[i]->isActiveAndEnabled()) continue;
    if (Graphic* g = RaycastBranch(canvases[i]->gameObject(), Branch{CanvasRootFrame()}, p, true))
      return {g, HandlerOf(g->gameObject())};
  }
  return {};
}

float GroupAlpha(const GameObject& object) {
  float alpha = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const Node n(t->gameObject());
    // Multiplied before the canvas test, so a group on the canvas object is included, as it is
    // when drawing.
    if (CanvasGroup* g = n.parts->group.Get(); g && g->enabled()) alpha *= g->alpha;
    if (n.parts->canvas) break;
  }
  return alpha;
}

}  // namespace engine::ui

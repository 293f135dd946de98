/*
 * Finds named buttons for scripts and reports their state. A cached list of all buttons is
 * filtered by name and pending destruction on each call, then Describe measures each candidate
 * afresh, so only the search through the scenes is saved between calls. The list holds raw
 * pointers and relies on the structure serial to tell when they are out of date.
 */
#include "engine/ui/ButtonRegistry.h"

#include <optional>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Depth-first, an object's own buttons before its children's, which gives the scene order that
// FindButton uses to break ties.
void CollectButtons(const GameObject& object, std::vector<Button*>& out) {
  for (const auto& c : object.components())
    if (auto* b = dynamic_cast<Button*>(c.get())) out.push_back(b);
  for (const auto& child : object.children()) CollectButtons(*child, out);
}

// Every button of the live scenes in scene order, inactive ones included, searched again only
// when the scenes' structure changed since (a script's every tap and every listing would
// otherwise cast every component of the game).
const std::vector<Button*>& SceneButtons() {
  static std::vector<Button*> all;
  static std::optional<unsigned> searched;
  SceneManager& sm = SceneManager::Instance();
  // `searched` starts empty and so equals no serial, which makes the first call search.
  if (searched == sm.structureSerial()) return all;
  all.clear();
  for (Scene* scene : {&sm.activeScene(), &sm.persistentScene()})
    for (const auto& root : scene->roots()) CollectButtons(*root, all);
  searched = sm.structureSerial();
  return all;
}

void CollectNamed(std::vector<Button*>& out) {
  for (Button* b : SceneButtons())
    if (!b->destroyPending() && !b->name.empty()) out.push_back(b);
}

// A rectangle that only touches an edge is off screen: x = -50 with w = 50 ends at 0 and fails x +
// w > 0.
bool OnScreen(const Rect& r) {
  return r.w > 0 && r.h > 0 && r.x < kReferenceSize.x && r.y < kReferenceSize.y && r.x + r.w > 0 && r.y + r.h > 0;
}

}  // namespace

ButtonTarget Describe(Button& button, bool testReach) {
  ButtonTarget t;
  t.found = true;
  t.button = &button;
  const GameObject& o = button.gameObject();
  const Rect rect = CanvasToReference(BoundsInCanvas(FrameOf(o)));
  t.center = rect.Center();
  const Canvas* canvas = Canvas::Of(o);
  t.visible = button.isActiveAndEnabled() && canvas && canvas->isActiveAndEnabled() && GroupAlpha(o) > 0 && OnScreen(rect);
  t.interactable = button.IsInteractableInHierarchy();
  // The ray is cast last, only for a visible button.
  t.reachable = testReach && t.visible && Raycast(ReferenceToCanvas(t.center)).button == &button;
  return t;
}

ButtonTarget FindButton(std::string_view name, bool testReach) {
  std::vector<Button*> all;
  CollectNamed(all);
  ButtonTarget firstVisible, first;
  for (Button* b : all) {
    if (b->name != name) continue;
    const ButtonTarget t = Describe(*b, testReach);
    if (t.visible && t.interactable) return t;
    // Kept as a fallback while the search goes on: with a hidden button first and a visible,
    // disabled one second, the second is returned. With no match, `found` stays false.
    if (t.visible && !firstVisible.found) firstVisible = t;
    if (!first.found) first = t;
  }
  return firstVisible.found ? firstVisible : first;
}

void ListButtons(std::vector<ButtonTarget>& out, bool testReach) {
  std::vector<Button*> all;
  CollectNamed(all);
  for (Button* b : all) out.push_back(Describe(*b, testReach));
}

}  // namespace engine::ui

#include "engine/ui/ButtonRegistry.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

void CollectNamed(std::vector<Button*>& out) {
  SceneManager& sm = SceneManager::Instance();
  for (Scene* scene : {&sm.activeScene(), &sm.persistentScene()})
    for (const auto& root : scene->roots()) root->GetComponentsInChildren<Button>(out, /*includeInactive=*/true);
  std::erase_if(out, [](const Button* b) { return b->name.empty(); });
}

bool OnScreen(const Rect& r) {
  return r.w > 0 && r.h > 0 && r.x < kReferenceSize.x && r.y < kReferenceSize.y && r.x + r.w > 0 && r.y + r.h > 0;
}

}  // namespace

ButtonTarget Describe(Button& button) {
  ButtonTarget t;
  t.found = true;
  t.button = &button;
  const GameObject& o = button.gameObject();
  const Rect rect = CanvasToReference(BoundsInCanvas(FrameOf(o)));
  t.center = rect.Center();
  const Canvas* canvas = Canvas::Of(o);
  t.visible = button.isActiveAndEnabled() && canvas && canvas->isActiveAndEnabled() && GroupAlpha(o) > 0 && OnScreen(rect);
  t.interactable = button.IsInteractableInHierarchy();
  t.reachable = t.visible && Raycast(ReferenceToCanvas(t.center)).button == &button;
  return t;
}

ButtonTarget FindButton(std::string_view name) {
  std::vector<Button*> all;
  CollectNamed(all);
  ButtonTarget firstVisible, first;
  for (Button* b : all) {
    if (b->name != name) continue;
    const ButtonTarget t = Describe(*b);
    if (t.visible && t.interactable) return t;
    if (t.visible && !firstVisible.found) firstVisible = t;
    if (!first.found) first = t;
  }
  return firstVisible.found ? firstVisible : first;
}

void ListButtons(std::vector<ButtonTarget>& out) {
  std::vector<Button*> all;
  CollectNamed(all);
  for (Button* b : all) out.push_back(Describe(*b));
}

}  // namespace engine::ui

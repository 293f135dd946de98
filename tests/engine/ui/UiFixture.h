#pragma once
// A canvas in the active scene, cleaned up after each test, and a one-frame pointer step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::testing {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    EventSystem::Instance().Reset();
    canvas_ = &MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    SceneManager::Instance().activeScene().DestroyAll();
    EventSystem::Instance().Reset();
    Input::Reset();
  }

  static GameObject& MakeCanvas(std::string name, int sortOrder) {
    GameObject& o = GameObject::Create(std::move(name));
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortOrder = sortOrder;
    return o;
  }
  // A box at `center` (reference pixels, y down) of `size`, anchored at the canvas's lower-left.
  static RectTransform& Box(Transform& parent, std::string name, Vec2 center, Vec2 size) {
    RectTransform& rt = CreateUiObject(std::move(name), parent);
    rt.SetAnchor({0, 0}).SetPivot({0.5f, 0.5f}).SetSizeDelta(size).SetAnchoredPosition(ReferenceToCanvas(center));
    return rt;
  }
  static Button& MakeButton(Transform& parent, std::string name, Vec2 center, Vec2 size, int* clicks) {
    RectTransform& rt = Box(parent, name, center, size);
    rt.gameObject().AddComponent<Image>();
    Button& b = rt.gameObject().AddComponent<Button>();
    b.SetName(std::move(name)).OnClick([clicks] { ++*clicks; });
    return b;
  }

  // One frame with the pointer at `reference` pixels: 'd'own, 'm'ove, 'u'p, or '-' nothing.
  void Step(char what, Vec2 reference = {}) {
    Input::BeginFrame();
    const Vec2 p = metrics_.ReferenceToWindow(reference);
    if (what == 'd') Input::InjectPointerDown(p);
    if (what == 'm') Input::InjectPointerMove(p);
    if (what == 'u') Input::InjectPointerUp(p);
    EventSystem::Instance().Process(metrics_);
  }

  Transform& root() { return canvas_->transform(); }

  CanvasMetrics metrics_ = ComputeCanvasMetrics({540, 1200});  // letterboxed: bars above and below
  GameObject* canvas_ = nullptr;
};

}  // namespace engine::ui::testing

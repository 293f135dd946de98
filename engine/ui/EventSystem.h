#pragma once
// Routes the primary pointer to the interface once a frame, before the game's Update. A press
// that lands on a raycast target (the topmost one under the pointer, through blocking branches)
// belongs to the interface until it is released: the world asks PointerTakenByUI() and leaves
// it alone. The press arms the button that handles that target; releasing over the same button
// while it is still interactable clicks it; a press and release over a button switched off
// itself runs its onRefused instead. A press inside a ScrollList that moves past the
// list's drag threshold becomes a scroll: the button it began on is disarmed.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasMetrics.h"

namespace engine::ui {

class Button;
class Graphic;
class ScrollList;

class EventSystem {
 public:
  static EventSystem& Instance();

  // Reads Input for this frame. Clicks run from here.
  void Process(const CanvasMetrics& metrics);

  // The pointer is over an interface raycast target this frame (pressed or not). On a frame with
  // no press, hold or release and nothing armed, the ray is cast when this or hovered() asks.
  static bool IsPointerOverUI() { return Instance().ResolveHover().over_; }
  // The press held now, or released this frame, began on the interface.
  static bool PointerTakenByUI() { return Instance().taken_; }

  Button* pressedButton() const { return pressed_.Get(); }
  Graphic* hovered() const { return ResolveHover().hovered_.Get(); }
  void Reset();

 private:
  EventSystem() = default;
  const EventSystem& ResolveHover() const;
  mutable bool over_ = false;
  mutable bool hover_pending_ = false;  // over_ and hovered_ wait for a ray cast at hover_point_
  Vec2 hover_point_;
  bool taken_ = false;
  void StepScroll(Vec2 point);

  Handle<Button> pressed_;
  Handle<Button> refused_;  // a switched-off button the press began on
  mutable Handle<Graphic> hovered_;
  Handle<ScrollList> list_;
  Vec2 drag_origin_;  // canvas space, where the press began
  float drag_slack_ = 0;
  bool list_dragging_ = false;
};

}  // namespace engine::ui

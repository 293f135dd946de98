#pragma once
// A dialog's dimmed backdrop, and the way a player backs out of the dialog on it: Escape (the
// phone's back button) or a tap on the backdrop beside the card does what the card's close button
// does. A card whose close button is hidden, or that has none, must be answered and stays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

class DialogBackdrop : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> close;  // the card's close button
  // Taps the close button when it shows and answers; false when the dialog must be answered.
  bool BackOut();
};

// One per scene: watches the back keys and taps that begin and end on a shown backdrop.
class DialogBackOut : public engine::Component {
 public:
  void Update() override;

 private:
  // The backdrop shown on top: of the highest canvas, the last drawn there.
  DialogBackdrop* TopShown();
  engine::Handle<DialogBackdrop> pressed_on_;  // the backdrop the press began on
  std::vector<DialogBackdrop*> shown_;         // kept between key presses
};

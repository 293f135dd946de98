// Backing out of a dialog: Escape, the back button and a tap that begins and ends on the dimmed
// backdrop do what the card's close button does; a card whose close button is hidden or switched
// off, or a press that begins on the card, closes nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "game/app/widgets/DialogBackdrop.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using engine::ui::RectTransform;

// The dialog is built once per test, and clicks are only counted, so nothing here closes it and
// later cases can reuse it. `closes` rises through the close button's own callback, which lets the
// tests check that backing out runs that button's action.
class DialogBackdropTest : public engine::ui::testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    RectTransform& backdrop = engine::ui::CreateUiObject("Backdrop", root());
    backdrop.Stretch();
    backdrop.gameObject().AddComponent<engine::ui::Image>();
    MakeButton(backdrop.transform(), "Card", {540, 960}, {800, 800}, &cardTaps);  // a card that takes taps
    close = &MakeButton(backdrop.transform(), "Close", {900, 600}, {100, 100}, &closes);
    // The backdrop is given the very button whose clicks are counted, so a count of 1 means the
    // action ran through it exactly once.
    backdrop.gameObject().AddComponent<DialogBackdrop>().close = engine::Handle<Button>(close);
    backOut = &engine::GameObject::Create("BackOut").AddComponent<DialogBackOut>();
  }
  // The order matters: the frame begins before the key is injected, so the key belongs to that
  // frame, and `Update` runs by hand last to read it.
  void Key(const char* name) {
    engine::Input::BeginFrame();
    engine::Input::InjectKey(name);
    engine::ui::EventSystem::Instance().Process(metrics_);
    backOut->Update();
  }
  // `Update` follows each pointer step, so the press, the move and the release are seen one at a
  // time. The two points are separate because where a press began matters as much as where it
  // ended.
  void Tap(Vec2 down, Vec2 up) {
    Step('d', down);
    backOut->Update();
    Step('m', up);
    backOut->Update();
    Step('u', up);
    backOut->Update();
  }
  int closes = 0, cardTaps = 0;
  Button* close = nullptr;
  DialogBackOut* backOut = nullptr;
};

TEST_F(DialogBackdropTest, BackKeysAndATapBesideTheCardCloseItAsItsCloseButtonDoes) {
  const Vec2 beside{540, 100}, onCard{540, 960};
  struct Case {
    const char* name;
    std::function<void()> act;
    int closes;
  };
  const Case cases[] = {
      {"Escape", [this] { Key("Escape"); }, 1},
      {"the back button", [this] { Key("AC Back"); }, 1},
      {"another key", [this] { Key("Space"); }, 0},
      {"a tap beside the card", [&] { Tap(beside, beside); }, 1},
      {"a tap on the card", [&] { Tap(onCard, onCard); }, 0},
      {"a press on the card let go beside it", [&] { Tap(onCard, beside); }, 0},
      {"a press beside it let go on the card", [&] { Tap(beside, onCard); }, 0},
  };
  for (const Case& c : cases) {
    // The cases share one dialog, so without this reset the 1 from Escape would carry into the
    // back button's count.
    closes = 0;
    c.act();
    EXPECT_EQ(closes, c.closes) << c.name;
  }
}

TEST_F(DialogBackdropTest, ACardThatMustBeAnsweredStays) {
  struct Case {
    const char* name;
    bool shown, on;
  };
  for (const Case& c : {Case{"close button hidden", false, true}, Case{"close button switched off", true, false}}) {
    // Both states are set on every pass, so the second case shows the button again and fails on
    // interactability alone.
    close->gameObject().SetActive(c.shown);
    close->SetInteractable(c.on);
    closes = 0;
    Key("Escape");
    Tap({540, 100}, {540, 100});
    // One count covers both the key and the tap, so either of them closing the dialog fails the
    // case.
    EXPECT_EQ(closes, 0) << c.name;
  }
  // The button is made usable again first, which leaves the inactive backdrop as the sole reason
  // for Escape to do nothing.
  close->gameObject().SetActive(true);
  close->SetInteractable(true);
  engine::SceneManager::Instance().activeScene().Find("Backdrop")->SetActive(false);
  Key("Escape");
  EXPECT_EQ(closes, 0) << "no dialog shown";
}

}  // namespace

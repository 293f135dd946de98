/*
 * Drives the static Input state with injected pointer calls and hand-built SDL events, then reads
 * back what a game would poll in that frame. BeginFrame opens each frame: it ends the one-frame
 * flags and applies what was queued because it could not share a frame with an earlier event.
 * Presses, moves and releases that need no waiting show up at once, which is why many tests read
 * without a new BeginFrame. Positions are expected in pixels, whether they came from window
 * points, from normalised touch coordinates or directly. Because the state is static, the fixture
 * resets it before and after each test.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct Frame {
  bool down, held, up;
  Vec2 position;
};

// Reading consumes nothing, so a test may read several times within one frame and get the same
// answer.
Frame Read() { return {Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp(), Input::pointerPosition()}; }

void ExpectFrame(const Frame& f, bool down, bool held, bool up, Vec2 position) {
  EXPECT_EQ(f.down, down);
  EXPECT_EQ(f.held, held);
  EXPECT_EQ(f.up, up);
  EXPECT_FLOAT_EQ(f.position.x, position.x);
  EXPECT_FLOAT_EQ(f.position.y, position.y);
}

// The defaults describe a real mouse and its left button; pass SDL_TOUCH_MOUSEID as which for a
// mouse event that SDL made from a touch. The coordinates are window points, not pixels.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger coordinates as fractions of the window from 0 to 1. The default touch id only
// has to differ from SDL_MOUSE_TOUCHID, which marks a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Window size comes first, pixel size second, so mouse points are doubled on both axes.
    Input::SetWindowMetrics({540, 960}, {1080, 1920});  // a 2x HiDPI window
    Input::Reset();
    Input::BeginFrame();
  }
  void TearDown() override {
    Input::Reset();
    Input::SetWindowMetrics({0, 0}, {0, 0});
  }
};

// A release in the same frame as its press is put off to the next one, so code that polls once a
// frame sees both. The release position waits with it: the first frame ends at (110, 210), and
// (120, 220) arrives with the up flag.
TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  Input::InjectPointerDown({100, 200});
  Input::InjectPointerMove({110, 210});
  Input::InjectPointerUp({120, 220});
  ExpectFrame(Read(), true, true, false, {110, 210});  // the move before the release is applied

  Input::BeginFrame();
  ExpectFrame(Read(), false, false, true, {120, 220});

  Input::BeginFrame();
  ExpectFrame(Read(), false, false, false, {120, 220});
}

// The first press applies at once, and the release waits for the next frame. What follows must
// wait behind it to keep the order: the second frame takes the release and the hover to (30, 30),
// while the second press is put off again so that up and down do not share a frame.
TEST_F(InputTest, MovesAfterAQueuedPressFollowItInTheSameFrame) {
  Input::InjectPointerDown({10, 10});
  Input::InjectPointerUp({20, 20});
  Input::InjectPointerMove({30, 30});  // hover after the release
  Input::InjectPointerDown({40, 40});
  Input::BeginFrame();
  ExpectFrame(Read(), false, false, true, {30, 30});
  Input::BeginFrame();
  ExpectFrame(Read(), true, true, false, {40, 40});
}

TEST_F(InputTest, HeldAcrossFramesAndDownOnlyOnItsFrame) {
  Input::InjectPointerDown({5, 5});
  Input::BeginFrame();
  Input::InjectPointerMove({50, 60});
  ExpectFrame(Read(), false, true, false, {50, 60});
  Input::InjectPointerDown({70, 70});  // already held: ignored
  Input::BeginFrame();
  // The ignored press does not move the pointer either, so it stays at (50, 60) and not (70, 70).
  ExpectFrame(Read(), false, true, false, {50, 60});
}

// Forty taps make 80 presses and releases, but at one of them per frame the 65 frames looked at
// can show no more than 65. Some taps must therefore be dropped, and as whole pairs: losing only a
// release would leave the pointer held.
TEST_F(InputTest, AFloodOfTapsNeverLeavesThePointerHeld) {
  for (int i = 0; i < 40; ++i) {
    Input::InjectPointerDown({1, 1});
    Input::InjectPointerUp({2, 2});
  }
  // The first press already landed in the frame opened by SetUp, before the loop starts, so it is
  // counted here.
  int downs = Input::GetPointerDown() ? 1 : 0, ups = 0;
  for (int frame = 0; frame < 64; ++frame) {
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown() && Input::GetPointerUp());
    downs += Input::GetPointerDown() ? 1 : 0;
    ups += Input::GetPointerUp() ? 1 : 0;
  }
  EXPECT_EQ(downs, ups);
  EXPECT_GE(downs, 8);
  EXPECT_FALSE(Input::GetPointer());
}

TEST_F(InputTest, MousePointsAreScaledToPixelsAndOnlyTheLeftButtonCounts) {
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(Input::GetPointerDown());
  Input::HandleEvent(MouseMotion(100, 150));
  EXPECT_FLOAT_EQ(Input::pointerPosition().x, 200);  // hover moves the pointer
  // With two pixels to a point, (270, 480) becomes (540, 960).
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
  ExpectFrame(Read(), true, true, false, {540, 960});
  Input::BeginFrame();
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 135, 240));
  ExpectFrame(Read(), false, false, true, {270, 480});
}

TEST_F(InputTest, TouchIsMappedToWindowPixels) {
  // Fractions are multiplied by the pixel size: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  ExpectFrame(Read(), true, true, false, {540, 480});
  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERMOTION, 1, 1.0f, 1.0f));
  ExpectFrame(Read(), false, true, false, {1080, 1920});
  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERUP, 1, 0.0f, 0.5f));
  ExpectFrame(Read(), false, false, true, {0, 960});
}

TEST_F(InputTest, LaterFingersAndTheMouseAreIgnoredWhileAFingerHolds) {
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  Input::BeginFrame();
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  Input::HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  Input::HandleEvent(MouseMotion(500, 500));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 500, 500));
  Input::HandleEvent(Finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
  // Only finger 1 steers: the pointer stays at its press, 0.1 * 1080 = 108 and 0.1 * 1920 = 192,
  // and neither the second finger's lift nor the mouse release ends the hold.
  ExpectFrame(Read(), false, true, false, {108, 192});
  Input::HandleEvent(Finger(SDL_FINGERUP, 1, 0.2f, 0.2f));
  ExpectFrame(Read(), false, false, true, {216, 384});
}

TEST_F(InputTest, SyntheticEventsDoNotCountTwice) {
  // SDL reports one touch as a finger and as a mouse made from it (which = SDL_TOUCH_MOUSEID).
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPointerDown());
  Input::HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
  // With the finger lifted, the hold no longer keeps this press out. Only its which value does; if
  // it counted, it would show as a new press in the next frame.
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(Input::GetPointerUp());
  Input::BeginFrame();
  ExpectFrame(Read(), false, false, false, {540, 960});

  // And a mouse click reported again as a touch (touchId = SDL_MOUSE_TOUCHID).
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  Input::HandleEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
  Input::HandleEvent(Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  EXPECT_TRUE(Input::GetPointerDown());
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPointerUp());
  Input::BeginFrame();
  // The pointer is where the mouse clicked, 10 * 2 = 20. Had the touch copy counted, it would be
  // at the window's middle, (540, 960).
  ExpectFrame(Read(), false, false, false, {20, 20});
}

TEST_F(InputTest, LosingFocusReleasesAHeldPointer) {
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 50));
  Input::BeginFrame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The real release may go to another window, so losing focus has to end the hold itself. It does
  // so at the last known place, 50 * 2 = 100.
  Input::HandleEvent(focus);
  ExpectFrame(Read(), false, false, true, {100, 100});
  Input::BeginFrame();
  Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 60, 60));  // the late real release is ignored
  ExpectFrame(Read(), false, false, false, {100, 100});
}

TEST_F(InputTest, KeysAreSeenInTheirFrameByNameInAnyCase) {
  Input::HandleEvent(Key(SDLK_ESCAPE));
  Input::InjectKey("space");
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  EXPECT_TRUE(Input::GetKeyDown("ESCAPE"));
  EXPECT_TRUE(Input::GetKeyDown("Space"));
  // Case is ignored, but the whole name must match; a shortened one finds nothing.
  EXPECT_FALSE(Input::GetKeyDown("Esc"));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown("Escape"));
  // SDL sends further key-down events while a key is held. They carry the repeat flag and do not
  // count as a new press.
  Input::HandleEvent(Key(SDLK_ESCAPE, /*repeat=*/true));
  EXPECT_FALSE(Input::GetKeyDown("Escape"));
}

}  // namespace
}  // namespace engine

#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

enum class Source : unsigned char { None, Mouse, Finger, Injected };
enum class Kind : unsigned char { Down, Up, Move };

struct Pending {
  Kind kind = Kind::Move;
  Vec2 position;
};

constexpr std::size_t kQueueSize = 16;
constexpr std::size_t kMaxKeys = 16;
constexpr std::size_t kKeyNameSize = 32;

struct State {
  // What the game reads this frame.
  bool down = false, held = false, up = false;
  Vec2 position;
  bool transitioned = false;  // a down or up was applied in this frame already

  // Events not yet applied, oldest first; transitions alternate down/up.
  std::array<Pending, kQueueSize> queue{};
  std::size_t head = 0, count = 0;

  // The pointer as the newest accepted event leaves it (ahead of what the game sees).
  bool tailHeld = false;
  Source owner = Source::None;
  SDL_TouchID touch = 0;
  SDL_FingerID finger = 0;

  std::array<std::array<char, kKeyNameSize>, kMaxKeys> keys{};
  std::size_t keyCount = 0;

  Vec2 windowPoints, pixels;  // zero while unknown: points are taken as pixels
};

State& S() {
  static State state;
  return state;
}

Pending& At(State& s, std::size_t i) { return s.queue[(s.head + i) % kQueueSize]; }

void Apply(State& s, const Pending& p) {
  s.position = p.position;
  if (p.kind == Kind::Down) {
    s.down = true;
    s.held = true;
    s.transitioned = true;
  } else if (p.kind == Kind::Up) {
    s.up = true;
    s.held = false;
    s.transitioned = true;
  }
}

void Push(State& s, const Pending& p) { At(s, s.count++) = p; }

void EnqueueMove(State& s, Vec2 position) {
  if (s.count == 0) {
    s.position = position;
  } else if (At(s, s.count - 1).kind == Kind::Move) {
    At(s, s.count - 1).position = position;  // moves between transitions collapse into the last
  } else if (s.count < kQueueSize) {
    Push(s, {Kind::Move, position});
  }
}

void EnqueueTransition(State& s, Kind kind, Vec2 position) {
  const Pending p{kind, position};
  if (s.count == 0 && !s.transitioned) {
    Apply(s, p);
    return;
  }
  if (s.count < kQueueSize) {
    Push(s, p);
    return;
  }
  // Full (a flood of taps within a few frames). A press is dropped; a release must never be,
  // or the pointer would stay held: drop the press it answers instead, when still queued.
  if (kind == Kind::Down) return;
  for (std::size_t i = s.count; i-- > 0;) {
    if (At(s, i).kind == Kind::Down) {
      s.count = i;
      return;
    }
  }
  At(s, s.count - 1) = p;
}

// Accepts an event from `source` against the newest accepted state; false when ignored.
bool Accept(State& s, Source source, Kind kind) {
  switch (kind) {
    case Kind::Down:
      if (s.tailHeld) return false;
      s.tailHeld = true;
      s.owner = source;
      return true;
    case Kind::Up:
      if (!s.tailHeld || s.owner != source) return false;
      s.tailHeld = false;
      s.owner = Source::None;
      return true;
    case Kind::Move:
      return s.tailHeld ? s.owner == source : source != Source::Finger;
  }
  return false;
}

void Submit(Source source, Kind kind, Vec2 position) {
  State& s = S();
  if (!Accept(s, source, kind)) return;
  if (kind == Kind::Move)
    EnqueueMove(s, position);
  else
    EnqueueTransition(s, kind, position);
}

Vec2 LastQueuedPosition(State& s) { return s.count ? At(s, s.count - 1).position : s.position; }

void RefreshMetrics(Uint32 windowId) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  if (w > 0 && h > 0 && pw > 0 && ph > 0)
    Input::SetWindowMetrics({static_cast<float>(w), static_cast<float>(h)}, {static_cast<float>(pw), static_cast<float>(ph)});
}

Vec2 FromPoints(Uint32 windowId, int x, int y) {
  if (S().windowPoints.x <= 0) RefreshMetrics(windowId);
  const Vec2 k = Input::pixelsPerPoint();
  return {static_cast<float>(x) * k.x, static_cast<float>(y) * k.y};
}

Vec2 FromNormalised(Uint32 windowId, float x, float y) {
  State& s = S();
  if (s.pixels.x <= 0) RefreshMetrics(windowId);
  if (s.pixels.x <= 0) return {x, y};
  return {x * s.pixels.x, y * s.pixels.y};
}

void AddKey(const char* name) {
  State& s = S();
  if (!name || !*name || s.keyCount >= kMaxKeys) return;
  auto& slot = s.keys[s.keyCount++];
  std::strncpy(slot.data(), name, kKeyNameSize - 1);
  slot[kKeyNameSize - 1] = '\0';
}

// The pointer is let go when the game loses the contact (focus lost, sent to the background), so
// that a drag does not stay stuck until the next touch.
void ReleaseHeld() {
  State& s = S();
  if (!s.tailHeld) return;
  Submit(s.owner, Kind::Up, LastQueuedPosition(s));
}

}  // namespace

void Input::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      Submit(Source::Mouse, e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
             FromPoints(e.button.windowID, e.button.x, e.button.y));
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      Submit(Source::Mouse, Kind::Move, FromPoints(e.motion.windowID, e.motion.x, e.motion.y));
      return;
    case SDL_FINGERDOWN: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      State& s = S();
      if (s.tailHeld) return;  // later fingers are ignored
      s.touch = e.tfinger.touchId;
      s.finger = e.tfinger.fingerId;
      Submit(Source::Finger, Kind::Down, FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      State& s = S();
      if (s.owner != Source::Finger || e.tfinger.touchId != s.touch || e.tfinger.fingerId != s.finger) return;
      Submit(Source::Finger, e.type == SDL_FINGERUP ? Kind::Up : Kind::Move,
             FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
      return;
    }
    case SDL_KEYDOWN:
      if (!e.key.repeat) AddKey(SDL_GetKeyName(e.key.keysym.sym));
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
        RefreshMetrics(e.window.windowID);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        ReleaseHeld();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseHeld();
      return;
    default:
      return;
  }
}

void Input::BeginFrame() {
  State& s = S();
  s.down = s.up = false;
  s.transitioned = false;
  s.keyCount = 0;
  // Apply moves up to and including the next transition, then the moves that followed it.
  bool applied = false;
  while (s.count > 0) {
    const Pending& p = At(s, 0);
    if (p.kind != Kind::Move) {
      if (applied) break;
      applied = true;
    }
    Apply(s, p);
    s.head = (s.head + 1) % kQueueSize;
    --s.count;
  }
}

bool Input::GetPointerDown() { return S().down; }
bool Input::GetPointer() { return S().held; }
bool Input::GetPointerUp() { return S().up; }
Vec2 Input::pointerPosition() { return S().position; }

void Input::InjectPointerDown(Vec2 p) { Submit(Source::Injected, Kind::Down, p); }
void Input::InjectPointerMove(Vec2 p) { Submit(Source::Injected, Kind::Move, p); }
void Input::InjectPointerUp(Vec2 p) { Submit(Source::Injected, Kind::Up, p); }

bool Input::GetKeyDown(std::string_view name) {
  const State& s = S();
  for (std::size_t i = 0; i < s.keyCount; ++i) {
    const char* key = s.keys[i].data();
    if (std::strlen(key) == name.size() && SDL_strncasecmp(key, name.data(), name.size()) == 0) return true;
  }
  return false;
}

void Input::InjectKey(std::string_view name) {
  char buffer[kKeyNameSize];
  const std::size_t n = name.size() < kKeyNameSize - 1 ? name.size() : kKeyNameSize - 1;
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  AddKey(buffer);
}

void Input::SetWindowMetrics(Vec2 windowPoints, Vec2 pixels) {
  State& s = S();
  s.windowPoints = windowPoints;
  s.pixels = pixels;
}

Vec2 Input::pixelsPerPoint() {
  const State& s = S();
  if (s.windowPoints.x <= 0 || s.windowPoints.y <= 0 || s.pixels.x <= 0 || s.pixels.y <= 0) return {1, 1};
  return {s.pixels.x / s.windowPoints.x, s.pixels.y / s.windowPoints.y};
}

void Input::Reset() {
  State& s = S();
  const Vec2 points = s.windowPoints, pixels = s.pixels;
  s = State{};
  s.windowPoints = points;
  s.pixels = pixels;
}

}  // namespace engine

#include "engine/runtime/Engine.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <thread>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/Window.h"
#include "engine/runtime/DisplayWatch.h"
#include "engine/runtime/QuitSignals.h"
#include "engine/routine/Scheduler.h"
#include "engine/skeleton/SkeletonDraw.h"
#include "engine/testing/Script.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonRegistry.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {
using SteadyClock = std::chrono::steady_clock;

// Measured frames longer than this (a debugger stop, a dragged window) count as this long, so
// that nothing jumps across the board after a stall.
constexpr float kLongestFrame = 0.25f;
// The step of the game in the background: no longer than the longest frame, so that its time
// keeps up with the clock.
constexpr int kBackgroundStepMs = 250;
// After this long without the player's touch or key, a game at 60 fps draws every other step
// (its logic still steps every frame); the next touch wakes the loop and is drawn at once.
constexpr std::chrono::seconds kIdleAfter{3};

bool IsPlayerInput(Uint32 type) {
  switch (type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return true;
    default:
      return false;
  }
}

// SDL quietly falls back to its offscreen driver when there is no display; a player who did not
// ask for that would stare at nothing.
bool DisplayIsReal() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return true;
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  return wanted && name == wanted;
}
}  // namespace

// The pieces that live only while the loop runs.
struct Engine::Loop : ScriptHost {
  Engine& engine;
  Window window;
  std::optional<Script> script;
  int button_family = 0;
  std::chrono::steady_clock::time_point last_input = std::chrono::steady_clock::now();
  bool odd_step = false;
  std::optional<float> next_step;  // the length of the next frame, asked for by the script or driver

  // A script drives its own input and keeps every step drawn, as before.
  bool Idle(std::chrono::steady_clock::time_point now) const {
    return !script && !engine.driver_ && engine.target_fps_ == 60 && now - last_input >= kIdleAfter;
  }

  explicit Loop(Engine& e) : engine(e) {}

  Vec2 ToWindow(Vec2 reference) const { return ui::CurrentMetrics().ReferenceToWindow(reference); }

  // ScriptHost
  std::optional<Vec2> ResolveTarget(const std::string& name) override { return Targets::Resolve(name); }
  bool TargetKnown(const std::string& name) override { return Targets::Known(name); }
  void PointerDown(Vec2 reference) override { Input::InjectPointerDown(ToWindow(reference)); }
  void PointerMove(Vec2 reference) override { Input::InjectPointerMove(ToWindow(reference)); }
  void PointerUp(Vec2 reference) override { Input::InjectPointerUp(ToWindow(reference)); }
  void Key(const std::string& name) override { Input::InjectKey(name); }
  void SetBackground(bool background) override { engine.SetPaused(background); }
  bool MoveClock(double seconds) override { return Clock::Move(seconds); }
  bool Screenshot(const std::filesystem::path& file, std::string& error) override {
    return Renderer::Instance().SaveScreenshot(file, error);
  }
  nlohmann::json State() override { return StateDump::Build(); }
  bool WriteState(const std::filesystem::path& file, std::string& error) override {
    return StateDump::Write(file, error);
  }
  bool SetNextStep(double seconds) override {
    next_step = static_cast<float>(seconds);
    return true;
  }

  void PublishButtons() {
    Targets::Family buttons;
    buttons.resolve = [](std::string_view name) -> std::optional<Vec2> {
      // A target is where a tap goes, whatever lies over it: its reach is not asked.
      const ui::ButtonTarget t = ui::FindButton(name, /*testReach=*/false);
      if (!t.found || !t.visible) return std::nullopt;
      return t.center;
    };
    buttons.list = [](std::vector<std::pair<std::string, Vec2>>& out) {
      static std::vector<ui::ButtonTarget> all;
      all.clear();
      ui::ListButtons(all, /*testReach=*/false);
      for (const auto& b : all)
        if (b.visible && b.button) out.emplace_back("button:" + b.button->name, b.center);
    };
    Targets::PublishFamily("button:", std::move(buttons));
  }

  bool HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (IsPlayerInput(e.type)) last_input = SteadyClock::now();
      window.HandleEvent(e);
      Input::HandleEvent(e);
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_APP_WILLENTERBACKGROUND:
          engine.SetPaused(true);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          engine.SetPaused(false);
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetPaused(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetPaused(false);
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
              e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Renderer::Instance().ForgetLastFrame();
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          Renderer::Instance().HandleEvent(e);
          break;
        default:
          break;
      }
    }
    return true;
  }
};

Engine& Engine::Instance() {
  static Engine engine;
  return engine;
}

namespace {
int Allowed(int fps) { return fps <= 30 ? 30 : 60; }
}  // namespace

void Engine::SetTargetFrameRate(int fps) {
  preferred_fps_ = Allowed(fps);
  target_fps_ = held_fps_ ? *held_fps_ : preferred_fps_;
}

void Engine::HoldFrameRate(std::optional<int> fps) {
  held_fps_ = fps ? std::optional<int>(Allowed(*fps)) : std::nullopt;
  target_fps_ = held_fps_ ? *held_fps_ : preferred_fps_;
}

void Engine::Quit(int exitCode) {
  quit_ = true;
  exit_code_ = exitCode;
}

bool Engine::OpenUrl(const std::string& url) {
  if (url_opener_) return url_opener_(url);
  if (options_.headless || !running_) {
    Log::Info("would open " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void Engine::SetPaused(bool background) {
  if (background != background_) Renderer::Instance().ForgetLastFrame();
  background_ = background;
  ApplyPause();
}

void Engine::ApplyPause() {
  const bool paused = background_ || covered_;
  if (paused == paused_) return;
  paused_ = paused;
  Renderer::Instance().ForgetLastFrame();
  SceneManager::Instance().Pause(paused);
}

void Engine::BeginFrame(float dt) {
  Time::Advance(dt);
  Renderer::Instance().BeginFrame();
  Input::BeginFrame();
}

void Engine::UpdateFrame() {
  ui::ProcessPointer();
  SceneManager& scenes = SceneManager::Instance();
  scenes.Update();
  Scheduler::Instance().Update();
  TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
  scenes.LateUpdate();
}

void Engine::EndFrame() {
  SceneManager::Instance().EndOfFrame();
  Engine& e = Instance();
  if (e.covered_wanted_ != e.covered_) {
    e.covered_ = e.covered_wanted_;
    e.ApplyPause();
  }
}

void Engine::StepFrame(float dt, const std::function<void()>& input, const std::function<void()>& draw) {
  BeginFrame(dt);
  if (input) input();
  UpdateFrame();
  if (draw) draw();
  EndFrame();
}

int Engine::Run(const LaunchOptions& options, const std::function<bool(std::string& error)>& boot) {
  options_ = options;
  HoldFrameRate(options.frameRate);
  running_ = true;
  struct Stopped {
    Engine& engine;
    ~Stopped() {
      engine.running_ = false;
      engine.HoldFrameRate(std::nullopt);
    }
  } stopped{*this};
  quit_ = false;
  exit_code_ = 0;
  InstallQuitSignals();
  Loop loop(*this);

  if (!options.script.empty()) {
    std::string error;
    loop.script = Script::Load(options.script, error);
    if (!loop.script) {
      Log::Error(error);
      return 1;
    }
  }
  if (options.seed) SeedRandom(*options.seed);

  if (options.headless) {
    // Quiet and offscreen everywhere, including in whatever SDL starts later.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.headless = options.headless;
  wo.title = "Tidepool";
  wo.vsync = false;  // the loop paces itself so 30 and 60 fps both hold
  if (options.headless && options.gpuWhenHeadless) wo.renderer = WindowOptions::Renderer::Accelerated;
  std::string error;
  if (!options.headless) {
    // Ask for the display before any window exists, so that no renderer is made for nothing.
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started || !DisplayIsReal()) {
      if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
      Log::Error("cannot open a window: no display is available; run with --headless to play without one");
      return 1;
    }
  }
  if (!loop.window.Open(wo, error)) {
    Log::Error(error);
    return 1;
  }
  if (!options.headless) WatchDisplay(loop.window.sdl());
  // The player sees the first scene's colour at once, not an empty window while it builds.
  if (options.openingColour) Renderer::Instance().PresentOpening(Color::Hex(*options.openingColour));
  Input::SetWindowMetrics(loop.window.windowSize(), loop.window.pixelSize());
  // A driven run draws nothing, so its figures submit nothing either (their poses still step).
  SetSkeletonRenderHooks({[](std::string_view image, Vec2 size) { return Sprites::GetSized(image, size); },
                          driver_ ? DrawSubmit{} : &DrawList::Add});
  AudioSystem::Init(options.headless ? AudioMode::Silent : AudioMode::Auto);
  loop.PublishButtons();

  if (!boot(error)) {
    Log::Error(error);
    SceneManager::Instance().UnloadAll();
    ui::Shutdown();
    AudioSystem::Shutdown();
    loop.window.Close();
    return 1;
  }

  Time::Reset();
  auto last = SteadyClock::now();
  bool running = true;
  while (running && !quit_ && !PendingQuitSignal() && !DisplayLost()) {
    const auto frame_start = SteadyClock::now();
    float dt = options.fixedDt ? *options.fixedDt : std::chrono::duration<float>(frame_start - last).count();
    last = frame_start;
    if (!options.fixedDt && dt > kLongestFrame) dt = kLongestFrame;
    if (loop.next_step) dt = *std::exchange(loop.next_step, std::nullopt);
    BeginFrame(dt);
    running = loop.HandleEvents();
    if (PendingQuitSignal() || DisplayLost()) break;
    if (loop.script) {
      const Script::Status s = loop.script->Step(loop, dt);
      if (s == Script::Status::Failed) {
        Log::Error(loop.script->error());
        exit_code_ = 1;
        break;
      }
      if (s == Script::Status::Finished) break;
    }
    if (driver_) {
      std::string driver_error;
      const Script::Status s = driver_(loop, dt, driver_error);
      if (s == Script::Status::Failed) {
        Log::Error(driver_error);
        exit_code_ = 1;
        break;
      }
      if (s == Script::Status::Finished) break;
    }
    // A content mistake met while a scene builds or runs (a figure set, a table) stops the game
    // with its message rather than escaping as a crash.
    try {
      UpdateFrame();

      // In the background nothing is drawn (covered by an ad the game still draws: on a desktop
      // the stand-in's card is its own); otherwise a frame that would show nothing new is
      // neither drawn nor presented. The game steps the same either way.
      if (!driver_) ui::Draw();
      loop.odd_step = !loop.odd_step;
      const bool skip_step = loop.Idle(frame_start) && loop.odd_step;
      const Renderer::When when = background_ || skip_step ? Renderer::When::Never : Renderer::When::IfChanged;
      // A driven run collects nothing either: sprites, particles and the pictures they would need.
      if (!driver_ && Renderer::Instance().Render(Camera::main(), when)) Renderer::Instance().Present();
      if (loop.script && loop.script->AfterRender(loop) == Script::Status::Failed) {
        Log::Error(loop.script->error());
        exit_code_ = 1;
        break;
      }
      EndFrame();
    } catch (const std::exception& e) {
      Log::Error(std::string("stopped: ") + e.what());
      exit_code_ = 1;
      break;
    }

    // Pace the frame unless a fixed step runs headless as fast as it can. In the background
    // (unless a fixed step runs) the game steps a few times a second and sleeps on the event
    // queue, so that coming back or quitting wakes it at once.
    if (background_ && !options.fixedDt) {
      SDL_WaitEventTimeout(nullptr, kBackgroundStepMs);
    } else if (!(options.headless && options.fixedDt) && !driver_) {
      const auto frame_end = frame_start + std::chrono::microseconds(1'000'000 / target_fps_);
      if (loop.Idle(SteadyClock::now())) {
        // Idle, a touch ends the wait: its frame is not held back to the next step.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(frame_end - SteadyClock::now()).count();
        if (left <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 0) std::this_thread::sleep_until(frame_end);
      } else {
        std::this_thread::sleep_until(frame_end);
      }
    }
  }

  if (const int signal = PendingQuitSignal()) {
    Log::Info(std::string("quitting on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
  }
  if (DisplayLost()) {
    Log::Error("the display was lost (the window or the connection to the X server went away)");
    exit_code_ = 1;
  }
  // Every way out passes the pause step, so that what the pause keeps (the last-online stamp,
  // the notifications) is kept at quit too.
  try {
    SetPaused(true);
  } catch (const std::exception& e) {
    Log::Error(std::string("stopped while pausing: ") + e.what());
    exit_code_ = 1;
  }

  Targets::UnpublishFamily("button:");
  TweenManager::Instance().Clear();
  Scheduler::Instance().Clear();
  SceneManager::Instance().UnloadAll();
  Sprites::Clear();
  ui::Shutdown();
  AudioSystem::Shutdown();
  StopWatchingDisplay();
  loop.window.Close();
  if (!options.headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return exit_code_;
}

}  // namespace engine

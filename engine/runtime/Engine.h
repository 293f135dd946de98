#pragma once
// The frame loop: window, input, the scenes' updates, routines and tweens, drawing, deferred
// destruction, the frame-rate cap, application pause, and the script that may drive it all.
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/CommandLine.h"
#include "engine/testing/Script.h"

namespace engine {

class Engine {
 public:
  static Engine& Instance();

  // Plays the game in place of a script (the economy simulator): called once a frame where a
  // script steps, with the same host; Finished ends the run, Failed ends it with exit code 1. A
  // driven run draws nothing. Empty: none.
  using Driver = std::function<Script::Status(ScriptHost& host, float dt, std::string& error)>;
  void SetDriver(Driver driver) { driver_ = std::move(driver); }
  // A driver is installed: nothing is drawn, so what only places pictures may rest.
  bool driven() const { return static_cast<bool>(driver_); }

  // Opens the window (or the offscreen one), runs `boot` once to register and load the first
  // scene, then runs frames until quit. Returns the process exit code.
  int Run(const LaunchOptions& options, const std::function<bool(std::string& error)>& boot);

  // The player's rate (the battery-saving switch): 60 or 30; anything else is clamped to that range.
  void SetTargetFrameRate(int fps);
  // A rate that holds whatever the player's is (the command line's, for one run; Run holds
  // LaunchOptions::frameRate); nullopt lets the player's rate rule again.
  void HoldFrameRate(std::optional<int> fps);
  int targetFrameRate() const { return target_fps_; }
  void Quit(int exitCode = 0);
  bool headless() const { return options_.headless; }
  bool paused() const { return paused_; }
  // Something full-screen is over the whole game (a phone's ad): the game pauses as when it goes
  // to the background, and resumes when it is gone and the game is in the foreground. Taken up
  // at the end of the frame, never inside a scene's update.
  void SetCovered(bool covered) { covered_wanted_ = covered; }
  bool covered() const { return covered_; }
  bool background() const { return background_; }
  const LaunchOptions& options() const { return options_; }
  // Platform hook for opening a link (the store page): the installed opener, else the system's
  // while the game runs with a display; otherwise (headless, tests) the link is only logged.
  bool OpenUrl(const std::string& url);
  // Replaces how links are opened (a phone build's store opener, tests); null restores the default.
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { url_opener_ = std::move(opener); }

  // The frame Run steps, in its order, for whatever drives frames without the loop (tests,
  // benchmarks): the clock advances by dt and input begins; `input` injects this frame's events
  // (where the loop reads the window and the script); the pointer goes to the interface, the
  // scenes update, routines and tweens run, the late updates; `draw` (where the loop draws and
  // presents); then deferred destruction.
  static void StepFrame(float dt, const std::function<void()>& input = {}, const std::function<void()>& draw = {});
  // StepFrame's three parts: before the frame's input, between input and drawing, after drawing.
  static void BeginFrame(float dt);
  static void UpdateFrame();
  static void EndFrame();

 private:
  Engine() = default;
  void SetPaused(bool background);
  void ApplyPause();
  struct Loop;
  friend struct Loop;

  LaunchOptions options_;
  int target_fps_ = 60;
  int preferred_fps_ = 60;
  std::optional<int> held_fps_;
  bool quit_ = false;
  int exit_code_ = 0;
  bool paused_ = false;  // the pause step ran: in the background or covered
  bool background_ = false;
  bool covered_ = false, covered_wanted_ = false;
  bool running_ = false;
  std::function<bool(const std::string&)> url_opener_;
  Driver driver_;
};

}  // namespace engine

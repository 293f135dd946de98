#pragma once
// Scripts that drive the live game: one command a line, run frame by frame, then the game exits.
//
//   wait SECONDS          frames N              tap TARGET            press TARGET
//   move TARGET           release TARGET        drag TARGET TARGET SECONDS
//   key NAME              background            foreground            clock +SECONDS | -SECONDS
//   screenshot FILE.png   state FILE.json       check POINTER VALUE   quit
//   until SECONDS POINTER VALUE     step SECONDS
//
// A TARGET is `X Y` in reference pixels (1080 x 1920) or a published name (`cell:0,1`, `track`,
// `button:OpenShop`). `check` compares a value of the state snapshot (a JSON pointer such as
// /board/cells/0/level) with a JSON literal. `until` waits, frame by frame, until the state after
// a frame is presented holds the value, and fails after SECONDS; a `state` or `screenshot` right
// after it captures that same frame. `step` makes the next frame SECONDS long (a fixed-step run
// waiting in one frame, as the economy simulator does), the next command running in it. `#`
// starts a comment.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

// What a script needs of the game it drives; the engine loop implements it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual std::optional<Vec2> ResolveTarget(const std::string& name) = 0;  // reference px
  virtual bool TargetKnown(const std::string& name) = 0;
  virtual void PointerDown(Vec2 reference) = 0;
  virtual void PointerMove(Vec2 reference) = 0;
  virtual void PointerUp(Vec2 reference) = 0;
  virtual void Key(const std::string& name) = 0;
  virtual void SetBackground(bool background) = 0;
  // False when the clock cannot move that far (see Clock::Move).
  virtual bool MoveClock(double seconds) = 0;
  virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
  virtual nlohmann::json State() = 0;
  virtual bool WriteState(const std::filesystem::path& file, std::string& error) = 0;
  // The next frame lasts `seconds` instead of the usual step; false where frames cannot be set.
  virtual bool SetNextStep(double seconds) {
    (void)seconds;
    return false;
  }
};

struct ScriptTarget {
  std::string name;  // empty: a position
  Vec2 position;
};

struct ScriptCommand {
  enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, Key, Background, Foreground, Clock,
                    Screenshot, State, Check, Until, Quit, Step };
  Kind kind = Kind::Quit;
  int line = 0;
  double number = 0;          // seconds, frames
  std::string text;           // file, key name, JSON pointer
  nlohmann::json expected;    // check, until
  ScriptTarget from, to;
};

class Script {
 public:
  enum class Status { Running, Finished, Failed };

  // The longest script read; longer ones (and anything but a regular file) are refused.
  static constexpr std::size_t kMaxBytes = 1024 * 1024;
  // The longest frame `step` asks for.
  static constexpr double kLongestStep = 3600;
  // Parses the whole file up front so a typo fails before the game starts playing it.
  static std::optional<Script> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<Script> Parse(const std::string& source, const std::string& fileName, std::string& error);

  // Once per frame, before input is processed; `dt` is the unscaled length of the last frame.
  Status Step(ScriptHost& host, float dt);
  // Once per frame after the world and interface are drawn, before presenting: captures.
  Status AfterRender(ScriptHost& host);
  const std::string& error() const { return error_; }
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  Status Fail(const ScriptCommand& c, const std::string& problem);
  static bool Holds(const nlohmann::json& state, const ScriptCommand& c, nlohmann::json& actual);
  Status Capture(ScriptHost& host, const ScriptCommand& c);
  std::optional<Vec2> Where(ScriptHost& host, const ScriptCommand& c, const ScriptTarget& t);

  std::string file_;
  std::vector<ScriptCommand> commands_;
  std::size_t next_ = 0;
  // Progress of the command in flight.
  bool in_flight_ = false;
  double elapsed_ = 0;
  int phase_ = 0;
  Vec2 at_{};
  bool capture_pending_ = false;
  bool until_pending_ = false;
  std::string error_;
};

}  // namespace engine

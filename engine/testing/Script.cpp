/*
 * Reads a script of one command per line and plays it against a ScriptHost frame by frame. Load
 * hands the file's text to Parse, which checks the arguments and stops at the first bad line;
 * target names are checked only while running. Step comes before a frame is drawn and AfterRender
 * after it, sharing next_ and in_flight_ as the place in the script. Commands that need no frame
 * run on within one Step, while captures and until finish in AfterRender. The first failure fills
 * error_ and stops later Steps.
 */
#include "engine/testing/Script.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

using Kind = ScriptCommand::Kind;

struct CommandWord {
  const char* word;
  Kind kind;
};
// A new command needs a row here, a case in Parse for its arguments and one in Step; without the
// last, Step would loop on it forever, since only the cases advance next_ or return.
constexpr CommandWord kCommands[] = {
    {"wait", Kind::Wait},       {"frames", Kind::Frames},     {"tap", Kind::Tap},
    {"press", Kind::Press},     {"move", Kind::Move},         {"release", Kind::Release},
    {"drag", Kind::Drag},       {"key", Kind::Key},           {"background", Kind::Background},
    {"foreground", Kind::Foreground}, {"clock", Kind::Clock}, {"screenshot", Kind::Screenshot},
    {"state", Kind::State},     {"check", Kind::Check},       {"until", Kind::Until},
    {"quit", Kind::Quit},       {"step", Kind::Step},
};

bool ToNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  // from_chars refuses a leading plus, so it is skipped: +60 reads as 60. The whole word must be
  // used up, which turns down 5s, and isfinite turns down inf and nan.
  const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

bool IsNumber(const std::string& s) {
  double d;
  return ToNumber(s, d);
}

// Reads a target at tokens[i]: two numbers, or one name. Advances i.
bool ReadTarget(const std::vector<std::string>& tokens, std::size_t& i, ScriptTarget& t, std::string& problem) {
  if (i >= tokens.size()) {
    problem = "missing target (X Y in reference pixels, or a name such as cell:0,0)";
    return false;
  }
  // A leading number commits to a position, so a lone 100 is an error and not a name.
  if (IsNumber(tokens[i])) {
    double x = 0, y = 0;
    if (i + 1 >= tokens.size() || !ToNumber(tokens[i], x) || !ToNumber(tokens[i + 1], y)) {
      problem = "a position target needs two numbers, X and Y";
      return false;
    }
    t.position = {static_cast<float>(x), static_cast<float>(y)};
    i += 2;
    return true;
  }
  // Tokens are never empty, and Where relies on that: an empty name means a position.
  t.name = tokens[i++];
  return true;
}

}  // namespace

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // A folder opens as a stream that reads nothing, and a device (/dev/zero) never ends.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + (std::filesystem::exists(file, ec) ? ": --script needs a regular file" : ": no such file");
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read the script";
    return std::nullopt;
  }
  // Asks for one byte over the limit, so an oversized file shows itself without being read whole,
  // and one of exactly kMaxBytes passes.
  std::string source(kMaxBytes + 1, '\0');
  in.read(source.data(), static_cast<std::streamsize>(source.size()));
  source.resize(static_cast<std::size_t>(in.gcount()));
  if (source.size() > kMaxBytes) {
    error = file.string() + ": --script takes at most " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
    return std::nullopt;
  }
  return Parse(source, file.string(), error);
}

std::optional<Script> Script::Parse(const std::string& source, const std::string& fileName, std::string& error) {
  Script script;
  script.file_ = fileName;
  // Editors that save UTF-8 with a byte-order mark put it before the first command.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::istringstream lines(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size()) : source);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cuts at the first # anywhere, so no name or JSON value can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;

    auto problem_at = [&](const std::string& problem) {
      error = fileName + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    };
    ScriptCommand c;
    c.line = number;
    const CommandWord* word = nullptr;
    for (const CommandWord& s : kCommands)
      if (tokens[0] == s.word) word = &s;
    if (!word) return problem_at("unknown command '" + tokens[0] + "'");
    c.kind = word->kind;
    std::size_t i = 1;
    std::string problem;
    switch (c.kind) {
      case Kind::Wait:
      case Kind::Frames:
        if (tokens.size() != 2 || !ToNumber(tokens[1], c.number) || c.number < 0)
          return problem_at(tokens[0] + " needs one number that is not negative");
        if (c.kind == Kind::Frames && c.number != static_cast<double>(static_cast<long long>(c.number)))
          return problem_at("frames needs a whole number");
        break;
      case Kind::Step:
        if (tokens.size() != 2 || !ToNumber(tokens[1], c.number) || !(c.number > 0 && c.number <= kLongestStep))
          return problem_at("step needs the seconds of the next frame, above 0 and at most " +
                            std::to_string(static_cast<int>(kLongestStep)));
        break;
      case Kind::Tap:
      case Kind::Press:
      case Kind::Move:
      case Kind::Release:
        if (!ReadTarget(tokens, i, c.from, problem)) return problem_at(tokens[0] + ": " + problem);
        if (i != tokens.size()) return problem_at(tokens[0] + " takes one target");
        break;
      case Kind::Drag:
        // The order matters, since each read starts where the last stopped: in drag 10 20 cell:0,0
        // 0.5, i goes from 1 to 3 to 4, the index of the seconds.
        if (!ReadTarget(tokens, i, c.from, problem) || !ReadTarget(tokens, i, c.to, problem))
          return problem_at("drag: " + problem);
        if (i + 1 != tokens.size() || !ToNumber(tokens[i], c.number) || c.number < 0)
          return problem_at("drag needs FROM TO SECONDS");
        break;
      case Kind::Key:
        // SDL names some keys in two words ("AC Back").
        if (tokens.size() < 2) return problem_at("key needs one key name");
        c.text = tokens[1];
        for (std::size_t i = 2; i < tokens.size(); ++i) c.text += " " + tokens[i];
        break;
      case Kind::Clock:
        // The sign is required because the number is a shift, not a time of day.
        if (tokens.size() != 2 || (tokens[1][0] != '+' && tokens[1][0] != '-') || !ToNumber(tokens[1], c.number))
          return problem_at("clock needs +SECONDS or -SECONDS");
        break;
      case Kind::Screenshot:
      case Kind::State:
        if (tokens.size() != 2) return problem_at(tokens[0] + " needs one file name");
        c.text = tokens[1];
        break;
      case Kind::Check:
      case Kind::Until: {
        const bool until = c.kind == Kind::Until;
        const std::size_t at = until ? 2 : 1;  // until SECONDS POINTER VALUE
        if (until && (tokens.size() < 2 || !ToNumber(tokens[1], c.number) || c.number <= 0))
          return problem_at("until needs the seconds it may wait, a JSON pointer (/a/b) and a value");
        if (tokens.size() < at + 2 || tokens[at][0] != '/')
          return problem_at(tokens[0] + (until ? " needs the seconds it may wait, a JSON pointer (/a/b) and a value"
                                                : " needs a JSON pointer (/a/b) and a value"));
        c.text = tokens[at];
        try {
          // Built only to see whether it throws, as for a ~ not followed by 0 or 1; Holds can then
          // build it again from the same text.
          nlohmann::json::json_pointer check_pointer(c.text);
        } catch (const nlohmann::json::exception&) {
          return problem_at(tokens[0] + ": '" + c.text + "' is not a JSON pointer");
        }
        // The value is cut from the raw line, not joined from tokens, so runs of blanks inside a
        // JSON string survive.
        const std::size_t pointer_at = line.find(tokens[at], until ? line.find(tokens[1]) + tokens[1].size() : 0);
        std::string literal = line.substr(pointer_at + tokens[at].size());
        // With exceptions off, bad text yields a discarded value. The rest of the line must be one
        // JSON value, so a string needs its quotes and 5 6 is refused.
        c.expected = nlohmann::json::parse(literal, nullptr, false);
        if (c.expected.is_discarded()) return problem_at(tokens[0] + ": the value is not JSON: " + literal);
        break;
      }
      case Kind::Background:
      case Kind::Foreground:
      case Kind::Quit:
        if (tokens.size() != 1) return problem_at(tokens[0] + " takes nothing more");
        break;
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

// Setting error_ makes the failure stick, because Step checks it first; the returned status lets a
// caller report and leave in one statement.
Script::Status Script::Fail(const ScriptCommand& c, const std::string& problem) {
  error_ = file_ + ":" + std::to_string(c.line) + ": " + problem;
  return Status::Failed;
}

// Looks a name up at the moment of use. On failure error_ is already set, so callers just return
// Failed.
std::optional<Vec2> Script::Where(ScriptHost& host, const ScriptCommand& c, const ScriptTarget& t) {
  if (t.name.empty()) return t.position;
  if (!host.TargetKnown(t.name)) {
    Fail(c, "unknown target '" + t.name + "'");
    return std::nullopt;
  }
  auto p = host.ResolveTarget(t.name);
  if (!p) Fail(c, "target '" + t.name + "' is not on screen");
  return p;
}

Script::Status Script::Step(ScriptHost& host, float dt) {
  if (!error_.empty()) return Status::Failed;
  if (capture_pending_) return Status::Running;
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_];
    const bool first = !in_flight_;
    // A command's first Step starts its clock at 0 and ignores dt. With dt 0.25, wait 0.5 sees 0,
    // 0.25 and 0.5 and ends on the third Step.
    if (first) {
      in_flight_ = true;
      elapsed_ = 0;
      phase_ = 0;
    } else {
      elapsed_ += dt;
    }
    auto done = [&] {
      in_flight_ = false;
      ++next_;
    };
    switch (c.kind) {
      case Kind::Wait:
        // The small slack absorbs rounding in the summed frame times; wait 0 falls straight
        // through.
        if (elapsed_ + 1e-9 < c.number) return Status::Running;
        done();
        break;
      case Kind::Frames:
        // For frames 2, two Steps return with phase_ at 1 and then 2; the third passes on to the
        // next command within the same call.
        if (phase_ < c.number) {
          ++phase_;
          return Status::Running;
        }
        done();
        break;
      case Kind::Step:
        if (phase_ == 0) {
          if (!host.SetNextStep(c.number)) return Fail(c, "this run cannot make a frame of its own length");
          phase_ = 1;
          return Status::Running;
        }
        if (phase_ == 1) {  // the long frame passes with nothing else in it, as a wait would
          phase_ = 2;
          return Status::Running;
        }
        done();
        break;
      case Kind::Tap:
        if (phase_ == 0) {
          auto p = Where(host, c, c.from);
          if (!p) return Status::Failed;
          // Kept so that the release lands where the press did, even if a named target has moved
          // or gone.
          at_ = *p;
          host.PointerDown(at_);
          phase_ = 1;
          return Status::Running;
        }
        host.PointerUp(at_);
        done();
        return Status::Running;  // the release owns this frame
      case Kind::Press:
      case Kind::Move:
      case Kind::Release: {
        auto p = Where(host, c, c.from);
        if (!p) return Status::Failed;
        if (c.kind == Kind::Press) host.PointerDown(*p);
        if (c.kind == Kind::Move) host.PointerMove(*p);
        if (c.kind == Kind::Release) host.PointerUp(*p);
        done();
        return Status::Running;
      }
      case Kind::Drag: {
        if (phase_ == 0) {
          auto p = Where(host, c, c.from);
          if (!p) return Status::Failed;
          at_ = *p;
          host.PointerDown(at_);
          phase_ = 1;
          return Status::Running;
        }
        // Looked up again on each Step after the press, so a moving named target is followed, and
        // one that vanishes fails the drag.
        auto to = Where(host, c, c.to);
        if (!to) return Status::Failed;
        if (phase_ == 1) {
          // Zero seconds jumps to the end and avoids dividing by 0. With dt 0.25, a one-second
          // drag over 100 pixels moves to 25, 50, 75 and 100, then releases on the Step after.
          const double t = c.number > 0 ? std::min(1.0, elapsed_ / c.number) : 1.0;
          host.PointerMove(at_ + (*to - at_) * static_cast<float>(t));
          if (t >= 1.0) phase_ = 2;
          return Status::Running;
        }
        host.PointerUp(*to);
        done();
        return Status::Running;
      }
      case Kind::Key:
        host.Key(c.text);
        done();
        break;
      case Kind::Background:
      case Kind::Foreground:
        host.SetBackground(c.kind == Kind::Background);
        done();
        return Status::Running;  // let the game see one frame of it
      case Kind::Clock:
        if (!host.MoveClock(c.number))
          return Fail(c, "clock: moving by " + std::to_string(c.number) + " s would leave the years " +
                             std::to_string(Clock::kFirstYear) + " to " + std::to_string(Clock::kLastYear));
        done();
        break;
      case Kind::Screenshot:
      case Kind::State:
        // next_ stays put; AfterRender does the capture once the frame is drawn, and Step holds
        // still until then.
        capture_pending_ = true;
        return Status::Running;
      case Kind::Check: {
        nlohmann::json actual;
        if (!Holds(host.State(), c, actual))
          return Fail(c, actual.is_discarded() ? "check: the state has no " + c.text
                                               : "check " + c.text + ": expected " + c.expected.dump() + ", got " + actual.dump());
        done();
        break;
      }
      case Kind::Until:
        // Only the time limit is tested here; AfterRender looks at the value. For until 1 with dt
        // 0.5, the value is looked at with 0, 0.5 and 1 s elapsed, and the Step at 1.5 fails.
        if (!first && elapsed_ > c.number) {
          nlohmann::json actual;
          Holds(host.State(), c, actual);
          return Fail(c, "until " + c.text + ": still " + actual.dump() + " after " + std::to_string(c.number) + " s, not " +
                             c.expected.dump());
        }
        until_pending_ = true;
        return Status::Running;
      case Kind::Quit:
        // Skips the remaining commands, so later Steps report Finished as well.
        next_ = commands_.size();
        return Status::Finished;
    }
  }
  return Status::Finished;
}

bool Script::Holds(const nlohmann::json& state, const ScriptCommand& c, nlohmann::json& actual) {
  const nlohmann::json::json_pointer pointer(c.text);
  // The contains test comes first because at throws on a missing path; the discarded value tells
  // callers the path was absent.
  if (!state.contains(pointer)) {
    actual = nlohmann::json(nlohmann::json::value_t::discarded);
    return false;
  }
  actual = state.at(pointer);
  // Numbers compare with a tolerance that grows with the expected value: 1e-6 up to 1, 0.002 at
  // 2000. Numbers inside arrays or objects get no such slack.
  if (actual.is_number() && c.expected.is_number())
    return std::abs(actual.get<double>() - c.expected.get<double>()) <= 1e-6 * std::max(1.0, std::abs(c.expected.get<double>()));
  return actual == c.expected;
}

// Both callers pass commands_[next_], which is why success advances next_; a failure leaves it and
// sets error_.
Script::Status Script::Capture(ScriptHost& host, const ScriptCommand& c) {
  std::string problem;
  const bool ok = c.kind == Kind::Screenshot ? host.Screenshot(c.text, problem) : host.WriteState(c.text, problem);
  if (!ok) return Fail(c, problem);
  in_flight_ = false;
  ++next_;
  return Status::Running;
}

Script::Status Script::AfterRender(ScriptHost& host) {
  if (until_pending_) {
    // Cleared each frame and set again by the next Step, so the time limit is still checked there.
    until_pending_ = false;
    nlohmann::json actual;
    if (!Holds(host.State(), commands_[next_], actual)) return Status::Running;
    in_flight_ = false;
    ++next_;
    // The frame that first held the value is the one a following capture sees.
    if (next_ < commands_.size() && (commands_[next_].kind == Kind::State || commands_[next_].kind == Kind::Screenshot))
      return Capture(host, commands_[next_]);
    return Status::Running;
  }
  if (!capture_pending_) return error_.empty() ? Status::Running : Status::Failed;
  capture_pending_ = false;
  return Capture(host, commands_[next_]);
}

}  // namespace engine

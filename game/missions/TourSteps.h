#pragma once
// The guided tour as a list of steps: what each shows, what it waits for, and when it is
// skipped. The manager runs them in order; a restart resumes at the saved step, or at an
// earlier one when the board cannot serve the saved step as it is.
#include <array>
#include <string>
#include <string_view>
#include <vector>

enum class TourKind { Message, TouchBox, Merge, Earning, TouchItemBack, UpgradeItems, SpeedUp };
// When the step runs: always, or only with / without a runner on the track at its start.
enum class TourGuard { Always, NotMoving, Moving };

struct TourStep {
  std::string_view id;  // in the state dump and the saved progress's log
  TourKind kind;
  TourGuard guard;
  std::array<const std::string*, 4> texts;  // Message: the texts shown one after another
};

const std::vector<TourStep>& TourSteps();

// What the board offers when a step starts.
struct TourBoardFacts {
  bool pair = false;       // two resting cats of one level
  bool freeCell = false;
  bool freeCat = false;    // a resting cat, with a free base on the track
  bool busyCat = false;    // a cat out running
  bool moving = false;     // a runner on the track
};

// Whether the step at `index` can run on this board (its guard and its precondition).
bool TourStepRuns(std::size_t index, const TourBoardFacts& board);
// Where a tour saved at `saved` goes on: the saved step, except that a merge step with no pair
// on the board and a free cell goes back to the box taps that bring its pair; out of range: 0.
std::size_t TourResumeStep(int saved, const TourBoardFacts& board);
// What a step waits for, as the state dump says it.
std::string_view TourWaitsFor(TourKind kind);

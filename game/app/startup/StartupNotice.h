#pragma once
// What start-up has to tell the player about their save (a copy put back in place of a missing
// or damaged one, or a fresh start): shown once as a toast (which stays for its reading time)
// after the loading screen, in the player's language.
#include <chrono>
#include <string>

#include "engine/core/Component.h"

struct SaveNotice {
  enum class Kind { None, RestoredMissing, RestoredDamaged, StartedFresh };
  Kind kind = Kind::None;
  std::string keptAs;  // RestoredDamaged, StartedFresh: the unreadable save's new file name
  std::chrono::system_clock::time_point copyMadeAt{};  // Restored*: when the copy put back was made
};

// The notice in the current language, the copy's local date and time filled in; empty for None.
std::string SaveNoticeText(const SaveNotice& notice);

class StartupNotice : public engine::Component {
 public:
  explicit StartupNotice(SaveNotice notice) : notice_(std::move(notice)) {}
  void Update() override;

 private:
  SaveNotice notice_;
  bool shown_ = false;
};

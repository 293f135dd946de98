#pragma once
// What start-up has to tell the player about their save (a copy put back in place of a missing
// or damaged one, a fresh start, an import): shown once as a toast (which stays for its reading
// time) after the loading screen, in the player's language; a backup on offer is asked instead.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Component.h"

struct SaveNotice {
  // OfferBackup is asked in a dialog rather than told; Imported and ImportFailed follow an import.
  enum class Kind { None, RestoredMissing, RestoredDamaged, StartedFresh, OfferBackup, Imported, ImportFailed };
  Kind kind = Kind::None;
  std::string keptAs;  // RestoredDamaged, StartedFresh, OfferBackup: the unreadable save's new name
  std::chrono::system_clock::time_point copyMadeAt{};  // Restored*, OfferBackup: when the copy was made
  std::filesystem::path offered;                       // OfferBackup: the copy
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

#pragma once
// The save's code from the settings panel, and the backup offered at start:
// - Export puts the code on the clipboard and writes it to <data-dir>/exports/save-<UTC stamp>.txt,
//   and a toast says where it went.
// - Import takes a code (SaveCodeFlow::FindCode), checks it field by field as loading would and
//   refuses a bad one with its reason; a good one is confirmed by the player against what it
//   replaces, and then the save is backed up, replaced and the game rebuilt on it (SaveReload.h).
// - A missing or unreadable save with a good backup starts a fresh save and asks, without a way
//   to back out, whether to go back to the copy instead.
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Handle.h"
#include "engine/prefs/SaveCode.h"
#include "game/app/settings/ChoiceDialog.h"
#include "game/core/Singleton.h"

class SaveCodeManager : public Singleton<SaveCodeManager> {
 public:
  engine::Handle<ImportConfirmDialog> _ImportDialog;
  engine::Handle<BackupOfferDialog> _BackupDialog;

  void ExportSave();
  void ImportSave();

  struct Offer {
    std::filesystem::path copy;
    std::chrono::system_clock::time_point madeAt;
    std::string keptAs;  // the unreadable save's new name; empty when it was missing
  };
  void OfferBackup(const Offer& offer);

  // What the last import found, for the state dump: "clipboard", "file" or "nowhere".
  const std::string& lastSource() const { return last_source_; }

 private:
  void ConfirmImport();
  void GoBackToCopy(const Offer& offer);
  static void StartFresh();
  engine::SaveEntries pending_;
  std::string last_source_;
};

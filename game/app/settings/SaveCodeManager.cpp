/*
 * Carries the player through exporting the save, importing a code and answering a backup offer.
 * ImportSave finds and checks a code, then parks its entries in pending_ until the dialog is
 * answered, while OfferBackup keeps its offer inside the answer and reads the copy only on
 * acceptance. Both routes end in a SaveSwap handed to SaveReloadLink; the code here never writes
 * the new entries into the store itself.
 */
#include "game/app/settings/SaveCodeManager.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/prefs/SaveFiles.h"
#include "engine/runtime/Engine.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/settings/SaveCodeFlow.h"
#include "game/app/settings/SaveReload.h"
#include "game/app/settings/SettingManager.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"
#include "game/services/ServicesScene.h"

namespace {

using L = ApplicationLanguage;

// Absolute, so that the toast names a place the player can find.
std::filesystem::path DataDir() {
  std::error_code ec;
  const std::filesystem::path& dir = engine::Engine::Instance().options().dataDir;
  // Given an error code, the call reports failure there instead of throwing, and the path is then
  // used as configured.
  const std::filesystem::path whole = std::filesystem::absolute(dir, ec);
  return ec ? dir : whole;
}

std::string CoinsText(Money coins) {
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  return app ? app->GetPlayerCoinsText(coins) : std::string();
}

// A file as the toast names it: under the home folder from "~".
std::string Shown(const std::filesystem::path& file) {
  const char* home = std::getenv("HOME");
  const std::string text = file.string();
  if (!home || !*home) return text;
  // The closing slash keeps the match to whole folder names: with a home of "/home/me",
  // "/home/me/a.txt" becomes "~/a.txt" while "/home/me2/a.txt" stays as it is.
  const std::string prefix = std::string(home) + "/";
  return text.rfind(prefix, 0) == 0 ? "~/" + text.substr(prefix.size()) : text;
}

void CloseSettings() {
  if (SettingManager* settings = SettingManager::Instance()) settings->DisableHud();
}

}  // namespace

void SaveCodeManager::ExportSave() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  engine::PreferenceStore* store = Prefs::Store();
  if (!store) return;
  const std::string code = SaveTransfer::ExportCode(*store);
  engine::platform::Clipboard* clipboard = DesktopClipboard();
  // The clipboard and the file are tried independently, and one of them is enough for the export
  // to count.
  const bool onClipboard = clipboard && clipboard->SetText(code);

  const std::filesystem::path file = SaveCodeFlow::ExportFile(DataDir(), engine::Clock::UtcNow());
  std::string error;
  // The file is attempted only once its folder is ready, so `error` tells of the step that failed.
  const bool written = engine::SaveFiles::PrepareFolder(file.parent_path(), error) && SaveTransfer::WriteCodeFile(file, code, error);
  if (written)
    engine::Log::Info("the save's code is in " + file.string());
  else
    engine::Log::Warning("export: " + error);

  std::string text;
  // The toast names the file only when it was really written.
  if (onClipboard && written) text = StringExtensions::Format(L::Text_description_save_exported, {Shown(file)});
  else if (written) text = StringExtensions::Format(L::Text_description_save_exported_file, {Shown(file)});
  else if (onClipboard) text = L::Text_description_save_exported_clipboard;
  else text = L::Text_description_save_export_failed;
  MessageManagerExtension::ShowMessage(this, text);
}

void SaveCodeManager::ImportSave() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  engine::platform::Clipboard* clipboard = DesktopClipboard();
  const SaveCodeFlow::FoundCode found = SaveCodeFlow::FindCode(clipboard ? clipboard->Read() : std::string(), DataDir());
  using From = SaveCodeFlow::FoundCode::From;
  // Set ahead of the early returns, so that a refused or empty import is recorded too.
  last_source_ = found.from == From::Clipboard ? "clipboard" : found.from == From::File ? "file" : "nowhere";
  if (found.from == From::Nowhere) {
    // The player gets the same toast for an absent file and an unreadable one; only the log tells
    // them apart.
    if (!found.error.empty()) engine::Log::Warning("import: " + found.error);
    MessageManagerExtension::ShowMessage(
        this, StringExtensions::Format(L::Text_description_import_nothing, {Shown(SaveCodeFlow::ImportFile(DataDir()))}));
    return;
  }

  // The check loads the code into the player record: the running game's own is read back at once.
  const PlayerData::Limits limits = SaveCodeFlow::SaveLimits();
  // Copied now because CheckCode overwrites these fields. If the game is at level 12 and the code
  // holds level 7, the question needs both numbers.
  const int currentLevel = PlayerData::Level;
  const Money currentCoins{PlayerData::Coins, PlayerData::CoinUnit};
  std::string why;
  engine::SaveCode::Fault fault = engine::SaveCode::Fault::None;
  bool valueRefused = false;
  engine::SaveEntries entries;
  const bool good = SaveTransfer::CheckCode(found.code, limits, entries, why, fault, valueRefused);
  // The code's values are in the record only between CheckCode and the Load below, so they must be
  // read here.
  const int importedLevel = PlayerData::Level;
  const Money importedCoins{PlayerData::Coins, PlayerData::CoinUnit};
  // Runs before the result is looked at, since a refused code may have changed the record as well.
  PlayerData::Load(limits);
  if (!good) {
    engine::Log::Warning("import from " + last_source_ + " refused, the save is unchanged: " + why);
    MessageManagerExtension::ShowMessage(this, SaveCodeFlow::RefusalText(fault, valueRefused, why));
    return;
  }
  // The entries wait here for the answer: accepting moves them on, declining clears them, and a
  // later good import replaces them.
  pending_ = std::move(entries);
  ImportConfirmDialog* dialog = _ImportDialog.Get();
  if (!dialog) return;
  ChoiceDialog::Question q;
  q.title = L::Text_label_import_title;
  q.text = StringExtensions::Format(L::Text_description_import_confirm,
                                    {std::to_string(currentLevel), CoinsText(currentCoins), std::to_string(importedLevel),
                                     CoinsText(importedCoins)});
  q.accept = L::Text_label_import_replace;
  q.decline = L::Text_label_import_keep;
  // Opening the dialog closes the settings panel through the dialog slot.
  dialog->Ask(q, [this] { ConfirmImport(); }, [this] { pending_.clear(); });
}

void SaveCodeManager::ConfirmImport() {
  SaveSwap swap;
  swap.kind = SaveSwap::Kind::Import;
  // The exchange leaves pending_ empty, so the same entries can't be swapped in twice.
  swap.entries = std::exchange(pending_, {});
  SaveReloadLink::Get().SwapAndReload(std::move(swap));
}

void SaveCodeManager::OfferBackup(const Offer& offer) {
  BackupOfferDialog* dialog = _BackupDialog.Get();
  if (!dialog) return;
  CloseSettings();
  const std::string when = SaveCodeFlow::LocalDateTime(offer.madeAt);
  ChoiceDialog::Question q;
  q.title = L::Text_label_backup_title;
  // An empty keptAs means the save was missing; otherwise the text also gives the name the
  // unreadable save was kept under.
  q.text = offer.keptAs.empty() ? StringExtensions::Format(L::Text_description_backup_offer_missing, {when})
                                : StringExtensions::Format(L::Text_description_backup_offer_damaged, {offer.keptAs, when});
  q.accept = StringExtensions::Format(L::Text_label_backup_restore, {when});
  q.decline = L::Text_label_backup_fresh;
  q.mustAnswer = true;
  // The offer is captured by value because the caller's object may be gone by the time the player
  // answers.
  dialog->Ask(q, [this, offer] { GoBackToCopy(offer); }, [] { StartFresh(); });
}

void SaveCodeManager::GoBackToCopy(const Offer& offer) {
  std::string error;
  std::optional<engine::SaveEntries> entries = engine::PreferenceStore::ReadCopy(offer.copy, error);
  if (!entries) {
    // The copy went bad since the start: the fresh game it stands beside goes on.
    engine::Log::Error("cannot go back to " + offer.copy.string() + ": " + error);
    MessageManagerExtension::ShowMessage(this, L::Text_description_import_failed);
    // Settles the offer just as declining does, so its key does not stay in the store.
    StartFresh();
    return;
  }
  SaveSwap swap;
  swap.kind = SaveSwap::Kind::Backup;
  swap.entries = std::move(*entries);
  // These two fields are filled on this route only; an import leaves them at their defaults.
  swap.keptAs = offer.keptAs;
  swap.madeAt = offer.madeAt;
  SaveReloadLink::Get().SwapAndReload(std::move(swap));
}

void SaveCodeManager::StartFresh() {
  // Only the offer's key is removed; the rest of the fresh save stays as it is.
  if (engine::PreferenceStore* store = Prefs::Store()) store->DeleteKey(SaveTransfer::kBackupOfferKey);
  engine::Log::Info("the player chose a fresh game over the backup offered");
}

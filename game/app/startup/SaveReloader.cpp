#include "game/app/startup/SaveReloader.h"

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/GameServices.h"
#include "engine/runtime/Engine.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/settings/SaveCodeFlow.h"
#include "game/app/shell/LoadingManagerExtension.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"
#include "game/services/ServiceManager.h"

void SaveReloader::SwapAndReload(SaveSwap swap) {
  if (pending_) return;
  pending_ = std::move(swap);
  LoadingManagerExtension::ExecuteLoading(nullptr, SceneEnums::SceneID::SceneDev);
}

SaveNotice SaveReloader::ApplyPending() {
  SaveNotice notice;
  if (!pending_) return notice;
  SaveSwap swap = std::move(*pending_);
  pending_.reset();
  engine::PreferenceStore* store = Prefs::Store();
  if (!store) return notice;

  const std::filesystem::path& dataDir = engine::Engine::Instance().options().dataDir;
  bool onDisk = false;  // the game now in place is committed to the save file
  if (swap.kind == SaveSwap::Kind::Import) {
    std::filesystem::path backup;
    std::string error;
    if (SaveTransfer::Apply(*store, dataDir, swap.entries, backup, error)) {
      engine::Log::Info("imported " + std::to_string(swap.entries.size()) + " values; the save before it is kept as " +
                        backup.string());
      notice.kind = SaveNotice::Kind::Imported;
      onDisk = true;
    } else if (backup.empty()) {  // no copy of the save could be made: it was left as it was
      engine::Log::Error("import: " + error);
      notice.kind = SaveNotice::Kind::ImportFailed;
    } else {  // the disk refused the commit: the store keeps the new values and writes them later
      engine::Log::Warning("import: " + error);
      notice.kind = SaveNotice::Kind::Imported;
    }
  } else {
    if (store->ReplaceAll(swap.entries))
      onDisk = true;
    else
      engine::Log::Warning("the copy is in place but waits for the disk: " + store->lastError());
    engine::Log::Info("the player went back to the copy of the save");
    notice.kind = swap.keptAs.empty() ? SaveNotice::Kind::RestoredMissing : SaveNotice::Kind::RestoredDamaged;
    notice.keptAs = swap.keptAs;
    notice.copyMadeAt = swap.madeAt;
  }

  // The game now in place becomes the newest copy, so a save lost before the next start comes
  // back as this game and not as the one it replaced.
  if (onDisk) {
    std::string error;
    if (store->MakeBackup(dataDir, error).empty()) engine::Log::Warning("no copy of the save just put in place: " + error);
  }

  // As at start: the record, then what the persistent managers took from the save.
  PlayerData::Load(SaveCodeFlow::SaveLimits());
  if (ApplicationLanguage* language = ApplicationLanguage::Instance()) language->FollowSave();
  SoundManagerExtension::SetStateSound(Contains::IsSoundOn());
  SoundManagerExtension::SetStateMusic(Contains::IsMusicOn());
  engine::Engine::Instance().SetTargetFrameRate(Contains::IsBatteryOn() ? 30 : 60);
  if (ServiceManager* services = ServiceManager::Instance())
    if (auto* board = dynamic_cast<engine::platform::LocalGameServices*>(services->games())) board->ReadBoard();
  return notice;
}

/*
 * Takes the program from its launch options to a running game and back to an exit code. The order
 * matters: asset roots, data folder, log, optional reset, preference store, content, player data,
 * then the engine loop. Each step relies on the ones before it, and a failure up to the content
 * step ends the launch with code 1.
 */
#include "game/app/GameLaunch.h"

#include <optional>

#include "engine/core/AssetPath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/app/Gallery.h"
#include "game/app/LanguageEnums.h"
#include "game/app/StartUp.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

// The data folder must exist and take files before anything else can be kept there.
bool PrepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is not an error for create_directories.
  if (ec) {
    engine::Log::Error("cannot create the data folder " + dir.string() + ": " + ec.message() +
                       " (choose another with --data-dir)");
    return false;
  }
  return true;
}

}  // namespace

int RunGame(const engine::LaunchOptions& options) {
  engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
  engine::AssetPath::AddRoot(TIDEPOOL_GENERATED_DIR);
  // The gallery branches off before the data folder is touched, so it neither creates nor resets a
  // save here.
  if (!options.gallery.empty()) return RunGallery(options);

  if (!PrepareDataDir(options.dataDir)) return 1;
  engine::Log::OpenFile(options.dataDir / "tidepool.log");
  if (options.reset) {
    std::string error;
    // Must come before Open, while this run does not yet hold the database.
    if (!engine::PreferenceStore::DeleteDatabase(options.dataDir, &error)) {
      engine::Log::Error("--reset: " + error);
      return 1;
    }
    engine::Log::Info("--reset: started from a fresh save");
  }

  engine::PrefsOpenResult opened = engine::PreferenceStore::Open(options.dataDir);
  if (opened.status == engine::PrefsOpenStatus::Failed || !opened.store) {
    engine::Log::Error(opened.message);
    return 1;
  }
  std::string startupNotice;
  if (opened.status == engine::PrefsOpenStatus::Recovered) startupNotice = opened.message;  // the store logged it
  // Prefs points into the local `opened`, so every return after this line has to unset it first.
  Prefs::Use(&*opened.store);

  try {
    Content::Set(LoadGameContent(engine::AssetPath::Resolve("content"),
                                 [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); }));
  } catch (const ContentError& e) {
    engine::Log::Error(std::string("content error: ") + e.what());
    Prefs::Use(nullptr);
    return 1;
  }

  // The limits come from the loaded content, so Content::Set must already have succeeded.
  PlayerData::Limits limits;
  limits.maxPlayerLevel = Content::Get().levels.GetMaxLevel();
  limits.maxItemLevel = Content::Get().items.GetMaxLevel();
  limits.defaultLanguage = LanguageEnums::GetLanguageSupportDefault();
  PlayerData::Load(limits);

  const int code = engine::Engine::Instance().Run(options, [&](std::string& error) {
    // Content mistakes found while building the scene (a figure set, a sound table) stop the
    // game with their message instead of escaping as a crash.
    try {
      // The lambda captures by reference, which is fine because Run is called while these locals
      // are alive.
      return BootGame(options, startupNotice, error);
    } catch (const std::exception& e) {
      error = std::string("content error: ") + e.what();
      return false;
    }
  });
  // Detached only after Run has returned, so saves made during the game still reach the store.
  Prefs::Use(nullptr);
  engine::Log::CloseFile();
  return code;
}

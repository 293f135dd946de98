#include "game/app/startup/GameLaunch.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/AssetPath.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StartFailure.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveLock.h"
#include "engine/render/PictureCache.h"
#include "engine/runtime/Engine.h"
#include "game/app/dev/Gallery.h"
#include "game/app/hud/HudLayout.h"
#include "game/app/language/LanguageEnums.h"
#include "game/app/settings/SaveCodeFlow.h"
#include "game/app/startup/Simulation.h"
#include "game/app/startup/StartUp.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/core/SaveTransfer.h"

namespace {

// What the player is told about the save once the game shows; the texts come with the language.
SaveNotice NoticeOf(const engine::PrefsOpenResult& opened) {
  SaveNotice notice;
  const std::string keptAs = opened.movedAside.filename().string();
  if (opened.status == engine::PrefsOpenStatus::Recovered) {
    notice.kind = SaveNotice::Kind::StartedFresh;
    notice.keptAs = keptAs;
  } else if (opened.status == engine::PrefsOpenStatus::Restored) {
    notice.kind = opened.movedAside.empty() ? SaveNotice::Kind::RestoredMissing : SaveNotice::Kind::RestoredDamaged;
    notice.keptAs = keptAs;
    notice.copyMadeAt = opened.restoredMadeAt;
  }
  return notice;
}

// A good backup to offer in place of a missing or unreadable save: found as the save opened, or
// still unanswered from an earlier start (the mark in the fresh save), while a good copy exists.
bool OfferOf(engine::PrefsOpenResult& opened, const std::filesystem::path& dataDir, SaveNotice& notice) {
  engine::PreferenceStore& store = *opened.store;
  if (!opened.offered.empty()) {
    notice = {};
    notice.keptAs = opened.movedAside.filename().string();
    store.SetString(SaveTransfer::kBackupOfferKey, notice.keptAs);
    notice.offered = opened.offered;
    notice.copyMadeAt = opened.offeredMadeAt;
  } else if (opened.status == engine::PrefsOpenStatus::Opened && store.HasKey(SaveTransfer::kBackupOfferKey)) {
    const std::optional<engine::SaveBackups::Backup> newest = engine::SaveBackups::NewestGood(dataDir);
    if (!newest) {
      store.DeleteKey(SaveTransfer::kBackupOfferKey);
      return false;
    }
    notice = {};
    notice.keptAs = store.GetString(SaveTransfer::kBackupOfferKey);
    notice.offered = newest->file;
    notice.copyMadeAt = newest->madeAt;
  } else {
    return false;
  }
  notice.kind = SaveNotice::Kind::OfferBackup;
  engine::Log::Warning("a copy of the save from " + engine::SaveBackups::LocalWhen(notice.copyMadeAt) +
                       " is offered in place of the save");
  return true;
}

// The data folder must exist and take files before anything else can be kept there.
bool PrepareDataDir(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    engine::Log::Error("cannot create the data folder " + dir.string() + ": " + ec.message() +
                       " (choose another with --data-dir)");
    return false;
  }
  return true;
}

// The value of a developer switch `--set NAME=VALUE`; the last one given wins.
std::optional<std::string> Switch(const engine::LaunchOptions& options, std::string_view name) {
  std::optional<std::string> found;
  for (const std::string& s : options.extra)
    if (s.size() > name.size() && s.compare(0, name.size(), name) == 0 && s[name.size()] == '=')
      found = s.substr(name.size() + 1);
  return found;
}

// `--export FILE`: the save's code, written beside FILE and renamed over it.
int ExportSave(const engine::PreferenceStore& store, const std::filesystem::path& file) {
  const std::string code = SaveTransfer::ExportCode(store);
  std::string error;
  if (!SaveTransfer::WriteCodeFile(file, code, error)) {
    engine::Log::Error("--export: " + error);
    return 1;
  }
  std::printf("tidepool: the save's code is in %s (%zu characters)\n", file.string().c_str(), code.size());
  return 0;
}

// `--import FILE`: the code is checked whole before the save is backed up and replaced.
int ImportSave(engine::PreferenceStore& store, const std::filesystem::path& dataDir, const std::filesystem::path& file,
               const PlayerData::Limits& limits) {
  std::string code, why;
  if (!SaveTransfer::ReadCodeFile(file, code, why)) {
    engine::Log::Error("--import: " + why);
    return 1;
  }
  engine::SaveEntries entries;
  if (!SaveTransfer::CheckCode(code, limits, entries, why)) {
    engine::Log::Error("--import: " + file.string() + " was refused, the save is unchanged: " + why);
    return 1;
  }
  std::filesystem::path backup;
  if (!SaveTransfer::Apply(store, dataDir, entries, backup, why)) {
    engine::Log::Error("--import: " + why);
    return 1;
  }
  std::printf("tidepool: imported %zu values from %s; the save before it is kept as %s\n", entries.size(),
              file.string().c_str(), backup.string().c_str());
  return 0;
}

// `--export` / `--import`: the save and the content tables (for the limits a code is checked
// against), no window.
int RunSaveTransfer(const engine::LaunchOptions& options) {
  engine::PrefsOpenResult opened = engine::PreferenceStore::Open(options.dataDir, !options.reset);
  if (opened.status == engine::PrefsOpenStatus::Failed || !opened.store) {
    engine::Log::Error(opened.message);
    return 1;
  }
  if (const auto contentDir = Switch(options, "content")) Content::SetDir(*contentDir);
  PlayerData::Limits limits;
  try {
    Content::Set(LoadGameContent(Content::Dir(),
                                 [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); }));
    limits = SaveCodeFlow::SaveLimits();
  } catch (const ContentError& e) {
    engine::Log::Error(std::string("content error: ") + e.what());
    return 1;
  }
  Prefs::Use(&*opened.store);
  const int code = !options.exportFile.empty() ? ExportSave(*opened.store, options.exportFile)
                                               : ImportSave(*opened.store, options.dataDir, options.importFile, limits);
  Prefs::Use(nullptr);
  engine::Log::CloseFile();
  return code;
}

}  // namespace

int RunGame(const engine::LaunchOptions& options) {
  // Before the save is opened: an unknown code would run in English and save that as the choice.
  if (!options.language.empty() && !LanguageEnums::IsLanguageKey(options.language)) {
    std::fprintf(stderr, "tidepool: --lang %s: the languages are en, fr, de, ru, vi and zh-CHS\n", options.language.c_str());
    return 2;
  }
  // An installed game reads only its installed copy, even where the source tree it was built
  // from still exists; a game run from its build tree reads the sources and the build's output.
  const std::optional<std::filesystem::path> installed = engine::AssetPath::InstalledRoot(engine::AssetPath::RunningProgram());
  if (installed) {
    engine::AssetPath::AddRoot(*installed);
  } else {
    engine::AssetPath::AddRoot(TIDEPOOL_ASSET_DIR);
    engine::AssetPath::AddRoot(TIDEPOOL_GENERATED_DIR);
  }
  if (!options.gallery.empty()) return RunGallery(options);
  if (!options.simulate.empty()) return RunSimulation(options, RunGame);

  if (!PrepareDataDir(options.dataDir)) return 1;
  // Before anything in the folder is read or written (the log, --reset, the save): a second copy
  // of the game on the same folder stops here and changes nothing.
  std::string lockError;
  const std::optional<engine::SaveLock> lock = engine::SaveLock::Acquire(options.dataDir, lockError);
  if (!lock) {
    engine::Log::Error(lockError);
    if (!options.headless) engine::ShowStartFailure(lockError);
    return 1;
  }
  engine::Log::OpenFile(options.dataDir / "tidepool.log");
  engine::Log::Info("assets from " + engine::AssetPath::Resolve("content").parent_path().string());
  if (options.reset) {
    std::string error;
    if (!engine::PreferenceStore::DeleteDatabase(options.dataDir, &error)) {
      engine::Log::Error("--reset: " + error);
      return 1;
    }
    engine::Log::Info("--reset: started from a fresh save");
  }

  if (!options.exportFile.empty() || !options.importFile.empty()) return RunSaveTransfer(options);

  // `--set fps=30|60` holds that rate for the run, over the battery-saving switch (whose choice
  // is still saved).
  engine::LaunchOptions launch = options;
  launch.openingColour = kInitSceneColour;
  if (const auto fps = Switch(options, "fps")) {
    if (*fps != "30" && *fps != "60") {
      engine::Log::Error("--set fps=" + *fps + ": the frame rate is 30 or 60");
      return 1;
    }
    launch.frameRate = *fps == "30" ? 30 : 60;
  }
  // Rasterised pictures are kept in the user's cache folder for later starts; `--set cache=off`
  // rasterises everything afresh and keeps nothing.
  const std::optional<std::string> cache = Switch(options, "cache");
  if (cache && *cache != "on" && *cache != "off") {
    engine::Log::Error("--set cache=" + *cache + ": the picture cache is on or off");
    return 1;
  }
  engine::PictureCache::SetDir(cache == "off" ? std::filesystem::path() : engine::PictureCache::DefaultDir());
  struct CacheForThisRun {
    ~CacheForThisRun() { engine::PictureCache::SetDir({}); }  // a game run in a test leaves none behind
  } cache_for_this_run;
  // `--set clock=SECONDS` starts with the device clock moved by SECONDS (negative: back), before
  // the save's time stamps are read: a clock changed between two sessions.
  if (const auto clock = Switch(options, "clock")) {
    char* end = nullptr;
    const double seconds = std::strtod(clock->c_str(), &end);
    if (clock->empty() || *end != '\0' || !engine::Clock::Move(seconds)) {
      engine::Log::Error("--set clock=" + *clock + ": the clock moves by a number of seconds that keeps it between the years " +
                         std::to_string(engine::Clock::kFirstYear) + " and " + std::to_string(engine::Clock::kLastYear) +
                         ", for example -86400");
      return 1;
    }
  }
  // `--set calendar=steps`: the device clock starts at this whole second and then moves only with
  // the game's steps (and `clock` moves), so that a run at a fixed step keeps the calendar of the
  // time it plays whatever its speed: the simulator's runs and their replays.
  const std::optional<std::string> calendar = Switch(options, "calendar");
  if (calendar && *calendar != "steps" && *calendar != "device") {
    engine::Log::Error("--set calendar=" + *calendar + ": the calendar follows the device or the steps");
    return 1;
  }
  // `--set looks=apart`: what only shows draws from a generator of its own (see engine/core/Random.h).
  const std::optional<std::string> looks = Switch(options, "looks");
  if (looks && *looks != "apart" && *looks != "shared") {
    engine::Log::Error("--set looks=" + *looks + ": the looks draw apart or from the game's generator (shared)");
    return 1;
  }
  struct LooksForThisRun {
    ~LooksForThisRun() { engine::SetLooksDrawApart(false); }
  } looks_for_this_run;
  engine::SetLooksDrawApart(looks == "apart");
  struct CalendarForThisRun {
    ~CalendarForThisRun() { engine::Clock::SetSource(nullptr); }
  };
  std::optional<CalendarForThisRun> calendar_for_this_run;
  if (calendar == "steps") {
    auto start = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // `--set calendar.start=SECONDS` (Unix time): the calendar a replay must share with its run, so
    // that the days turn at the same step in both.
    if (const auto at = Switch(options, "calendar.start")) {
      char* end = nullptr;
      const long long seconds = std::strtoll(at->c_str(), &end, 10);
      const auto first = std::chrono::sys_days{std::chrono::year{engine::Clock::kFirstYear} / 1 / 1};
      const auto last = std::chrono::sys_days{std::chrono::year{engine::Clock::kLastYear} / 1 / 1};
      const auto wanted = std::chrono::sys_seconds{std::chrono::seconds{seconds}};
      if (at->empty() || *end != '\0' || wanted < first || wanted >= last) {
        engine::Log::Error("--set calendar.start=" + *at + ": the calendar starts at a whole number of seconds since 1970 before the year " +
                           std::to_string(engine::Clock::kLastYear));
        return 1;
      }
      start = wanted;
    }
    engine::Clock::SetSource([start] {
      return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(engine::Time::unscaledTime()));
    });
    calendar_for_this_run.emplace();
  }
  // The save and the content are read once the window shows the first scene's colour, so the
  // player sees the game at once; a mistake in either still stops it with its message.
  std::optional<engine::PrefsOpenResult> opened;
  const int code = engine::Engine::Instance().Run(launch, [&](std::string& error) {
    // `--reset` asks for a fresh game: no backup is offered in place of the deleted save.
    using BackupUse = engine::PreferenceStore::BackupUse;
    opened = engine::PreferenceStore::Open(options.dataDir, options.reset ? BackupUse::None : BackupUse::Offer);
    if (opened->status == engine::PrefsOpenStatus::Failed || !opened->store) {
      error = opened->message;
      if (!options.headless) engine::ShowStartFailure(opened->message);
      return false;
    }
    SaveNotice startupNotice = NoticeOf(*opened);  // the store logged what happened
    if (OfferOf(*opened, options.dataDir, startupNotice)) {
      // Asked once the game shows; until answered the fresh save says so, also after a kill.
    } else if (opened->status == engine::PrefsOpenStatus::Opened) {
      // A save that opened has passed integrity_check: keep a copy of it as the game starts.
      std::string backupError;
      if (opened->store->MakeBackup(options.dataDir, backupError).empty())
        engine::Log::Warning("no backup of the save this time: " + backupError);
    }
    Prefs::Use(&*opened->store);

    // `--set content=DIR` reads the content tables from another folder (checks of bad content).
    if (const auto contentDir = Switch(options, "content")) Content::SetDir(*contentDir);
    // Content mistakes found while building the scene (a figure set, a sound table) stop the
    // game with their message instead of escaping as a crash.
    try {
      Content::Set(LoadGameContent(Content::Dir(),
                                   [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); }));
      SetHudLayout(LoadHudLayout(Content::Dir(), Content::Dir()));
      PlayerData::Load(SaveCodeFlow::SaveLimits());
      return BootGame(options, startupNotice, error);
    } catch (const std::exception& e) {
      error = std::string("content error: ") + e.what();
      return false;
    }
  });
  Prefs::Use(nullptr);
  engine::Log::CloseFile();
  return code;
}

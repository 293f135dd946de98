/*
 * Builds the object that carries the cloud, social, analytics and attribution managers, and
 * reports their state in the dump. BuildServices reads the content settings and launch switches
 * first, then adds the shared event log and clipboard, then the managers that refer to them, and
 * activates the object last. The first successful build serves later scenes, since an existing
 * ServiceManager ends the call early. The state section and DesktopClipboard find the shared parts
 * through the cloud manager's object, so all of these components must stay on one object.
 */
#include "game/services/ServicesScene.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/CloudService.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/SocialService.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/content/GameConfig.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AttributionManager.h"
#include "game/services/CloudServiceManager.h"
#include "game/services/ServiceManager.h"
#include "game/services/SocialShare.h"

namespace platform = engine::platform;

namespace {

// What the desktop services share: the event log both analytics back-ends write and the
// clipboard the share uses. It sits first on the managers' object, so it outlives them.
class DesktopServices : public engine::Component {
 public:
  // An empty log path is possible, when the launch has no data folder.
  DesktopServices(const std::filesystem::path& logFile, bool systemClipboard)
      : log(logFile), clipboard(systemClipboard) {}
  platform::EventLog log;
  platform::Clipboard clipboard;
};

// Values gathered before any object exists; the managers are filled from them in BuildServices.
struct ServicesSetup {
  std::string remote;
  int timeoutMs = 5000;
  std::string releasePage;
  bool attribution = false;
  std::string attributionKey;
};

// Throws ContentError naming the file, key or switch at fault.
ServicesSetup ReadSetup() {
  ServicesSetup setup;
  // The path opens the file, while the second name is the short one used in error messages.
  const ContentFile file(Content::Dir() / "settings.json", "content/settings.json");
  const ContentRow services = file.root().Object("services");
  setup.remote = services.String("remote_settings");
  // The timeout is in milliseconds and bounded to 100..60000, a tenth of a second to a minute.
  setup.timeoutMs = services.Int("remote_timeout_ms", 100, 60000);
  setup.releasePage = services.String("release_page");
  setup.attribution = services.Bool("attribution_enabled");
  setup.attributionKey = services.String("attribution_key", true);
  for (const std::string& s : engine::Engine::Instance().options().extra) {
    // Other switches are passed over. When several begin with "remote=", the last one wins.
    if (s.rfind("remote=", 0) != 0) continue;
    // The prefix is 7 characters long, so "remote=a.json" leaves "a.json".
    setup.remote = s.substr(7);
    if (setup.remote.empty()) throw ContentError("--set remote= needs an address or a file path");
  }
  return setup;
}

// Names the local social profile after the USER variable; unset and empty both fall back to
// "player".
std::string Profile() {
  const char* user = std::getenv("USER");
  return user && *user ? user : "player";
}

void AddStateSection() {
  static int filler = 0;
  // A non-zero id from the first call makes later calls return here, so the section is not added
  // once per scene.
  if (filler) return;
  // The filler captures nothing and looks the managers up at each dump, so it stays valid when
  // they come and go; a missing manager just leaves its keys out.
  filler = engine::StateDump::AddFiller([](nlohmann::json& state) {
    nlohmann::json s = nlohmann::json::object();
    CloudServiceManager* cloud = CloudServiceManager::Instance();
    ServiceManager* social = ServiceManager::Instance();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (cloud) {
      // Present only when the cloud manager sits on the object built here.
      if (const DesktopServices* d = cloud->gameObject().GetComponent<DesktopServices>()) {
        s["events"] = nlohmann::json::array();
        for (const nlohmann::json& e : d->log.recent()) s["events"].push_back(e);
        s["event_log"] = d->log.file().string();
        s["clipboard"] = d->clipboard.text();
      }
      s["cloud_ready"] = CloudServiceManager::IsCloudReady.load();
      s["remote"] = {{"values", cloud->values().document()},
                     {"fetches", cloud->fetchesDone()},
                     {"error", cloud->lastError()},
                     {"notification_time", Contains::time_to_push},
                     {"update_prompt", cloud->promptShown()}};
    }
    if (analytics) s["waiting"] = {{"cloud", analytics->waitingCloud()}, {"social", analytics->waitingSocial()}};
    if (social) {
      s["social"] = {{"initialised", ServiceManager::Is_Init_Share}, {"logged_in", social->IsShareServiceLogin()}};
      // The share count exists only on the local back-end. The cast gives null for another kind,
      // and for a null service, so the key is then absent.
      if (const auto* local = dynamic_cast<const platform::LocalSocial*>(social->social()))
        s["social"]["shares"] = local->shares();
      s["games"] = {{"signed_in", social->is_login_social}, {"submitted_level", social->submittedLevel()}};
      // Same approach as for the shares: scores are listed, in the board's own order, only for the
      // local leaderboard.
      if (const auto* board = dynamic_cast<const platform::LocalGameServices*>(social->games())) {
        nlohmann::json entries = nlohmann::json::array();
        for (const platform::LeaderboardEntry& e : board->entries()) entries.push_back(e.score);
        s["games"]["leaderboard"] = std::move(entries);
      }
    }
    // The section is written even when no manager exists, as an empty object.
    state["services"] = std::move(s);
  }, {"services"});
}

}  // namespace

platform::Clipboard* DesktopClipboard() {
  // The cloud manager serves as the way to the shared object. The pointer belongs to that object's
  // component, so callers should ask again rather than keep it.
  CloudServiceManager* cloud = CloudServiceManager::Instance();
  DesktopServices* desktop = cloud ? cloud->gameObject().GetComponent<DesktopServices>() : nullptr;
  return desktop ? &desktop->clipboard : nullptr;
}

void BuildServices(engine::Scene& scene) {
  AddStateSection();
  // Stands for all the managers, which are created together. The state section above comes first
  // and has its own guard.
  if (ServiceManager::Instance()) return;
  ServicesSetup setup;
  try {
    setup = ReadSetup();
  } catch (const ContentError& e) {
    // Caught before anything is created, so a bad setting leaves no half-built object in the scene
    // while the game quits.
    engine::Log::Error(std::string("content error: ") + e.what());
    engine::Engine::Instance().Quit(1);
    return;
  }
  const engine::LaunchOptions& launch = engine::Engine::Instance().options();

  engine::GameObject& go = scene.CreateObject("ServiceManager");
  go.SetActive(false);  // the content must be set before the managers wake
  // The empty case is kept apart because joining an empty folder with the name would give a
  // relative "events.log" in the working directory.
  const std::filesystem::path log = launch.dataDir.empty() ? std::filesystem::path() : launch.dataDir / "events.log";
  // Must exist before the managers: the back-ends below are constructed from its log and
  // clipboard. Headless runs keep off the system clipboard.
  DesktopServices& desktop = go.AddComponent<DesktopServices>(log, !launch.headless);

  auto& cloud = go.AddComponent<CloudServiceManager>(
      std::make_unique<platform::EventLogCloud>(desktop.log),
      std::make_unique<platform::HttpRemoteSettings>(setup.remote, std::chrono::milliseconds(setup.timeoutMs)));
  cloud._IsPersistent = true;
  cloud.release_page = setup.releasePage;

  auto& services = go.AddComponent<ServiceManager>(
      std::make_unique<platform::LocalSocial>(desktop.log, desktop.clipboard, Profile()),
      std::make_unique<platform::LocalGameServices>(Prefs::Store(), nullptr));
  // Each manager carries its own persistence flag, so a new one added here needs it set as well.
  services._IsPersistent = true;
  services.link_share = GameConfig::URL_DeepLink;

  go.AddComponent<AnalyticsManager>()._IsPersistent = true;
  auto& attribution = go.AddComponent<AttributionManager>(std::make_unique<platform::LocalAttribution>());
  attribution._IsPersistent = true;
  attribution.IsEnableAttribution = setup.attribution;
  attribution.AttributionKey = setup.attributionKey;
  // Wakes the managers. ServiceManager starts the social initialisation in its Awake, so a field
  // set after this line would come too late for it.
  go.SetActive(true);
}

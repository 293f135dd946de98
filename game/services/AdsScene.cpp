/*
 * Puts the ads manager into a scene. BuildAds reads the content file and launch switches through
 * ReadSetup, then creates the object inactive, fills in what the manager needs and activates it
 * last. A separate state dump section looks the manager up through its singleton, so it needs no
 * link to the scene.
 */
#include "game/services/AdsScene.h"
#include "game/content/Content.h"

#include <memory>
#include <string>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdStandIn.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "game/content/ContentFile.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsTestHook.h"
#include "game/services/AdWords.h"

namespace {

void AddStateSection() {
  static int filler = 0;
  // BuildAds runs again for later scenes; the static id keeps the section from being added twice.
  if (filler) return;
  filler = engine::StateDump::AddFiller([](nlohmann::json& state) {
    // Looked up at dump time rather than captured: without a manager the ad fields read false
    // instead of following a dead pointer.
    AdsManager* m = AdsManager::Instance();
    nlohmann::json ads = {{"available", m && m->IsRewardVideoAvailable()},
                          {"showing", m && m->IsShowingAd()},
                          {"banner", m && m->IsBannerShown()},
                          {"interstitial", m && m->IsVideoAvailable()},
                          {"game_paused", engine::Engine::Instance().paused()}};
    if (m) {
      // With another service, or none, the cast gives null and "mode" is left out.
      if (const auto* s = dynamic_cast<const engine::platform::AdStandIn*>(m->service()))
        ads["mode"] = engine::platform::AdAvailabilityName(s->options().availability);
      if (const AdsTestHook* h = m->gameObject().GetComponent<AdsTestHook>())
        ads["test_hook"] = {{"paid", h->paid}, {"failed", h->failed}};
    }
    state["ads"] = std::move(ads);
  });
}

struct AdsSetup {
  std::string androidKey, iosKey;
  engine::platform::AdStandInOptions options;
};

// Throws ContentError naming the file, key or switch at fault.
AdsSetup ReadSetup() {
  AdsSetup setup;
  const ContentFile file(Content::Dir() / "ads.json", "content/ads.json");
  setup.androidKey = file.root().String("Android_App_Key");
  setup.iosKey = file.root().String("iOS_App_Key");
  const engine::LaunchOptions& launch = engine::Engine::Instance().options();
  std::string error;
  // Turned into the exception a bad file raises, so BuildAds handles both in one place.
  if (!engine::platform::ReadAdStandInOptions(launch.extra, launch.seed, setup.options, error)) throw ContentError(error);
  return setup;
}

}  // namespace

void BuildAds(engine::Scene& scene) {
  AddStateSection();
  if (AdsManager::Instance()) return;
  AdsSetup setup;
  try {
    setup = ReadSetup();
  } catch (const ContentError& e) {
    // The scene is built inside the frame loop: stop it cleanly rather than let this escape.
    engine::Log::Error(std::string("content error: ") + e.what());
    engine::Engine::Instance().Quit(1);
    // Nothing has been created yet, so no manager wakes with a half-filled setup.
    return;
  }

  engine::GameObject& go = scene.CreateObject("AdsManager");
  go.SetActive(false);  // the keys and the flag must be set before the manager wakes
  auto& manager = go.AddComponent<AdsManager>(std::make_unique<engine::platform::AdStandIn>(setup.options));
  manager._IsPersistent = true;
  manager.Android_App_Key = setup.androidKey;
  manager.iOS_App_Key = setup.iosKey;
  // On the manager's own object, where the dump section looks for it.
  go.AddComponent<AdsTestHook>();
  go.AddComponent<AdWords>();
  go.SetActive(true);
}

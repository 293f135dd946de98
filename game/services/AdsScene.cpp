#include "game/services/AdsScene.h"

#include <memory>
#include <string>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdStandIn.h"
#include "engine/runtime/Engine.h"
#include "engine/testing/StateDump.h"
#include "game/content/ContentFile.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsTestHook.h"

namespace {

void AddStateSection() {
  static int filler = 0;
  if (filler) return;
  filler = engine::StateDump::AddFiller([](nlohmann::json& state) {
    const AdsManager* m = AdsManager::Instance();
    nlohmann::json ads = {{"available", m && m->IsRewardVideoAvailable()},
                          {"showing", m && m->IsShowingAd()},
                          {"banner", m && m->IsBannerShown()},
                          {"interstitial", m && m->IsVideoAvailable()}};
    if (m) {
      if (const auto* s = dynamic_cast<const engine::platform::AdStandIn*>(m->service()))
        ads["mode"] = engine::platform::AdAvailabilityName(s->options().availability);
      if (const AdsTestHook* h = m->gameObject().GetComponent<AdsTestHook>())
        ads["test_hook"] = {{"paid", h->paid}, {"failed", h->failed}};
    }
    state["ads"] = std::move(ads);
  });
}

}  // namespace

void BuildAds(engine::Scene& scene) {
  AddStateSection();
  if (AdsManager::Instance()) return;

  const ContentFile file(engine::AssetPath::Resolve("content/ads.json"), "ads.json");
  const ContentRow keys = file.root();
  const engine::LaunchOptions& launch = engine::Engine::Instance().options();
  engine::platform::AdStandInOptions options;
  std::string error;
  if (!engine::platform::ReadAdStandInOptions(launch.extra, launch.seed, options, error)) throw ContentError(error);

  engine::GameObject& go = scene.CreateObject("AdsManager");
  go.SetActive(false);  // the keys and the flag must be set before the manager wakes
  auto& manager = go.AddComponent<AdsManager>(std::make_unique<engine::platform::AdStandIn>(options));
  manager._IsPersistent = true;
  manager.Android_App_Key = keys.String("Android_App_Key");
  manager.iOS_App_Key = keys.String("iOS_App_Key");
  go.AddComponent<AdsTestHook>();
  go.SetActive(true);
}

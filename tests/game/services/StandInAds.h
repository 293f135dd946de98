#pragma once
// The real ads manager over the desktop stand-in, in place of the shell fixture's recording one:
// videos that load at once, without the overlay, closed or skipped by the test.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/AdStandIn.h"
#include "game/services/AdsManager.h"
#include "tests/game/app/shell/ShellFixture.h"

namespace testsupport {

inline engine::platform::AdStandIn* UseStandInAds(RecordingAds*& recording, engine::platform::AdAvailability availability) {
  if (recording) recording->gameObject().Destroy();
  recording = nullptr;
  if (AdsManager* old = AdsManager::Instance()) old->gameObject().Destroy();
  engine::SceneManager::Instance().EndOfFrame();
  engine::platform::AdStandInOptions o;
  o.availability = availability;
  o.loadSeconds = 0;
  o.overlay = false;
  auto service = std::make_unique<engine::platform::AdStandIn>(o);
  engine::platform::AdStandIn* stand_in = service.get();
  engine::GameObject& go = engine::GameObject::Create("AdsManager");
  go.SetActive(false);
  go.AddComponent<AdsManager>(std::move(service)).Android_App_Key = "test-key";
  go.SetActive(true);
  return stand_in;
}

}  // namespace testsupport

#pragma once
// Hands the desktop ad stand-in the words of the interface language, at start and again after
// every language change, so its card and banner read like the rest of the game.
#include "engine/core/Component.h"
#include "engine/platform/AdTexts.h"
#include "game/core/EventPayload.h"

class AdWords : public engine::Component {
 public:
  // The stand-in's texts from the loaded language.
  static engine::platform::AdTexts FromLanguage();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Push();
  EventCallback HandleRefreshLanguage;
};

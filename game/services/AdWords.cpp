#include "game/services/AdWords.h"

#include "engine/core/GameObject.h"
#include "engine/platform/AdStandIn.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/services/AdsManager.h"

engine::platform::AdTexts AdWords::FromLanguage() {
  using L = ApplicationLanguage;
  engine::platform::AdTexts t;
  t.title = L::Text_label_ad_title;
  t.sponsor = L::Text_description_ad_sponsor;
  t.bannerTag = L::Text_label_ad_tag;
  t.bannerLine = L::Text_description_ad_banner;
  t.skip = L::Text_label_ad_skip;
  t.close = L::Text_label_ad_close;
  t.videoEndsIn = L::Text_description_ad_video_ends_in;
  t.adEndsIn = L::Text_description_ad_ends_in;
  t.thanks = L::Text_description_ad_thanks;
  t.closeToReturn = L::Text_description_ad_close_to_return;
  t.rewardEarned = L::Text_description_ad_reward_earned;
  t.watchToEnd = L::Text_description_ad_watch_to_end;
  return t;
}

void AdWords::Awake() {
  // The callback captures this component, so OnDestroy has to remove the same handle, or a later
  // language change would call into a destroyed object.
  HandleRefreshLanguage = MakeEventCallback([this](const EventPayload&) { Push(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionEnums::ActionID::RefreshLanguage, HandleRefreshLanguage);
  Push();
}

void AdWords::OnDestroy() {
  ActionManagerExtension::RemoveActionEvent(this, ActionEnums::ActionID::RefreshLanguage, HandleRefreshLanguage);
}

void AdWords::Push() {
  // Before any language is loaded the stand-in keeps its English.
  if (ApplicationLanguage::LoadedLanguage().empty()) return;
  const AdsManager* manager = gameObject().GetComponent<AdsManager>();
  // With another kind of service, or no manager here, the cast leaves null and nothing is pushed.
  auto* standIn = manager ? dynamic_cast<engine::platform::AdStandIn*>(manager->service()) : nullptr;
  if (standIn) standIn->SetTexts(FromLanguage());
}

#include "game/economy/LevelPlayerManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/HudEffects.h"
#include "game/app/hud/HudSpace.h"
#include "game/app/shell/IButtonAnalytics.h"
#include "game/app/shell/LoadingManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/hud/UIGameManager.h"
#include "game/board/DialogTouch.h"
#include "game/content/Content.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

namespace {

using engine::Vec3;
using SoundId = AudioEnums::SoundId;
namespace ui = engine::ui;

constexpr Vec3 kWorldOrigin{0, 0, 0};

void SetLabel(const LevelPlayerManager::TextHandle& label, std::string_view text) {
  if (ui::Text* t = label.Get()) t->SetText(text);
}

void ScaleTo(const LevelPlayerManager::RectHandle& node, float scale) {
  if (ui::RectTransform* r = node.Get()) {
    engine::Tweens::Kill(r->transform());
    r->transform().SetLocalScale({scale, scale, 1});
  }
}

engine::Tween Grow(const LevelPlayerManager::RectHandle& node, float scale, engine::Ease ease) {
  ui::RectTransform* r = node.Get();
  if (!r) return {};
  return engine::DOScale(r->transform(), scale, LevelPlayerManager::kGrowSeconds).SetEase(ease);
}

}  // namespace

void LevelPlayerManager::Awake() {
  if (!SingletonAwake()) return;
  queued_.reserve(16);  // levels come one a merge; the queue never grows in play
}

void LevelPlayerManager::OnDestroy() { SingletonDestroy(); }

void LevelPlayerManager::Start() {
  if (Instance() != this) return;
  // Levels reached in an earlier session whose reward was never claimed (killed or quit before
  // the tap) are offered again, oldest first.
  for (int level = PlayerData::LevelRewardClaimed + 1; level <= PlayerData::Level; ++level) Init(level);
}

// ---- opening ----

void LevelPlayerManager::Init(int level) {
  if (is_animation_level || IsOpen()) {
    Queue(level, false);
    return;
  }
  Start(level);
}

void LevelPlayerManager::Start(int level) {
  is_animation_level = true;
  level_ = level;
  paid_ = false;
  InitReward(level);
  waiting_ = true;
  show_ = engine::StartRoutine(*this, Show());
  if (!show_.IsRunning()) {
    // An inactive manager cannot run its show: the level waits for the next chance.
    is_animation_level = false;
    waiting_ = false;
    Queue(level, true);
  }
}

void LevelPlayerManager::Queue(int level, bool front) {
  if (std::find(queued_.begin(), queued_.end(), level) != queued_.end()) return;
  if (front)
    queued_.insert(queued_.begin(), level);
  else
    queued_.push_back(level);
}

void LevelPlayerManager::StartNextQueued() {
  if (queued_.empty() || is_animation_level || IsOpen()) return;
  const int next = queued_.front();
  queued_.erase(queued_.begin());
  Start(next);
}

void LevelPlayerManager::InitReward(int level) {
  RewardLevelUpProperty = Content::Loaded() ? Content::Get().rewardLevelup.GetReward(level) : RewardLevelup::RewardLevelUpProperty{};
  text_scratch_ = std::to_string(RewardLevelUpProperty.diamond_reward);
  SetLabel(reward_text_diamonds, text_scratch_);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake())
    SetLabel(reward_text_coins, app->AppendFromCashUnit({RewardLevelUpProperty.coins_reward, RewardLevelUpProperty.coins_unit_reward}));
}

bool LevelPlayerManager::Loading() {
  const LoadingManager* loading = LoadingManager::Instance();
  return loading && loading->IsLoading();
}

bool LevelPlayerManager::OtherDialogOpen() const {
  const ApplicationManager* app = ApplicationManager::Instance();
  const IDialog* open = app ? app->CurrentDialog() : nullptr;
  return open && open != this;
}

engine::Routine LevelPlayerManager::Show() {
  // At least one frame: a dialog that closed this one is still taking the slot. A reward owed
  // from an earlier session waits for the loading screen.
  do {
    co_await engine::NextFrame{};
  } while (OtherDialogOpen() || Loading());
  waiting_ = false;
  EnableHud();

  // 1. The board grows in, the buttons wait hidden.
  ScaleTo(transform_board, 0);
  ScaleTo(transform_double_reward, 0);
  ScaleTo(transform_close_reward, 0);
  Grow(transform_board, 1, engine::Ease::OutQuad);
  co_await engine::WaitForSeconds{kBoardPause};

  // 2. The level reached pops up large (the one left behind read as no level-up at all).
  SoundManagerExtension::PlayAudioSound(this, SoundId::PlayerLevelUp);
  SetLabel(text_level, std::to_string(level_));
  ScaleTo(transform_number, 0);
  Grow(transform_number, kNumberPopScale, engine::Ease::OutBack);
  co_await engine::WaitForSeconds{kGrowSeconds};

  // 3. It spins.
  SpinClip* spin = animation_rotation_level.Get();
  if (spin) {
    spin->SetEnabled(true);
    spin->Play();
    co_await engine::WaitForSeconds{spin->length()};
  }

  // 4. It shrinks back, pulled in; the buttons pop in.
  if (spin) {
    spin->Stop();
    spin->SetEnabled(false);
  }
  if (ui::RectTransform* number = transform_number.Get()) {
    number->transform().SetLocalRotation(0);
    const engine::Handle<ui::RectTransform> node(number);
    Grow(transform_number, 1, engine::Ease::InBack).OnComplete([node] {
      GameActionManager* actions = GameActionManager::Instance();
      ui::RectTransform* n = node.Get();
      if (!actions || !n) return;
      actions->InstanceFxTapFlower(HudSpace::ReferenceToWorld(n->GetWorldCenter()), FxLayer::OverDialogs);
    });
  }
  SetLabel(text_level, std::to_string(level_));
  is_animation_level = false;
  Grow(transform_double_reward, 1, engine::Ease::OutBack);
  Grow(transform_close_reward, 1, engine::Ease::OutBack);
}

void LevelPlayerManager::EnableHud() {
  DialogTouch::Open(*this);
  if (ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(true);
  if (FxLoop* r = rays.Get()) r->Play();
  using L = ApplicationLanguage;
  SetLabel(label_level_up, L::Text_label_level_up);
  SetLabel(label_reward, L::Text_description_here_your_reward);
  SetLabel(label_reward_double, StringExtensions::Format(L::Text_description_revenue_from_ads, {"2"}));
  SetLabel(label_claim, L::Text_label_claim);
}

// ---- closing ----

void LevelPlayerManager::DisableHud() {
  if (!IsOpen()) return;
  if (!paid_) {
    // Another dialog pushed this one aside: the level comes back once that one has closed.
    engine::StopRoutine(show_);
    if (SpinClip* spin = animation_rotation_level.Get()) spin->Stop();
    is_animation_level = false;
    Queue(level_, true);
  }
  if (ui::RectTransform* hub = transform_hub.Get()) hub->gameObject().SetActive(false);
  DialogTouch::Close(*this);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake(); app && paid_) app->CheckPlayerLevelRate();
  StartNextQueued();
}

bool LevelPlayerManager::IsOpen() const {
  const ui::RectTransform* hub = transform_hub.Get();
  return hub && hub->gameObject().activeInHierarchy();
}

// ---- buttons ----

void LevelPlayerManager::InteractClose() {
  if (is_animation_level || !IsOpen()) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  OnGetReward(1);
  IButtonAnalytics::Record("get_double_reward_level_up");
}

void LevelPlayerManager::InteractDoubleReward() {
  if (is_animation_level || !IsOpen()) return;
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  if (AdManagerExtension::IsRewardVideoAvailable(this)) {
    const engine::Handle<LevelPlayerManager> self(this);
    AdManagerExtension::ExecuteRewardAds(this, [self] {
      if (LevelPlayerManager* m = self.Get()) m->OnWatchAdsCompleted();
    });
    IButtonAnalytics::Record("watch_ads_double_reward_level_up");
  } else {
    AdManagerExtension::RefreshRewardVideo(this);
    if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNoAdsAvailable();
  }
}

void LevelPlayerManager::OnWatchAdsCompleted() { OnGetReward(2); }

void LevelPlayerManager::OnGetReward(int times) {
  // Once per level reached: a second tap or a video that completes late pays nothing more, nor
  // does a level whose reward an earlier session paid.
  if (paid_ || !IsOpen()) return;
  paid_ = true;
  if (level_ > PlayerData::LevelRewardClaimed) Pay(times);
  DisableHud();
}

void LevelPlayerManager::Pay(int times) {
  const Money coins = Money{static_cast<double>(RewardLevelUpProperty.coins_reward) * times, RewardLevelUpProperty.coins_unit_reward}.Raise();
  const int diamonds = RewardLevelUpProperty.diamond_reward;

  // The reward and its claim are one commit: paid once, also under a kill; the flights that
  // follow only show it.
  Prefs::Batch batch;
  PlayerData::LevelRewardClaimed = level_;
  PlayerData::SaveLevelRewardClaimed();
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  if (actions && hud) {
    actions->InstanceFxDiamonds(kWorldOrigin, hud->GetPositionHubDiamonds(), diamonds, FxLayer::OverDialogs);
    actions->InstanceFxCoins(kWorldOrigin, hud->GetPositionHubCoins(), coins, FxLayer::OverDialogs);
    if (ApplicationManager* app = ApplicationManager::Instance()) {
      text_scratch_ = StringExtensions::Format("+{0}", {app->AppendFromCashUnit(coins)});
      actions->FxDisplayGold(kWorldOrigin, text_scratch_, FxLayer::OverDialogs);
    }
    return;
  }
  // Nothing to fly with: shown at once.
  if (diamonds > 0) PlayerData::Diamonds += diamonds;
  PlayerData::SaveDiamonds();
  Helper::AddValue(PlayerData::Coins, PlayerData::CoinUnit, coins.value, coins.unit);
  PlayerData::SaveCoinsExact();
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUIDiamonds);
  ActionManagerExtension::PostActionEvent(this, ActionEnums::ActionID::RefreshUICoins);
}

/*
 * Runs the bonus balloon from its wait to its payment. A routine waits out the time since the last
 * collection and shows the balloon; the first tap draws what it holds, and the reward is either
 * paid on the spot or offered in a dialog for watching a video. All payments go through
 * OnWatchAdsCompleted, which stamps the time and starts the routine again.
 * is_enabled_bonus_currency ties these together: it is true only while a balloon is up and
 * uncollected, and taps, late videos and a return from pause all test it.
 */
#include "game/rewards/BonusManager.h"

#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/AdManagerExtension.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/BoardLinks.h"
#include "game/board/GameManager.h"
#include "game/content/GameConfig.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/rewards/BonusRules.h"
#include "game/track/EarningManager.h"
#include "game/track/TrackEffects.h"

namespace {

using ActionID = ActionEnums::ActionID;
using BonusId = BonusEnums::BonusId;
constexpr float kShrinkSeconds = 0.2f, kGrowSeconds = 0.2f, kShownScale = 1.2f;

void SetText(const engine::Handle<engine::ui::Text>& label, std::string_view text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

// Without an EarningManager the rate is zero, so the cash rewards have nothing to multiply.
Money ProfitPerSecond() {
  const EarningManager* earning = EarningManager::Instance();
  return earning ? earning->ShownProfit() : Money{0, 0};
}

// A null result tells UpdateReward to hide the currency icon, as for FreeCash and None.
const char* CurrencyPicture(BonusId kind) {
  switch (kind) {
    case BonusId::X5Cash: return "ui/currency-coin";
    case BonusId::FreeDiamonds: return "ui/currency-diamond";
    default: return nullptr;
  }
}

}  // namespace

void BonusManager::Awake() {
  // A duplicate leaves here before it starts a routine or registers a callback; OnDestroy skips
  // the matching clean-up for it.
  if (!SingletonAwake()) return;
  if (engine::GameObject* balloon = transform_bonus_coins.Get()) home_ = balloon->transform().position();
  RefreshAppearBonusCurrency();
  // IsReady follows this event, and PostPositionBonusCoins refuses taps while it is false.
  HandleStateInteractUI = MakeEventCallback([this](const EventPayload& p) { IsReady = PayloadBool(p); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::SetStateInteractUI, HandleStateInteractUI);
  IsReady = true;
}

void BonusManager::OnDestroy() {
  if (!isDuplicate()) {
    // The routine, the endless bob and the callback all work on this object or its balloon, so
    // they are ended before the singleton is released.
    handle_appear_bonus_currency.Stop();
    drift_.Kill();
    ActionManagerExtension::RemoveActionEvent(this, ActionID::SetStateInteractUI, HandleStateInteractUI);
  }
  SingletonDestroy();
}

void BonusManager::OnApplicationPause(bool paused) {
  // The wait is counted again from the saved instant; a balloon already shown stays as it is, so
  // that an offer open on the screen does not change kind under the player.
  if (!paused && !is_enabled_bonus_currency) RefreshAppearBonusCurrency();
}

// Only reads: a stamp lying in the future is corrected by the routine, not here.
int BonusManager::waitLeft() const {
  return BonusRules::WaitLeft(PlayerData::_LastTimeAppearBonusCurrency, GameConfig::MaxTimeWaitingAppearCurrency, Helper::GetUtcTime());
}

void BonusManager::RefreshAppearBonusCurrency() {
  // The old routine must stop first, or two of them would wait side by side and both show and hide
  // the same balloon.
  handle_appear_bonus_currency.Stop();
  handle_appear_bonus_currency = engine::StartRoutine(*this, AppearBonusCurrency());
}

void BonusManager::ShowBalloon(bool shown) {
  engine::GameObject* balloon = transform_bonus_coins.Get();
  if (!balloon) return;
  balloon->SetActive(shown);
  // The bob loops forever, so it is ended on hiding, and also on showing before a new one is made;
  // otherwise two would move the same body.
  drift_.Kill();
  if (!shown) return;
  // A slow bob while it waits for the tap; the child carries it so the tap area stays put.
  if (balloon->transform().childCount() > 0) {
    engine::Transform& body = balloon->transform().GetChild(0);
    // A bob killed midway leaves the body off centre, so it goes back to zero before the next one
    // starts from there.
    body.SetLocalPosition({0, 0, 0});
    drift_ = engine::DOLocalMoveY(body, drift_height, drift_seconds).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// Goes through one balloon's cycle: shrink and hide what is still up, wait, show the next one,
// then open it to taps. It is started afresh for each balloon and whenever the wait must be
// counted again.
engine::Routine BonusManager::AppearBonusCurrency() {
  // The clock may have been set back past the last collection: the wait counts from now then.
  const Helper::UtcTime now = Helper::GetUtcTime();
  if (BonusRules::ReplaceFutureStamp(PlayerData::_LastTimeAppearBonusCurrency, now)) PlayerData::SaveLastTimeAppearBonusCurrency();
  const int wait = BonusRules::WaitLeft(PlayerData::_LastTimeAppearBonusCurrency, GameConfig::MaxTimeWaitingAppearCurrency, now);
  // Cleared before the first co_await, so a balloon that is shrinking away can no longer be
  // collected.
  is_enabled_bonus_currency = false;
  if (engine::GameObject* balloon = transform_bonus_coins.Get(); balloon && balloon->activeSelf()) {
    engine::Tweens::Kill(balloon->transform());
    engine::DOScale(balloon->transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);
    // Waits exactly as long as the shrink takes; hiding the balloon at once would cut the
    // animation off.
    co_await engine::WaitForSeconds{kShrinkSeconds};
  }
  ShowBalloon(false);
  if (wait > 0) co_await engine::WaitForSeconds{static_cast<float>(wait)};
  // Not over the guided tour: it would draw the new player's finger away from the steps. Checked
  // from the next frame on, after the board has started the tour.
  co_await engine::WaitWhile{[] { return BoardTutorialLink::Get().TourRunning(); }};
  ShowBalloon(true);
  if (engine::GameObject* balloon = transform_bonus_coins.Get()) {
    // Finishes any scaling still running before the scale is set to zero, since a live tween would
    // write over it.
    engine::Tweens::Complete(balloon->transform());
    balloon->transform().SetLocalScale({0, 0, 1});
    engine::DOScale(balloon->transform(), kShownScale, kGrowSeconds).SetEase(engine::Ease::OutBack);
  }
  // Set once the balloon is up, without waiting for the growth to end, so a tap during those 0.2
  // seconds already counts.
  is_enabled_bonus_currency = true;
  // The kind is drawn at the first tap: the balloon looks the same whatever it holds, and a run
  // that never taps one draws from the game's one generator exactly as without balloons.
  _BonusCurrencyId = BonusId::None;
}

void BonusManager::RandomBonusCurrency() { _BonusCurrencyId = _CurrencyData.GetRandomBonus(); }

// Fills the dialog's pictures and amount for the kind already drawn. The quantity is a count for
// diamonds but seconds of income for the two cash kinds, which CashFor turns into coins. What is
// worked out here is for show; OnGetCashCurrency computes the payment again.
void BonusManager::UpdateReward() {
  const char* currency = CurrencyPicture(_BonusCurrencyId);
  if (engine::ui::Image* icon = icon_currency_ui.Get()) {
    icon->gameObject().SetActive(currency != nullptr);
    if (currency) icon->SetSprite(engine::Sprites::Get(currency));
  }
  const int q = _CurrencyData.GetQuantity(_BonusCurrencyId);
  ApplicationManager* app = ApplicationManager::InstanceAwake();
  if (_BonusCurrencyId == BonusId::FreeDiamonds) {
    profit = {static_cast<double>(q), 0};
    if (app) SetText(label_value_get, app->AppendFromUnit(q, 0));
  } else if (_BonusCurrencyId == BonusId::FreeCash || _BonusCurrencyId == BonusId::X5Cash) {
    profit = BonusRules::CashFor(ProfitPerSecond(), q);
    if (app) SetText(label_value_get, app->AppendFromCashUnit(profit));
  }
  const std::string picture = _CurrencyData.GetIcon(_BonusCurrencyId);
  if (engine::ui::Image* icon = icon_reward.Get(); icon && !picture.empty()) icon->SetSprite(engine::Sprites::Get(picture));
}

// Returns true when the tap was the balloon's, false when the caller may use it for something
// else. Nothing is taken while this dialog or another is open, while the interface is not ready,
// or when no balloon can be collected.
bool BonusManager::PostPositionBonusCoins(engine::Vec3 position) {
  const ApplicationManager* app = ApplicationManager::Instance();
  if (IsEnable || !IsReady || (app && app->IsDialogEnable) || !is_enabled_bonus_currency) return false;
  const engine::GameObject* balloon = transform_bonus_coins.Get();
  if (!balloon) return false;
  // Kept for later: the tap effects and the coin payout start from this point even after the
  // balloon is hidden.
  position_bonus_coins = balloon->transform().position();
  const float cx = position_bonus_coins.x, cy = position_bonus_coins.y;
  const float w = width_bonus_currency / 2, h = height_bonus_currency / 2;
  // The area is centred on the balloon and its edges do not count. With centre (1, 4), width 2 and
  // height 3, it takes x between 0 and 2 and y between 2.5 and 5.5.
  if (!(cx - w < position.x && position.x < cx + w && cy - h < position.y && position.y < cy + h)) return false;
  EnableBonusCurrency();
  return true;
}

void BonusManager::EnableBonusCurrency() {
  if (!is_enabled_bonus_currency) return;
  // Drawn once per balloon: closing the dialog and tapping again brings the same offer, so a
  // player cannot redraw for a better one.
  if (_BonusCurrencyId == BonusId::None) {
    RandomBonusCurrency();
    UpdateReward();
  }
  // FreeCash needs no video, so it is paid at once and the dialog stays closed.
  if (_BonusCurrencyId == BonusId::FreeCash) {
    OnWatchAdsCompleted(BonusId::FreeCash, _CurrencyData.GetQuantity(BonusId::FreeCash));
    const engine::Vec3 at{position_bonus_coins.x, position_bonus_coins.y - 1, position_bonus_coins.z};
    if (GameActionManager* actions = GameActionManager::Instance()) {
      actions->InstanceFxTapCoins(at);
      actions->InstanceFxTapFlower(at);
    }
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::BalloonClick);
    AnalyticsManagerExtension::RecordTouchButton("free_bonus_cash_reward");
    return;
  }
  EnableHud();
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
}

void BonusManager::RefreshLanguage() {
  SetText(description_watch_ads, ApplicationLanguage::Text_description_watch_to_get_free);
  SetText(label_bonus_reward, ApplicationLanguage::Text_label_bonus_reward);
  SetText(text_watch_ads, ApplicationLanguage::Text_label_watch_now);
}

void BonusManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  RefreshLanguage();
  UpdateReward();  // the rate may have risen since the balloon came
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
  // From here DisableHud has something to undo, and PostPositionBonusCoins takes no further taps
  // on the balloon.
  IsEnable = true;
  if (engine::ui::RectTransform* hub = transform_hub_reward.Get()) hub->gameObject().SetActive(true);
}

void BonusManager::DisableHud() {
  // OnWatchAdsCompleted calls this for FreeCash too, where no dialog was opened; returning here
  // keeps it from enabling touch or releasing a dialog it never took.
  if (!IsEnable) return;
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
  IsEnable = false;
  if (engine::ui::RectTransform* hub = transform_hub_reward.Get()) hub->gameObject().SetActive(false);
}

void BonusManager::InteractClose() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

void BonusManager::InteractWatchAdsForReward() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  // The kind is read when the video closes: it is the balloon's own, which nothing else changes
  // while the dialog is open.
  if (!on_video_completed_) {
    // Built once and kept. The callback captures nothing and looks the manager up when the video
    // ends, so a manager destroyed in the meantime is simply not found.
    on_video_completed_ = [] {
      BonusManager* m = BonusManager::Instance();
      if (!m) return;
      const BonusId kind = m->_BonusCurrencyId;
      // Tested here as well as in OnWatchAdsCompleted, so a video for a balloon already collected
      // is not recorded as a reward either.
      if (!m->is_enabled_bonus_currency) return;
      m->OnWatchAdsCompleted(kind, m->_CurrencyData.GetQuantity(kind));
      if (kind == BonusId::FreeDiamonds) AnalyticsManagerExtension::RecordTouchButton("watch_ads_for_bonus_diamonds");
      if (kind == BonusId::X5Cash) AnalyticsManagerExtension::RecordTouchButton("watch_ads_for_bonus_cash");
    };
    on_interstitial_completed_ = [] {
      if (BonusManager* m = BonusManager::Instance()) m->OnWatchAdsCompleted(m->_BonusCurrencyId, m->_CurrencyData.GetQuantity(m->_BonusCurrencyId));
    };
  }
  // A rewarded video is preferred and an ordinary one is the fallback; both pay the same quantity.
  // With neither ready, a new load is asked for and the player is told, while the balloon and its
  // offer stay.
  if (AdManagerExtension::IsRewardVideoAvailable(this)) {
    AdManagerExtension::ExecuteRewardAds(this, on_video_completed_);
  } else if (AdManagerExtension::IsVideoAvailable(this)) {
    AdManagerExtension::ExecuteVideoAds(this, on_interstitial_completed_);
  } else {
    AdManagerExtension::RefreshVideo(this);
    if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->AlertNoAdsAvailable();
  }
}

void BonusManager::OnWatchAdsCompleted(BonusId kind, int quantity) {
  // One balloon, one payment: a second tap, a late video or a tap under an open dialog finds it
  // already collected.
  if (!is_enabled_bonus_currency) return;
  // Cleared before the payout, so anything that comes back here during it finds the balloon
  // already taken.
  is_enabled_bonus_currency = false;
  {
    // The payout and the stamp that ends this balloon in one write: a kill cannot pay it twice.
    Prefs::Batch batch;
    if (kind == BonusId::FreeDiamonds) OnGetDiamondCurrency(quantity);
    if (kind == BonusId::FreeCash || kind == BonusId::X5Cash) OnGetCashCurrency(quantity);
    PlayerData::_LastTimeAppearBonusCurrency = Helper::GetUtcTimeString();
    PlayerData::SaveLastTimeAppearBonusCurrency();
  }
  // Must follow the new stamp, because the routine reads it at its start; begun earlier, it would
  // count from the previous collection.
  RefreshAppearBonusCurrency();
  DisableHud();
  MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::GetBonus);
}

void BonusManager::OnGetCashCurrency(int seconds) {
  if (!EarningManager::Instance()) return;
  // Uses the rate at the moment of payment, so if income rose while the video played, the player
  // gets the higher sum and not the one the dialog showed.
  const Money amount = BonusRules::CashFor(ProfitPerSecond(), seconds);
  // With effects present the whole amount is handed to them; it is credited and saved here only
  // without them, so the two paths must stay exclusive.
  if (TrackEffects* fx = TrackEffects::Instance()) {
    fx->FxEarnCoin(amount, position_bonus_coins);
  } else {
    CreditCoins(amount);
    PlayerData::SaveCoinsExact();
  }
}

void BonusManager::OnGetDiamondCurrency(int quantity) {
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  // The flying diamonds need both the effect and the HUD position they head for. If either is
  // missing, the diamonds are added and saved directly, and the event is posted so that the shown
  // count follows.
  if (actions && hud) {
    actions->InstanceFxDiamonds({0, 0, 0}, hud->GetPositionHubDiamonds(), quantity);
    return;
  }
  PlayerData::Diamonds += quantity;
  PlayerData::SaveDiamonds();
  ActionManagerExtension::PostActionEvent(this, ActionID::RefreshUIDiamonds);
}

/*
 * Keeps the daily-quest panel in step with MissionManager, which holds the real counts; the rows
 * here are copies for show. InitDailyMission picks the live rows, puts the complete ones first and
 * hands each to FillRow, which ends in RefreshStatus. Start registers for three events: a layout
 * or language refresh rebuilds the rows, while a change of count touches its own row and rebuilds
 * them only when that row becomes complete. Opening and closing are paired, since each claims or
 * releases both the dialog slot and the board's touch.
 */
#include "game/missions/UIMissionManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/missions/MissionManager.h"

namespace {
using ActionID = ActionEnums::ActionID;
using SoundId = AudioEnums::SoundId;

// Acts only on a real change of state, so rebuilding the rows does not switch objects on or off
// again needlessly; null is ignored.
void SetShown(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

// The hub's own active flag is the only record of being open, so a missing hub counts as closed.
bool UIMissionManager::IsOpen() const {
  const engine::ui::RectTransform* hub = _TransformHub.Get();
  return hub && hub->gameObject().activeSelf();
}

// Expects a row that InitDailyMission found live: the mission record is read without a null check
// once the row's transform is known to exist.
void UIMissionManager::FillRow(MissionItems& row, std::size_t place) {
  const MissionManager* missions = MissionManager::Instance();
  const MissionManager::Mission* m = missions ? missions->GetMissionData(row._MissionId) : nullptr;
  engine::ui::RectTransform* rt = row.row.Get();
  if (!rt) return;
  // The offset is negated, so with a positive step a later place lies lower. With first_centre_y
  // 100 and step_y 50, place 2 lands at y = -200.
  rt->SetAnchoredPosition({row_centre_x, -(first_centre_y + step_y * static_cast<float>(place))});
  if (engine::ui::Text* t = row._DescriptionMission.Get()) t->SetText(MissionManager::GetDescription(row._MissionId, m->MissionProperty));
  row._QuantityTarget = m->MissionProperty.QuantityTarget;
  row._Quantity = m->Quantity;
  const auto& rewards = m->MissionProperty._MissionReward;
  ApplicationManager* app = ApplicationManager::Instance();
  // Runs over the authored slots, not the rewards: with three slots and one reward, slots 1 and 2
  // are hidden, and a reward beyond the last slot is not drawn.
  for (std::size_t i = 0; i < row.reward_icons.size(); ++i) {
    const bool shown = i < rewards.size();
    if (engine::ui::Image* icon = row.reward_icons[i].Get()) {
      SetShown(&icon->gameObject(), shown);
      if (shown && app) icon->SetSprite(app->GetIconReward(rewards[i].RewardId));
    }
    if (engine::ui::Text* value = row.reward_values[i].Get()) {
      SetShown(&value->gameObject(), shown);
      if (shown && app) value->SetText(app->AppendFromUnit(rewards[i].Value, 0));
    }
  }
  RefreshStatus(row);
}

// Works only from the row's copied counts, so the caller must set _Quantity and _QuantityTarget
// first. With 3 of 5 the bar gets 0.6 and the text reads 3/5. A target of zero gives an empty bar
// and is not complete, which also avoids dividing by zero.
void UIMissionManager::RefreshStatus(MissionItems& row) {
  if (engine::ui::Image* fill = row._ProcessMission.Get())
    fill->SetFillAmount(row._QuantityTarget > 0 ? static_cast<float>(row._Quantity) / static_cast<float>(row._QuantityTarget) : 0.0f);
  if (engine::ui::Text* v = row._ValueMission.Get()) v->SetText(std::to_string(row._Quantity) + "/" + std::to_string(row._QuantityTarget));
  const bool complete = row._QuantityTarget > 0 && row._Quantity >= row._QuantityTarget;
  if (engine::ui::Image* plate = row.claim_plate.Get())
    plate->SetSprite(engine::Sprites::Get(complete ? claim_ready_picture : claim_waiting_picture));
  // The update handler in Start compares this flag before and after a count to notice the moment
  // of completion.
  row.IsCompletedMission = complete;
}

void UIMissionManager::InitDailyMission() {
  const MissionManager* missions = MissionManager::Instance();
  _QuantityDailyQuest = 0;
  std::vector<MissionItems*> shown;
  for (MissionItems& row : _DailyMissionItems) {
    const MissionManager::Mission* m = missions ? missions->GetMissionData(row._MissionId) : nullptr;
    // A mission with no record or a negative level is not live, and its row is hidden.
    const bool live = m && m->MissionProperty.Level >= 0;
    if (engine::ui::RectTransform* rt = row.row.Get()) SetShown(&rt->gameObject(), live);
    if (live) shown.push_back(&row);
  }
  // Complete rows first, each group in table order.
  std::stable_partition(shown.begin(), shown.end(), [missions](const MissionItems* r) {
    // The partition goes by the mission's IsMax and moves pointers only, so _DailyMissionItems
    // keeps its authored order. If rows B and D of A, B, C, D are complete, they are shown as B,
    // D, A, C.
    return missions->GetMissionData(r->_MissionId)->IsMax;
  });
  for (std::size_t i = 0; i < shown.size(); ++i) FillRow(*shown[i], i);
  _QuantityDailyQuest = static_cast<int>(shown.size());
  if (engine::ui::Text* out = _OutOfDailyQuest.Get()) SetShown(&out->gameObject(), shown.empty());
}

void UIMissionManager::RefreshLanguage() {
  if (engine::ui::Text* t = label_daily_quest.Get()) t->SetText(ApplicationLanguage::Text_label_daily_quest);
  if (engine::ui::Text* t = _OutOfDailyQuest.Get()) t->SetText(ApplicationLanguage::Text_daily_quest_will_back);
  for (MissionItems& row : _DailyMissionItems)
    if (engine::ui::Text* t = row.claim_label.Get()) t->SetText(ApplicationLanguage::Text_label_claim);
  // The descriptions and reward amounts are texts too, so the rows are filled again after the
  // labels.
  InitDailyMission();
}

void UIMissionManager::EnableHud() {
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(true);
  if (GameManager* board = GameManager::InstanceAwake()) board->DisableTouch();
  RefreshLanguage();
  // Starts at a full second so that the next Update writes the reset time at once, not a second
  // after opening.
  countdown_timer_ = 1.0f;
}

void UIMissionManager::DisableHud() {
  // Without this test, closing a closed panel would give touch back to the board while another
  // dialog may hold it.
  if (!IsOpen()) return;
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(false);
  if (GameManager* board = GameManager::InstanceAwake()) board->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
}

void UIMissionManager::Close() {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  DisableHud();
}

void UIMissionManager::OnTouchReceiveReward(MissionId id) {
  SoundManagerExtension::PlayAudioSound(this, SoundId::TapOnButton);
  MissionManager* missions = MissionManager::Instance();
  const MissionManager::Mission* m = missions ? missions->GetMissionData(id) : nullptr;
  // The mission's own IsMax decides, not the row's IsCompletedMission, so a row that lags behind
  // cannot pay out.
  if (!m || !m->IsMax) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->AlertCompletedMission();
    return;
  }
  SoundManagerExtension::PlayAudioSound(this, SoundId::ClaimReward);
  missions->OnGetReward(id);  // posts the layout refresh that rebuilds the rows
}

void UIMissionManager::Start() {
  HandleRefreshLayoutMission = MakeEventCallback([this](const EventPayload&) { InitDailyMission(); });
  HandleUpdateMissionValue = MakeEventCallback([this](const EventPayload& p) {
    const auto id = static_cast<MissionId>(PayloadInt(p));
    const MissionManager* missions = MissionManager::Instance();
    for (MissionItems& row : _DailyMissionItems) {
      if (row._MissionId != id || !missions) continue;
      // The old flag is read before RefreshStatus overwrites it, so the notice comes on the change
      // alone: with a target of 5, going from 4 to 5 shows it and going from 5 to 6 does not.
      const bool was = row.IsCompletedMission;
      row._Quantity = missions->GetQuantity(id);
      row._QuantityTarget = missions->GetQuantityTarget(id);
      RefreshStatus(row);
      if (!was && row.IsCompletedMission) {
        if (MessageManager* messages = MessageManager::Instance()) {
          const engine::ui::Image* icon = row._MissionIcon.Get();
          messages->ShowNotice(ApplicationLanguage::Text_completed_mission, icon ? icon->sprite : nullptr);
        }
        InitDailyMission();  // the complete row goes to the top
      }
    }
  });
  HandleRefreshLanguage = MakeEventCallback([this](const EventPayload&) { RefreshLanguage(); });
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshLayoutMission, HandleRefreshLayoutMission);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::UpdateMissionValue, HandleUpdateMissionValue);
  ActionManagerExtension::RegisterActionEvent(this, ActionID::RefreshLanguage, HandleRefreshLanguage);
  RefreshLanguage();
}

void UIMissionManager::Update() {
  if (!IsOpen()) return;
  // Counts unscaled time, so the clock's once-a-second refresh does not follow the game's speed.
  countdown_timer_ += engine::Time::unscaledDeltaTime();
  if (countdown_timer_ < 1.0f) return;
  countdown_timer_ = 0;
  if (engine::ui::Text* t = _TextTimeDailyReset.Get())
    if (const MissionManager* missions = MissionManager::Instance()) t->SetText(missions->GetTimeDailyQuest());
}

// The callbacks capture this object, so they are removed before it goes. DisableHud then frees the
// board's touch and the dialog slot if the panel was still open.
void UIMissionManager::OnDestroy() {
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshLayoutMission, HandleRefreshLayoutMission);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::UpdateMissionValue, HandleUpdateMissionValue);
  ActionManagerExtension::RemoveActionEvent(this, ActionID::RefreshLanguage, HandleRefreshLanguage);
  DisableHud();
  Singleton::OnDestroy();
}

/*
 * Keeps the list of live missions in step with the save, counts game events into it and pays
 * completed levels. Awake subscribes to the mission bus and builds the list with RefreshSave; from
 * then on an event reaches SetQuantity, which saves the new count and tells the UI. OnGetReward
 * pays a full mission and moves it to its next level. Update looks for a new day and, when one
 * resets the quests, rebuilds the list. The save holds level and count per kind, while targets and
 * rewards come from the tables, which must be set before Awake.
 */
#include "game/missions/MissionManager.h"

#include "engine/core/Time.h"
#include "game/app/hud/GameActionManager.h"
#include "game/app/hud/UIGameManager.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/AnalyticsManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"
#include "game/missions/MissionDay.h"
#include "game/rewards/MoreCashManager.h"
#include "game/rewards/SpeedUpManager.h"
#include "game/track/TrackEffects.h"

namespace {
using ActionID = ActionEnums::ActionID;
using RewardId = RewardEnums::RewardId;
constexpr engine::Vec3 kWorldOrigin{0, 0, 0};
// Also the value OnApplicationPause loads into the timer to make the next check due at once.
constexpr float kDayCheckSeconds = 1.0f;

void PostAction(ActionID id, const EventPayload& payload = {}) {
  ActionManagerExtension::PostActionEvent(nullptr, id, payload);
}
}  // namespace

// utcOffset is empty unless someone sets it; then the device's own offset at that time is used.
long MissionManager::Offset(Helper::UtcTime t) const { return utcOffset ? utcOffset(t) : MissionDay::LocalOffset(t); }

// The pointer leads into the tables, so it holds only while they are not changed.
const MissionData* MissionManager::Record(MissionId id) const {
  for (const MissionData& d : tables.DailyQuest)
    if (d.GetId() == id) return &d;
  for (const MissionData& d : tables.Standing)
    if (d.GetId() == id) return &d;
  return nullptr;
}

// A kind that neither table lists counts as finished.
bool MissionManager::IsMaxMission(MissionId id, int level) const {
  const MissionData* record = Record(id);
  return !record || record->IsMaxLevel(level);
}

// The result tells of a reset, not of a write: when the stored day is too far ahead, the stamp is
// replaced but false comes back and the counts stay.
bool MissionManager::CheckDay() {
  const Helper::UtcTime t = now();
  const long long today = MissionDay::DayNumber(t, Offset(t));
  const MissionDay::Check check = MissionDay::CheckDay(PlayerData::_LastTimeDailyQuest, today);
  if (!check.restamp) return false;
  // The new day and the quests' fresh start are one write.
  Prefs::Batch batch;
  PlayerData::_LastTimeDailyQuest = MissionDay::DayStamp(today);
  PlayerData::SaveTimeDailyQuest();
  if (check.reset)
    for (const MissionData& d : tables.DailyQuest) {
      // Level and count go back together; a count left over from a higher level would otherwise be
      // measured against level 0's target. Standing missions are not touched.
      PlayerData::SaveMissionLevel(d.GetId(), 0);
      PlayerData::SaveMissionValue(d.GetId(), 0);
    }
  return check.reset;
}

void MissionManager::RefreshSave() {
  // Runs before the saved levels are read below, so a quest reset today enters the list at level 0
  // with nothing counted.
  CheckDay();
  _Missions.clear();
  auto add = [this](const MissionData& d, bool daily) {
    const int level = std::max(0, PlayerData::GetMissionLevel(d.GetId()));
    if (d.IsMaxLevel(level)) return;  // its chain is done
    Mission m;
    m.MissionId = d.GetId();
    m.MissionProperty = d.GetMissionProperty(level);
    // The target may be lower than the saved count if the tables changed: 50 saved against a
    // target of 30 becomes 30, and the mission is ready to collect.
    m.Quantity = std::clamp(PlayerData::GetMissionValue(d.GetId()), 0, m.MissionProperty.QuantityTarget);
    m.IsMax = m.MissionProperty.Level >= 0 && m.Quantity >= m.MissionProperty.QuantityTarget;
    m.daily = daily;
    _Missions.push_back(std::move(m));
  };
  for (const MissionData& d : tables.DailyQuest) add(d, true);
  for (const MissionData& d : tables.Standing) add(d, false);
}

const MissionManager::Mission* MissionManager::GetMissionData(MissionId id) const {
  for (const Mission& m : _Missions)
    if (m.MissionId == id) return &m;
  return nullptr;
}

int MissionManager::GetQuantity(MissionId id) const {
  const Mission* m = GetMissionData(id);
  return m ? m->Quantity : 0;
}

int MissionManager::GetQuantityTarget(MissionId id) const {
  const Mission* m = GetMissionData(id);
  return m ? m->MissionProperty.QuantityTarget : 0;
}

bool MissionManager::IsHaveMissionCompleted() const {
  for (const Mission& m : _Missions)
    if (m.MissionId != MissionId::None && m.MissionProperty.Level >= 0 && m.IsMax) return true;
  return false;
}

// Saves before it posts, so a listener that reads the save sees the new count. The count stops at
// the target: 9 of 10 plus 3 gives 10, sets IsMax and posts the completion event as well. Later
// calls then return early until the reward is collected.
void MissionManager::SetQuantity(MissionId id, int n) {
  for (Mission& m : _Missions) {
    if (m.MissionId != id) continue;
    if (m.IsMax || m.MissionProperty.Level < 0 || n <= 0) return;
    m.Quantity = std::min(m.Quantity + n, m.MissionProperty.QuantityTarget);
    m.IsMax = m.Quantity >= m.MissionProperty.QuantityTarget;
    PlayerData::SaveMissionValue(id, m.Quantity);
    PostAction(ActionID::UpdateMissionValue, static_cast<int>(id));
    if (m.IsMax) PostAction(ActionID::RefreshUICompleteMission);
    return;
  }
}

// Diamonds and cash go through the flying effects when both the action manager and the HUD exist,
// as the effect needs a HUD position to fly to. Otherwise the amount is credited directly, so a
// reward is not lost for want of a screen.
void MissionManager::Pay(const MissionData::MissionReward& reward) {
  GameActionManager* actions = GameActionManager::Instance();
  const UIGameManager* hud = UIGameManager::Instance();
  switch (reward.RewardId) {
    case RewardId::X5RewardCoins:
      if (actions) actions->SetMultiRewardCoins(reward.Value);
      if (MoreCashManager* moreCash = MoreCashManager::Instance()) moreCash->RefreshMultiRewardCoins();
      break;
    case RewardId::Diamonds:
      if (actions && hud) {
        actions->InstanceFxDiamonds(kWorldOrigin, hud->GetPositionHubDiamonds(), reward.Value, FxLayer::OverDialogs);
      } else {
        PlayerData::Diamonds += reward.Value;
        PlayerData::SaveDiamonds();
        PostAction(ActionID::RefreshUIDiamonds);
      }
      break;
    case RewardId::SpeedUp:
      if (SpeedUpManager* speedUp = SpeedUpManager::Instance()) speedUp->AddSpeedUP(reward.Value);
      break;
    case RewardId::Box:
      // Value is a number of boxes here: 3 asks the board for three random rewards.
      if (GameManager* board = GameManager::Instance())
        for (int i = 0; i < reward.Value; ++i) board->SetRandomReward();
      break;
    case RewardId::Cash:
      if (actions && hud) {
        actions->InstanceFxCoins(kWorldOrigin, hud->GetPositionHubCoins(), Money{static_cast<double>(reward.Value), reward.Unit}, FxLayer::OverDialogs);
      } else {
        CreditCoins(Money{static_cast<double>(reward.Value), reward.Unit});
      }
      break;
  }
}

bool MissionManager::OnGetReward(MissionId id) {
  auto it = std::find_if(_Missions.begin(), _Missions.end(), [id](const Mission& m) { return m.MissionId == id; });
  if (it == _Missions.end() || !it->IsMax || it->MissionProperty.Level < 0) return false;
  const MissionData* record = Record(id);
  // Copied out because the entry is erased or overwritten below, while the analytics call at the
  // end still needs the level that was collected.
  const int level = it->MissionProperty.Level;
  {
    // What the level pays and the level after it: one commit, so a kill pays it once or not at all.
    Prefs::Batch batch;
    // Must come before the entry moves on: the rewards are read from the property that the next
    // level replaces.
    for (const MissionData::MissionReward& r : it->MissionProperty._MissionReward) Pay(r);
    const int next = level + 1;
    PlayerData::SaveMissionLevel(id, next);
    PlayerData::SaveMissionValue(id, 0);
    // After the last level of a chain 0 to 4, next is 5: it is saved all the same, so RefreshSave
    // leaves the finished mission out after a restart.
    if (!record || record->IsMaxLevel(next)) {
      _Missions.erase(it);
    } else {
      it->MissionProperty = record->GetMissionProperty(next);
      it->Quantity = 0;
      it->IsMax = false;
    }
  }
  // Posted after the batch's scope has ended, when the list already shows the next level or no
  // longer holds the mission.
  PostAction(ActionID::RefreshLayoutMission, static_cast<int>(id));
  PostAction(ActionID::RefreshUICompleteMission);
  AnalyticsManagerExtension::RecordCompletedMission(id, level);
  return true;
}

std::string MissionManager::GetDescription(MissionId id, const MissionData::MissionProperty& entry) {
  const std::string* text = nullptr;
  switch (id) {
    case MissionId::Merge: text = &ApplicationLanguage::Text_description_mission_merge; break;
    case MissionId::GetBonus: text = &ApplicationLanguage::Text_description_mission_get_bonus; break;
    case MissionId::UpgradeItem: text = &ApplicationLanguage::Text_description_mission_upgrade_item; break;
    case MissionId::BuyItem: text = &ApplicationLanguage::Text_description_mission_buy_item; break;
    case MissionId::TapOnItem: text = &ApplicationLanguage::Text_description_mission_tap_item; break;
    case MissionId::TapOnBox: text = &ApplicationLanguage::Text_description_mission_tap_box; break;
    default: return {};
  }
  return StringExtensions::Format(*text, {std::to_string(entry.QuantityTarget)});
}

double MissionManager::SecondsToReset() const {
  const Helper::UtcTime t = now();
  return MissionDay::SecondsToNextDay(t, Offset(t));
}

std::string MissionManager::GetTimeDailyQuest() const { return Helper::ConvertToTime(SecondsToReset()); }

void MissionManager::Awake() {
  Singleton::Awake();
  // A second instance stops here and takes no subscriptions, which would count events twice.
  if (Instance() != this) return;
  for (MissionId id : {MissionId::Merge, MissionId::GetBonus, MissionId::UpgradeItem, MissionId::BuyItem, MissionId::TapOnItem,
                       MissionId::TapOnBox}) {
    // One event counts as one, whatever its payload carries. The callback is kept in handlers_
    // because OnDestroy needs the same one to unsubscribe.
    EventCallback h = MakeEventCallback([this, id](const EventPayload&) { SetQuantity(id, 1); });
    MissionManagerExtension::RegisterMissionEvent(this, id, h);
    handlers_.emplace_back(id, std::move(h));
  }
  RefreshSave();
  PostAction(ActionID::RefreshUICompleteMission);
}

void MissionManager::Update() {
  // Midnight while the game runs: the quests start again without a restart.
  check_timer_ += engine::Time::unscaledDeltaTime();
  if (check_timer_ < kDayCheckSeconds) return;
  check_timer_ = 0;
  if (CheckDay()) {
    RefreshSave();
    PostAction(ActionID::RefreshLayoutMission);
    PostAction(ActionID::RefreshUICompleteMission);
  }
}

void MissionManager::OnApplicationPause(bool paused) {
  if (!paused) check_timer_ = kDayCheckSeconds;  // look at the day on the next frame
}

void MissionManager::OnDestroy() {
  // The callbacks capture this, so they have to leave the bus before the manager is gone.
  for (const auto& [id, h] : handlers_) MissionManagerExtension::RemoveMissionEvent(this, id, h);
  handlers_.clear();
  Singleton::OnDestroy();
}

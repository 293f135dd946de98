#pragma once
// The live missions: one per kind of the two authored tables, each at its saved level with its
// saved count. Counted from the mission bus; collected from the daily-quest panel, which pays the
// level's rewards and moves the mission on in one write. The daily quests go back to level 0 on
// the first look at a new local day: at start, once a second while the game runs, and on the way
// back from the background.
#include <functional>
#include <string>
#include <vector>

#include "game/core/EventPayload.h"
#include "game/core/Helper.h"
#include "game/core/Singleton.h"
#include "game/missions/MissionData.h"

class MissionManager : public Singleton<MissionManager> {
 public:
  using MissionId = MissionEnums::MissionId;
  struct Mission {
    ::MissionData::MissionProperty MissionProperty;
    MissionEnums::MissionId MissionId = MissionEnums::MissionId::None;
    int Quantity = 0;
    bool IsMax = false;  // the count reached the target: waiting to be collected
    bool daily = false;
  };

  // Authored (set by the builder before the manager wakes).
  MissionTables tables;
  // The device clock and its local offset; tests replace them.
  std::function<Helper::UtcTime()> now = [] { return Helper::GetUtcTime(); };
  std::function<long(Helper::UtcTime)> utcOffset;

  // Daily reset when due, then the live list from the save.
  void RefreshSave();
  // +n on the live mission of that kind, saved; nothing once it is complete.
  void SetQuantity(MissionId id, int n);
  // Pays the complete mission of that kind and moves it to its next level (or ends its chain),
  // all in one write. False, paying nothing, when it is not complete.
  bool OnGetReward(MissionId id);

  const std::vector<Mission>& missions() const { return _Missions; }
  const Mission* GetMissionData(MissionId id) const;
  int GetQuantity(MissionId id) const;
  int GetQuantityTarget(MissionId id) const;
  bool IsHaveMissionCompleted() const;
  bool IsMaxMission(MissionId id, int level) const;
  static std::string GetDescription(MissionId id, const MissionData::MissionProperty& entry);
  // Seconds left until the daily quests start again, and as "HH:MM:SS".
  double SecondsToReset() const;
  std::string GetTimeDailyQuest() const;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  const MissionData* Record(MissionId id) const;
  long Offset(Helper::UtcTime t) const;
  // Resets the daily quests when a new day began; true when it did.
  bool CheckDay();
  void Pay(const MissionData::MissionReward& reward);

  std::vector<Mission> _Missions;
  std::vector<std::pair<MissionId, EventCallback>> handlers_;
  float check_timer_ = 0;
};

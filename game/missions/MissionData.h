#pragma once
// The authored mission tables (assets/content/missions.json): for each mission its kind and its
// chain of levels, each with the count that completes it and what collecting it pays.
#include <filesystem>
#include <vector>

#include "game/content/RewardEnums.h"
#include "game/core/MissionEnums.h"

struct MissionData {
  using MissionId = MissionEnums::MissionId;

  struct MissionReward {
    RewardEnums::RewardId RewardId = RewardEnums::RewardId::Diamonds;
    int Value = 0;
    int Unit = 0;  // unit index of a Cash amount
  };
  struct MissionProperty {
    int Level = -1;  // -1: the empty entry (no such level)
    int PlayerLevelUnlock = 0;
    int QuantityTarget = 0;
    int LevelTarget = 0;
    std::vector<MissionReward> _MissionReward;
  };

  MissionId _MissionId = MissionId::None;
  std::vector<MissionProperty> _MissionProperties;

  MissionId GetId() const { return _MissionId; }
  // The entry whose Level equals `level`; the empty entry when there is none.
  const MissionProperty& GetMissionProperty(int level) const;
  // True past the last level (collecting the last level leaves the chain done).
  bool IsMaxLevel(int level) const;
};

struct MissionTables {
  std::vector<MissionData> DailyQuest;   // back to level 0 each new day
  std::vector<MissionData> Standing;  // the standing missions: never reset
};

// The mission kinds something counts; a table naming another kind would never progress.
bool IsCountedMission(MissionEnums::MissionId id);

// Reads and checks content/missions.json; throws ContentError naming the file, row and field.
MissionTables LoadMissionTables(const std::filesystem::path& contentDir, int unitCount);

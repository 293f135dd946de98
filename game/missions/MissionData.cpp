/*
 * Reads the two mission lists from JSON into MissionTables and looks levels up in them.
 * LoadMissionTables opens the file and runs ReadTable once per list, which checks the rows, their
 * levels and, through ReadReward, what they pay. The lookups lean on those checks: levels stored
 * as 0, 1, 2 in order let IsMaxLevel judge a chain by its last entry alone. Both lists share one
 * set of kinds, so a kind may appear just once across them.
 */
#include "game/missions/MissionData.h"

#include <set>
#include <string>

#include "game/content/ContentFile.h"

namespace {

using MissionId = MissionEnums::MissionId;

constexpr int kMaxTarget = 100000;
constexpr int kMaxRewardValue = 1000000;

// Static, because GetMissionProperty hands out a reference that must outlive the call; its Level
// of -1 marks it as no level.
const MissionData::MissionProperty& EmptyEntry() {
  static const MissionData::MissionProperty empty{};
  return empty;
}

MissionData::MissionReward ReadReward(const ContentRow& r, int unitCount) {
  MissionData::MissionReward reward;
  // The chosen name is cast straight to the enum, so this list must keep the enum's order.
  reward.RewardId = static_cast<RewardEnums::RewardId>(r.Choice("reward", {"X5RewardCoins", "Diamonds", "SpeedUp", "Box", "Cash"}));
  reward.Value = r.Int("Value", 1, kMaxRewardValue);
  // With 5 units the index runs from 0 to 4; with none, only 0 passes.
  reward.Unit = r.Int("Unit", 0, unitCount > 0 ? unitCount - 1 : 0);
  if (reward.Unit != 0 && reward.RewardId != RewardEnums::RewardId::Cash) r.Fail("Unit", "only a Cash reward has a unit");
  return reward;
}

std::vector<MissionData> ReadTable(const ContentRow& root, const char* field, int unitCount, std::set<MissionId>& seen) {
  std::vector<MissionData> table;
  const std::size_t n = root.Count(field);
  if (n == 0) root.Fail(field, "must list at least one mission");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow row = root.Element(field, i);
    MissionData data;
    std::initializer_list<std::string_view> keys = {MissionEnums::MissionKey[0], MissionEnums::MissionKey[1], MissionEnums::MissionKey[2],
                                                    MissionEnums::MissionKey[3], MissionEnums::MissionKey[4], MissionEnums::MissionKey[5],
                                                    MissionEnums::MissionKey[6], MissionEnums::MissionKey[7], MissionEnums::MissionKey[8],
                                                    MissionEnums::MissionKey[9], MissionEnums::MissionKey[10]};
    data._MissionId = static_cast<MissionId>(row.Choice("mission", keys));
    if (!IsCountedMission(data._MissionId)) row.Fail("mission", "is not a kind any action counts");
    // One live mission per kind: a kind in two rows would count into one of them only.
    if (!seen.insert(data._MissionId).second) row.Fail("mission", "names a kind another mission already has");
    const std::size_t levels = row.Count("levels");
    if (levels == 0) row.Fail("levels", "must list at least one level");
    for (std::size_t k = 0; k < levels; ++k) {
      const ContentRow l = row.Element("levels", k);
      MissionData::MissionProperty p;
      // Levels are matched by number: 0, 1, 2 ... in order, so that every saved level finds its entry.
      p.Level = l.Int("Level", 0, 1000);
      // The third entry has k = 2, so a Level of 3 there is refused.
      if (p.Level != static_cast<int>(k)) l.Fail("Level", "must be " + std::to_string(k) + ": levels count up from 0 without gaps");
      p.PlayerLevelUnlock = l.Int("PlayerLevelUnlock", 0, 10000);
      p.QuantityTarget = l.Int("QuantityTarget", 1, kMaxTarget);
      p.LevelTarget = l.Int("LevelTarget", 0, 10000);
      const std::size_t rewards = l.Count("rewards");
      if (rewards == 0) l.Fail("rewards", "must pay at least one reward");
      for (std::size_t r = 0; r < rewards; ++r) p._MissionReward.push_back(ReadReward(l.Element("rewards", r), unitCount));
      data._MissionProperties.push_back(std::move(p));
    }
    table.push_back(std::move(data));
  }
  return table;
}

}  // namespace

const MissionData::MissionProperty& MissionData::GetMissionProperty(int level) const {
  for (const MissionProperty& p : _MissionProperties)
    if (p.Level == level) return p;
  return EmptyEntry();
}

// With levels 0 to 4, level 4 is still live and 5 is past the end; a chain without levels counts
// as done at once.
bool MissionData::IsMaxLevel(int level) const { return _MissionProperties.empty() || _MissionProperties.back().Level < level; }

// The same six kinds are listened for in MissionManager::Awake and given a text in GetDescription;
// a kind added here needs both of those too.
bool IsCountedMission(MissionId id) {
  switch (id) {
    case MissionId::Merge:
    case MissionId::GetBonus:
    case MissionId::UpgradeItem:
    case MissionId::BuyItem:
    case MissionId::TapOnItem:
    case MissionId::TapOnBox:
      return true;
    default:
      return false;
  }
}

MissionTables LoadMissionTables(const std::filesystem::path& contentDir, int unitCount) {
  const ContentFile file(contentDir / "missions.json", "content/missions.json");
  const ContentRow root = file.root();
  std::set<MissionId> seen;
  MissionTables tables;
  // Daily quests are read first, so a kind named in both lists fails at its row in the second.
  tables.DailyQuest = ReadTable(root, "daily_quests", unitCount, seen);
  tables.Standing = ReadTable(root, "missions", unitCount, seen);
  return tables;
}

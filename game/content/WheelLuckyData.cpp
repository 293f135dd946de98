/*
 * Reads the wheel's settings first, then its segments in file order, the order whose indices a
 * draw returns. The entry count is checked against _MaxPartItem before the first entry is read,
 * the summed weights after the last.
 */
#include "game/content/WheelLuckyData.h"

#include "game/content/ContentFile.h"

WheelLuckyData LoadWheelLuckyData(const std::filesystem::path& contentDir) {
  const ContentFile file(contentDir / "wheel.json", "content/wheel.json");
  const ContentRow root = file.root();
  WheelLuckyData data;
  data._SpeedRotation = static_cast<float>(root.Number("_SpeedRotation", 30, 10000));
  data._MaxRoundRotation = root.Int("_MaxRoundRotation", 1, 50);
  data._MaxPartItem = root.Int("_MaxPartItem", 2, 36);
  const std::size_t n = root.Count("segments");
  // The wheel's art has one segment per entry; a mismatch would land between pictures.
  if (static_cast<int>(n) != data._MaxPartItem)
    root.Fail("segments", "holds " + std::to_string(n) + " entries for " + std::to_string(data._MaxPartItem) + " segments");
  int total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow row = root.Element("segments", i);
    WheelLuckyData::WheelLuckyProperty p;
    // No coins: the wheel has no payout for them.
    p.Id = static_cast<RewardEnums::RewardId>(row.Choice("Id", {"x5_reward_coins", "diamonds", "speed_up", "box"}));
    p.Quantity = row.Int("Quantity", 1, 100000);
    p.Percent = row.Int("Percent", 0, 100000);
    p.Icon = row.String("Icon");
    total += p.Percent;
    data._WheelLuckyProperties.push_back(std::move(p));
  }
  // Single weights may be 0, but at a total of 0 Draw makes no draw and returns index 0 each time.
  if (total <= 0) root.Fail("segments", "every weight is 0");
  return data;
}

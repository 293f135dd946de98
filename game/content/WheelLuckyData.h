#pragma once
// The lucky wheel's segments (content/wheel.json), in segment order: the reward kind, its amount
// (seconds, diamonds or boxes), its weight in the draw and its picture; and how the wheel turns.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/content/RewardEnums.h"

struct WheelLuckyData {
  using RewardId = RewardEnums::RewardId;
  struct WheelLuckyProperty {
    RewardId Id = RewardId::Diamonds;
    int Quantity = 0;
    int Percent = 0;  // a weight; the weights need not add up to 100
    std::string Icon;
  };
  std::vector<WheelLuckyProperty> _WheelLuckyProperties;
  float _SpeedRotation = 900;  // degrees a second as the wheel sets off; it eases out to a stop
  int _MaxRoundRotation = 5;
  int _MaxPartItem = 8;

  int GetSize() const { return static_cast<int>(_WheelLuckyProperties.size()); }
  const WheelLuckyProperty* Get(int index) const {
    return index >= 0 && index < GetSize() ? &_WheelLuckyProperties[static_cast<std::size_t>(index)] : nullptr;
  }
  // Empty / 0 out of range.
  std::string GetIcon(int index) const { return Get(index) ? Get(index)->Icon : std::string(); }
  int GetQuantity(int index) const { return Get(index) ? Get(index)->Quantity : 0; }
  // The first segment of that kind; 0 when none.
  int GetIndexReward(RewardId id) const {
    for (int i = 0; i < GetSize(); ++i)
      if (_WheelLuckyProperties[static_cast<std::size_t>(i)].Id == id) return i;
    return 0;
  }

  // r uniform in [0, total); the first segment whose running sum of weights is at least r (so
  // the first wins r = 0 even at weight 0). The segment, not only its kind: two segments of one
  // kind with different amounts each land and pay as drawn.
  int GetRandomIndex() const { return Draw([](int total) { return engine::Random::Range(total); }); }
  template <class DrawFn>
  int Draw(DrawFn&& draw) const {
    int total = 0;
    for (const auto& p : _WheelLuckyProperties) total += p.Percent > 0 ? p.Percent : 0;
    const int r = total > 0 ? draw(total) : 0;
    int running = 0;
    for (int i = 0; i < GetSize(); ++i) {
      const int w = _WheelLuckyProperties[static_cast<std::size_t>(i)].Percent;
      running += w > 0 ? w : 0;
      if (running >= r) return i;
    }
    return 0;
  }
};

// Reads content/wheel.json; throws ContentError naming the file, row and field at fault.
WheelLuckyData LoadWheelLuckyData(const std::filesystem::path& contentDir);

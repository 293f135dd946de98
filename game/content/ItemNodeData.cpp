#include "game/content/ItemNodeData.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/core/Helper.h"

const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
  for (const ItemNodeData& d : _ItemNodeDatas)
    if (d.Level == level) return &d;
  return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.front();
}

int ItemNodeGroupData::GetMaxLevel() const {
  int max = 0;
  for (const ItemNodeData& d : _ItemNodeDatas) max = std::max(max, d.Level);
  return max;
}

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

double ToDouble(std::string_view s) { return std::strtod(std::string(s).c_str(), nullptr); }
int ToInt(std::string_view s) { return static_cast<int>(std::strtol(std::string(s).c_str(), nullptr, 10)); }

void Money(std::string_view column, float& mantissa, int& unit) {
  double v = ToDouble(column);
  int u = 0;
  Helper::FixUnit(v, u);
  mantissa = static_cast<float>(v);
  unit = u;
}

}  // namespace

bool ItemNodeGroupData::UpdateData(std::string& error) {
  std::vector<std::string_view> lines = Split(item_data_assets, '\n');
  const std::size_t count = std::min(lines.size() - 1, _ItemNodeDatas.size());
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view line = lines[i + 1];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> c = Split(line, ',');
    if (c.size() < 13) {
      error = "item table line " + std::to_string(i + 2) + ": " + std::to_string(c.size()) + " columns, 13 needed";
      engine::Log::Error(error);
      return false;
    }
    ItemNodeData& d = _ItemNodeDatas[i];
    d.Level = ToInt(c[0]);
    d.PerCircleTime = static_cast<float>(ToDouble(c[1]));
    Money(c[2], d.ProfitPerSec, d.ProfitPerSecUnit);
    d.Exp = ToInt(c[4]);
    Money(c[5], d.Prices, d.PricesUnit);
    Money(c[7], d.PricesUpgrade, d.PricesUnitUpgrade);
    d.PricesCoefficient = static_cast<float>(ToDouble(c[9]));
    d.PriceUpgradeCoefficient = static_cast<float>(ToDouble(c[10]));
    d.ProfitPerUpgradeCoefficient = static_cast<float>(ToDouble(c[11]));
    d.BuyFromLevel = ToInt(c[12]);
  }
  engine::Log::Info("Update Completed!");
  return true;
}

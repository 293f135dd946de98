/*
 * Finds item records by level and refreshes them from comma-separated text. UpdateData cuts
 * item_data_assets into lines and cells, ReadLine parses one line into a copy of a record, and the
 * copy replaces the record only when its cells all parsed. The cells are views into
 * item_data_assets, so that text must not change during a refresh. Lines and records are matched
 * by position, not by the Level column.
 */
#include "game/content/ItemNodeData.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "game/core/Helper.h"

const ItemNodeData* ItemNodeGroupData::GetDataItemWithLevel(int level) const {
  for (const ItemNodeData& d : _ItemNodeDatas)
    if (d.Level == level) return &d;
  return _ItemNodeDatas.empty() ? nullptr : &_ItemNodeDatas.front();
}

// Gives 0 for an empty table. It compares the levels instead of counting records, because
// UpdateData takes Level from the sheet as it stands.
int ItemNodeGroupData::GetMaxLevel() const {
  int max = 0;
  for (const ItemNodeData& d : _ItemNodeDatas) max = std::max(max, d.Level);
  return max;
}

namespace {

// Empty parts are kept so that columns keep their index: "a,,b" gives three parts. Empty text
// gives one empty part, so the result is never empty, and UpdateData relies on that when it
// subtracts the header line. Quotes mean nothing here: a comma inside them still splits.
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

// The '\r' matters because lines are split at '\n' alone, so a sheet with "\r\n" endings leaves it
// on the last cell.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The whole cell must be the number: a cell the sheet left empty or filled with text would
// otherwise read as 0 and zero a price without a word.
bool ToDouble(std::string_view cell, double& value) {
  cell = Trim(cell);
  // from_chars stops at the first character it cannot use, so the test on `end` is what refuses
  // "12x". It also reads "inf" and "nan", which isfinite refuses.
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return ec == std::errc{} && end == cell.data() + cell.size() && !cell.empty() && std::isfinite(value);
}

// Whole numbers only: "5.0" stops at the dot and fails, and a number beyond the range of int comes
// back as an error.
bool ToInt(std::string_view cell, int& value) {
  cell = Trim(cell);
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  return ec == std::errc{} && end == cell.data() + cell.size() && !cell.empty();
}

bool ToFloat(std::string_view cell, float& value) {
  double v = 0;
  // Tested again after narrowing: 1e39 is finite as a double but not as a float.
  if (!ToDouble(cell, v) || !std::isfinite(static_cast<float>(v))) return false;
  value = static_cast<float>(v);
  return true;
}

bool Money(std::string_view cell, float& mantissa, int& unit) {
  double v = 0;
  if (!ToDouble(cell, v)) return false;
  int u = 0;
  // The sheet holds an amount in one cell; this call splits it into mantissa and unit, starting
  // from unit 0. The mantissa is narrowed to float only afterwards.
  Helper::FixUnit(v, u);
  mantissa = static_cast<float>(v);
  unit = u;
  return true;
}

// One line of the sheet into `d`; false names the first column that is not a number.
bool ReadLine(const std::vector<std::string_view>& c, ItemNodeData& d, std::string& bad) {
  struct Cell {
    std::size_t column;
    const char* name;
    bool ok;
    const char* needed = "a number";
  };
  // Building this array parses the listed cells, even those after a bad one, so `d` may be partly
  // written when the result is false. The caller must pass at least 13 columns, since c[12] is
  // read without a check. Indexes 3, 6 and 8 are not read, because the units come out of Money.
  // Name and CurrencyId keep the values `d` came with.
  const Cell cells[] = {
      {0, "Level", ToInt(c[0], d.Level), "a whole number"},
      {1, "PerCircleTime", ToFloat(c[1], d.PerCircleTime)},
      {2, "ProfitPerSec", Money(c[2], d.ProfitPerSec, d.ProfitPerSecUnit)},
      {4, "Exp", ToInt(c[4], d.Exp), "a whole number"},
      {5, "Prices", Money(c[5], d.Prices, d.PricesUnit)},
      {7, "PricesUpgrade", Money(c[7], d.PricesUpgrade, d.PricesUnitUpgrade)},
      {9, "PricesCoefficient", ToFloat(c[9], d.PricesCoefficient)},
      {10, "PriceUpgradeCoefficient", ToFloat(c[10], d.PriceUpgradeCoefficient)},
      {11, "ProfitPerUpgradeCoefficient", ToFloat(c[11], d.ProfitPerUpgradeCoefficient)},
      {12, "BuyFromLevel", ToInt(c[12], d.BuyFromLevel), "a whole number"},
  };
  for (const Cell& cell : cells)
    if (!cell.ok) {
      // Columns are counted from 1 in the message: index 4 is reported as column 5.
      bad = "column " + std::to_string(cell.column + 1) + " (" + cell.name + ") is '" + std::string(Trim(c[cell.column])) +
            "', not " + cell.needed;
      return false;
    }
  return true;
}

}  // namespace

bool ItemNodeGroupData::UpdateData(std::string& error, std::size_t* refreshed) {
  std::vector<std::string_view> lines = Split(item_data_assets, '\n');
  // The sheet's closing line breaks are no rows.
  while (lines.size() > 1 && Trim(lines.back()).empty()) lines.pop_back();
  // The first line is a header, so 4 lines and 10 records refresh 3 records. Lines beyond the last
  // record are ignored; none is added.
  const std::size_t count = std::min(lines.size() - 1, _ItemNodeDatas.size());
  if (refreshed) *refreshed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<std::string_view> c = Split(lines[i + 1], ',');
    const std::string where = "item table line " + std::to_string(i + 2) + ": ";
    // A blank line between two rows also ends here, as 1 column.
    if (c.size() < 13) {
      error = where + std::to_string(c.size()) + " columns, 13 needed";
      engine::Log::Error(error);
      return false;
    }
    ItemNodeData read = _ItemNodeDatas[i];
    std::string bad;
    if (!ReadLine(c, read, bad)) {
      error = where + bad;
      engine::Log::Error(error);
      return false;
    }
    _ItemNodeDatas[i] = std::move(read);
    // Kept up to date row by row, so after a failure it tells how many records were already
    // replaced.
    if (refreshed) *refreshed = i + 1;
  }
  engine::Log::Info("Update Completed!");
  return true;
}

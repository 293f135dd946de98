// item_import TABLE.csv [items.json]
//
// Refreshes the item records of the catalogue from a comma-separated table exported from the
// economy sheet: the first line is a header; each further line is one level in record order,
// with the columns Level, PerCircleTime, ProfitPerSec, -, Exp, Prices, -, PricesUpgrade, -,
// PricesCoefficient, PriceUpgradeCoefficient, ProfitPerUpgradeCoefficient, BuyFromLevel. Money
// columns are plain numbers and are normalised to mantissa and unit. Names, currencies and skins
// stay as they are, and so do the records past the table's last line. A line with too few
// columns or a cell that is not a number is refused, naming the line, and the file is left as it
// was: it is rewritten only when the whole table was read.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/ItemNodeData.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "item_import: %s\n", message.c_str());
  return 1;
}

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// A record's number as the sheet wrote it: a whole number as an integer, any other as the
// shortest text that reads back as the same float (1.3, not 1.2999999523162842).
nlohmann::ordered_json Authored(float v) {
  if (std::fabs(v) < 1e15f && std::nearbyint(v) == v) return static_cast<std::int64_t>(v);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, v);
  double shortest = v;
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

// Through a file beside it, so that a failed write never leaves half a catalogue.
bool WriteText(const std::string& path, const std::string& text) {
  const std::string temp = path + ".import";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) return Fail("usage: item_import TABLE.csv [assets/content/items.json]");
  const std::string csv_path = argv[1];
  const std::string json_path = argc == 3 ? argv[2] : std::string(TIDEPOOL_ASSET_DIR) + "/content/items.json";

  std::string csv, json_text;
  if (!ReadText(csv_path, csv)) return Fail("cannot read " + csv_path);
  if (!ReadText(json_path, json_text)) return Fail("cannot read " + json_path);
  nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json_text, nullptr, false);
  if (doc.is_discarded() || !doc.contains("items") || !doc["items"].is_array())
    return Fail(json_path + ": expected an object with an \"items\" list");
  for (std::size_t i = 0; i < doc["items"].size(); ++i)
    if (!doc["items"][i].is_object()) return Fail(json_path + ": item " + std::to_string(i + 1) + " is not an object");

  ItemNodeGroupData table;
  table._ItemNodeDatas.resize(doc["items"].size());
  table.item_data_assets = csv;
  engine::Log::SetQuiet(true);
  std::string error;
  std::size_t refreshed = 0;
  if (!table.UpdateData(error, &refreshed)) return Fail(csv_path + ": " + error + "; " + json_path + " is unchanged");

  // Only the records the table covers are rewritten; the others keep every field as authored.
  for (std::size_t i = 0; i < refreshed; ++i) {
    const ItemNodeData& d = table._ItemNodeDatas[i];
    auto& row = doc["items"][i];
    row["Level"] = d.Level;
    row["PerCircleTime"] = Authored(d.PerCircleTime);
    row["ProfitPerSec"] = Authored(d.ProfitPerSec);
    row["ProfitPerSecUnit"] = d.ProfitPerSecUnit;
    row["Exp"] = d.Exp;
    row["Prices"] = Authored(d.Prices);
    row["PricesUnit"] = d.PricesUnit;
    row["PricesUpgrade"] = Authored(d.PricesUpgrade);
    row["PricesUnitUpgrade"] = d.PricesUnitUpgrade;
    row["PricesCoefficient"] = Authored(d.PricesCoefficient);
    row["PriceUpgradeCoefficient"] = Authored(d.PriceUpgradeCoefficient);
    row["ProfitPerUpgradeCoefficient"] = Authored(d.ProfitPerUpgradeCoefficient);
    row["BuyFromLevel"] = d.BuyFromLevel;
  }
  if (!WriteText(json_path, doc.dump(1) + '\n')) return Fail("cannot write " + json_path);
  if (refreshed < table._ItemNodeDatas.size())
    std::fprintf(stderr, "item_import: the table covers %zu of %zu records; the others are unchanged\n", refreshed,
                 table._ItemNodeDatas.size());
  std::printf("item_import: %s updated from %s (Update Completed!)\n", json_path.c_str(), csv_path.c_str());
  return 0;
}

// item_import TABLE.csv [items.json]
//
// Refreshes the item records of the catalogue from a comma-separated table exported from the
// economy sheet: the first line is a header; each further line is one level in record order,
// with the columns Level, PerCircleTime, ProfitPerSec, -, Exp, Prices, -, PricesUpgrade, -,
// PricesCoefficient, PriceUpgradeCoefficient, ProfitPerUpgradeCoefficient, BuyFromLevel. Money
// columns are plain numbers and are normalised to mantissa and unit. Names, currencies and skins
// stay as they are. The file is rewritten only when the whole table was read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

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

  ItemNodeGroupData table;
  for (const auto& row : doc["items"]) {
    ItemNodeData d;
    d.Level = row.value("Level", 0);
    table._ItemNodeDatas.push_back(d);
  }
  table.item_data_assets = csv;
  engine::Log::SetQuiet(true);
  std::string error;
  if (!table.UpdateData(error)) return Fail(csv_path + ": " + error);

  for (std::size_t i = 0; i < table._ItemNodeDatas.size(); ++i) {
    const ItemNodeData& d = table._ItemNodeDatas[i];
    auto& row = doc["items"][i];
    row["Level"] = d.Level;
    row["PerCircleTime"] = d.PerCircleTime;
    row["ProfitPerSec"] = d.ProfitPerSec;
    row["ProfitPerSecUnit"] = d.ProfitPerSecUnit;
    row["Exp"] = d.Exp;
    row["Prices"] = d.Prices;
    row["PricesUnit"] = d.PricesUnit;
    row["PricesUpgrade"] = d.PricesUpgrade;
    row["PricesUnitUpgrade"] = d.PricesUnitUpgrade;
    row["PricesCoefficient"] = d.PricesCoefficient;
    row["PriceUpgradeCoefficient"] = d.PriceUpgradeCoefficient;
    row["ProfitPerUpgradeCoefficient"] = d.ProfitPerUpgradeCoefficient;
    row["BuyFromLevel"] = d.BuyFromLevel;
  }
  std::ofstream out(json_path, std::ios::binary | std::ios::trunc);
  out << doc.dump(1) << '\n';
  if (!out) return Fail("cannot write " + json_path);
  std::printf("item_import: %s updated from %s (Update Completed!)\n", json_path.c_str(), csv_path.c_str());
  return 0;
}

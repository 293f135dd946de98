#pragma once
// A language folder made for one test: an index and a table per code in which every text reads
// "<code>:<key>" followed by the placeholders its rule asks for, so a test can tell at a glance
// which language and key a field was filled from. Edit `index` or `tables`, then Write().
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/app/language/ApplicationLanguage.h"
#include "support/ScratchDir.h"

namespace testsupport {

class LanguageFolder {
 public:
  explicit LanguageFolder(std::vector<std::string> codes = {"en", "fr", "de"}, TextListCounts counts = {2, 3, 2, 2, 2})
      : codes_(std::move(codes)) {
    index["languages"] = nlohmann::json::array();
    for (const std::string& code : codes_)
      index["languages"].push_back({{"code", code}, {"icon", "flags/flag-" + code}});
    index["size_text_talk_slogan"] = counts.size_text_talk_slogan;
    index["size_text_talk_random"] = counts.size_text_talk_random;
    index["size_text_talk_touch"] = counts.size_text_talk_touch;
    index["size_title_notification"] = counts.size_title_notification;
    index["size_description_notification"] = counts.size_description_notification;
    for (const std::string& code : codes_) {
      nlohmann::json texts = nlohmann::json::object();
      for (const TextRule& rule : ApplicationLanguage::TextRules(counts)) texts[rule.key] = Text(code, rule);
      tables[code] = {{"code", code}, {"name", "Language " + code}, {"texts", texts}};
    }
    Write();
  }

  static std::string Text(const std::string& code, const TextRule& rule) {
    std::string s = code + ":" + rule.key;
    for (int i = 0; i < rule.placeholders; ++i) s += " {" + std::to_string(i) + "}";
    return s;
  }
  static std::string Text(const std::string& code, const std::string& key, int placeholders = 0) {
    return Text(code, TextRule{key, placeholders});
  }

  void Write() const {
    std::ofstream(dir_ / "languages.json") << index.dump(2);
    for (const auto& [code, table] : tables) std::ofstream(dir_ / (code + ".json")) << table.dump(2);
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path file(const std::string& code) const { return dir_ / (code + ".json"); }

  nlohmann::json index;
  std::map<std::string, nlohmann::json> tables;

 private:
  std::vector<std::string> codes_;
  ScratchDir dir_;
};

}  // namespace testsupport

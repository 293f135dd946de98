/*
 * Reads the language index from one JSON file and checks it along the way. Codes and icons are
 * appended in the same pass, so both keep the order of the file. The test for English comes after
 * the loop, because only then is the list of codes complete, and the list counts are read last.
 */
#include "game/app/language/LanguageIndex.h"

#include <algorithm>

#include "game/content/ContentFile.h"

LanguageIndex ReadLanguageIndex(const std::filesystem::path& file,
                                const std::function<bool(const std::string&)>& pictureExists) {
  const ContentFile content(file);
  const ContentRow root = content.root();
  LanguageIndex index;

  const std::size_t n = root.Count("languages");
  if (n == 0) root.Fail("languages", "must list at least one language");
  for (std::size_t i = 0; i < n; ++i) {
    const ContentRow row = root.Element("languages", i);
    const std::string code = row.String("code");
    // GetLanguageId turns an unknown code into English, so without this check a misspelt code
    // would be filed under the English id in the icon list below.
    if (!LanguageEnums::IsLanguageKey(code)) {
      std::string known;
      for (std::string_view k : LanguageEnums::LanguageKey) known += (known.empty() ? "" : ", ") + std::string(k);
      row.Fail("code", "'" + code + "' is not one of " + known);
    }
    // Lookups by code or id stop at the first match, so a second entry for the same language would
    // never be reached.
    if (std::find(index.codes.begin(), index.codes.end(), code) != index.codes.end())
      row.Fail("code", "'" + code + "' is listed twice");
    const std::string icon = row.String("icon");
    if (pictureExists && !pictureExists(icon)) row.Fail("icon", "no picture named '" + icon + "'");
    index.codes.push_back(code);
    index.icons._LanguageProperties.push_back({LanguageEnums::GetLanguageId(code), icon});
  }
  // English is where every unknown code ends up, so it must always be there.
  if (std::find(index.codes.begin(), index.codes.end(), LanguageEnums::GetLanguageKey(LanguageEnums::LanguageId::English)) ==
      index.codes.end())
    root.Fail("languages", "must include \"en\", the fallback language");

  TextListCounts& c = index.counts;
  c.size_text_talk_slogan = root.Int("size_text_talk_slogan", 0, kMaxListEntries);
  c.size_text_talk_random = root.Int("size_text_talk_random", 0, kMaxListEntries);
  c.size_text_talk_touch = root.Int("size_text_talk_touch", 0, kMaxListEntries);
  c.size_title_notification = root.Int("size_title_notification", 0, kMaxListEntries);
  c.size_description_notification = root.Int("size_description_notification", 0, kMaxListEntries);
  return index;
}

/*
 * Finds the code for an import, words its refusal and supplies the paths and limits around it,
 * keeping no state between calls. FindCode's result and SaveLimits go into
 * SaveTransfer::CheckCode, and the fault, flag and reason that come out of it go to RefusalText.
 */
#include "game/app/settings/SaveCodeFlow.h"

#include <ctime>

#include "engine/prefs/SaveFiles.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/LanguageEnums.h"
#include "game/app/language/StringExtensions.h"
#include "game/content/Content.h"
#include "game/core/SaveTransfer.h"

namespace SaveCodeFlow {

namespace fs = std::filesystem;

fs::path ExportsFolder(const fs::path& dataDir) { return dataDir / "exports"; }

fs::path ExportFile(const fs::path& dataDir, std::chrono::system_clock::time_point now) {
  return ExportsFolder(dataDir) / ("save-" + engine::SaveFiles::UtcStamp(now) + ".txt");
}

fs::path ImportFile(const fs::path& dataDir) { return dataDir / kImportFileName; }

FoundCode FindCode(std::string_view clipboard, const fs::path& dataDir) {
  FoundCode found;
  if (engine::SaveCode::LooksLikeCode(clipboard)) {
    found.from = FoundCode::From::Clipboard;
    found.code = std::string(clipboard);
    return found;
  }
  const fs::path file = ImportFile(dataDir);
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still reaches
  // ReadCodeFile instead of passing for no file.
  if (!fs::exists(fs::symlink_status(file, ec))) return found;
  if (!SaveTransfer::ReadCodeFile(file, found.code, found.error)) {
    // `from` stays Nowhere, and the error text alone tells an unreadable file from an absent one.
    found.code.clear();
    return found;
  }
  found.from = FoundCode::From::File;
  found.file = file;
  return found;
}

std::string RefusalText(engine::SaveCode::Fault fault, bool valueRefused, std::string_view why) {
  using L = ApplicationLanguage;
  if (valueRefused) {
    // "... 'KEY' problem": the key is the same word in every language.
    const std::size_t open = why.find('\'');
    // For "x 'ab' y" the quotes are at 2 and 5, so the key is the 2 characters from 3, "ab". If
    // either quote is missing, the whole of `why` stands in for the key.
    const std::size_t close = open == std::string_view::npos ? open : why.find('\'', open + 1);
    const std::string key(close == std::string_view::npos ? why : why.substr(open + 1, close - open - 1));
    return StringExtensions::Format(L::Text_description_import_bad_value, {key});
  }
  switch (fault) {
    case engine::SaveCode::Fault::NotACode: return L::Text_description_import_not_code;
    case engine::SaveCode::Fault::OtherVersion: return L::Text_description_import_other_version;
    // Both leave the switch for the damaged text, so a caller passing None still gets a message.
    case engine::SaveCode::Fault::Damaged:
    case engine::SaveCode::Fault::None: break;
  }
  return L::Text_description_import_damaged;
}

std::string LocalDateTime(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

PlayerData::Limits SaveLimits() {
  PlayerData::Limits limits;
  // Until the content is loaded, both level limits keep the defaults of PlayerData::Limits.
  if (Content::Loaded()) {
    limits.maxPlayerLevel = Content::Get().levels.GetMaxLevel();
    limits.maxItemLevel = Content::Get().items.GetMaxLevel();
  }
  limits.defaultLanguage = LanguageEnums::GetLanguageSupportDefault();
  return limits;
}

}  // namespace SaveCodeFlow

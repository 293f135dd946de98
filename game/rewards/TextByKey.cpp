/*
 * Finds an interface text by comparing the key with the name of each listed field in turn.
 */
#include "game/rewards/TextByKey.h"

#include "game/app/language/ApplicationLanguage.h"

const std::string* TextByKey(std::string_view key) {
#define TIDEPOOL_TEXT_BY_KEY(name, placeholders) \
  if (key == #name) return &ApplicationLanguage::name;
  TIDEPOOL_TEXT_FIELDS(TIDEPOOL_TEXT_BY_KEY)
#undef TIDEPOOL_TEXT_BY_KEY
  return nullptr;
}

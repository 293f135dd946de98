// The start-up notice about the save: each kind takes its own text with the kept file's name and
// the copy's local date and time filled in; no notice (or one asked in a dialog), no text.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/startup/StartupNotice.h"

namespace {

using L = ApplicationLanguage;

class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {L::Text_description_save_restored_missing, L::Text_description_save_restored_damaged,
              L::Text_description_save_started_fresh, L::Text_description_save_imported,
              L::Text_description_import_failed};
    L::Text_description_save_restored_missing = "fehlte; Kopie vom {0}";
    L::Text_description_save_restored_damaged = "unlesbar ({0}); Kopie vom {1}";
    L::Text_description_save_started_fresh = "unlesbar ({0}); neu";
    L::Text_description_save_imported = "importiert";
    L::Text_description_import_failed = "nicht ersetzt";
  }
  void TearDown() override {
    L::Text_description_save_restored_missing = saved_[0];
    L::Text_description_save_restored_damaged = saved_[1];
    L::Text_description_save_started_fresh = saved_[2];
    L::Text_description_save_imported = saved_[3];
    L::Text_description_import_failed = saved_[4];
  }
  std::vector<std::string> saved_;
};

TEST_F(SaveNoticeTest, EachKindFillsItsOwnText) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 24;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_isdst = -1;
  const auto madeAt = std::chrono::system_clock::from_time_t(std::mktime(&local));
  const struct {
    SaveNotice::Kind kind;
    const char* text;
  } cases[] = {
      {SaveNotice::Kind::None, ""},
      {SaveNotice::Kind::RestoredMissing, "fehlte; Kopie vom 2026-12-24 09:05"},
      {SaveNotice::Kind::RestoredDamaged, "unlesbar (save.db.corrupt-1); Kopie vom 2026-12-24 09:05"},
      {SaveNotice::Kind::StartedFresh, "unlesbar (save.db.corrupt-1); neu"},
      {SaveNotice::Kind::Imported, "importiert"},
      {SaveNotice::Kind::ImportFailed, "nicht ersetzt"},
      {SaveNotice::Kind::OfferBackup, ""},  // asked in its dialog, not told in a toast
  };
  for (const auto& c : cases)
    EXPECT_EQ(SaveNoticeText({c.kind, "save.db.corrupt-1", madeAt, {}}), c.text) << static_cast<int>(c.kind);
}

}  // namespace

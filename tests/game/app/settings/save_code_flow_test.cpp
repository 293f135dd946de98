// Where an import's code comes from, how a refused code is told, and the save's two-answer
// dialogs: an offered backup must be answered, and each answer runs once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogsFixture.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/settings/SaveCodeFlow.h"
#include "game/app/settings/SaveCodeManager.h"
#include "game/app/widgets/DialogBackdrop.h"
#include "game/core/SaveTransfer.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using From = SaveCodeFlow::FoundCode::From;
using engine::SaveCode::Fault;
using L = ApplicationLanguage;

// Binary mode writes the text byte for byte, without line-end translation. The temporary stream
// closes at the end of the statement, so the file is complete before anything reads it.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(SaveCodeFlowTest, TheClipboardsCodeComesFirstThenImportTxt) {
  struct Case {
    const char* what;
    std::string clipboard;
    // What stands at the import path: nothing, a readable code, a folder of that name, or a file
    // over the size limit.
    enum { None, Code, Folder, TooBig } file;
    From from;
    std::string code;
    bool error;
  };
  // One byte over the largest permitted code, the smallest size that must be refused.
  const std::string big(engine::SaveCode::kMaxCodeBytes + 1, 'A');
  const Case cases[] = {
      {"a code on the clipboard wins over the file", "TIDEPOOL-SAVE-1:abc:0", Case::Code, From::Clipboard,
       "TIDEPOOL-SAVE-1:abc:0", false},
      {"a broken code on the clipboard is still the one meant", " TIDEPOOL-SAVE-3:x", Case::Code, From::Clipboard,
       " TIDEPOOL-SAVE-3:x", false},
      {"other text on the clipboard: the file", "https://example.org", Case::Code, From::File, "from the file", false},
      {"an empty clipboard: the file", "", Case::Code, From::File, "from the file", false},
      {"nothing anywhere", "hello", Case::None, From::Nowhere, "", false},
      {"import.txt is a folder", "", Case::Folder, From::Nowhere, "", true},
      {"import.txt is longer than any code", "", Case::TooBig, From::Nowhere, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the file of one from being found by the next.
    testsupport::ScratchDir dir;
    const fs::path file = SaveCodeFlow::ImportFile(dir.path());
    if (c.file == Case::Code) Write(file, "from the file");
    if (c.file == Case::Folder) fs::create_directory(file);
    if (c.file == Case::TooBig) Write(file, big);
    // A clipboard text counts as a code by its opening, even after a space and with another
    // version number, and is passed on unchanged. That way the player hears what is wrong with the
    // code they copied instead of getting an older file imported.
    const SaveCodeFlow::FoundCode found = SaveCodeFlow::FindCode(c.clipboard, dir.path());
    EXPECT_EQ(found.from, c.from);
    EXPECT_EQ(found.code, c.code);
    // A missing import file is no error, merely nothing found; one that exists but cannot be used
    // has to be reported.
    EXPECT_EQ(!found.error.empty(), c.error) << found.error;
    // The path is filled in just when the code came from the file; in the other cases it stays
    // empty.
    EXPECT_EQ(found.file, c.from == From::File ? file : fs::path());
  }
}

TEST(SaveCodeFlowTest, ExportsAreNamedByTheirUtcMoment) {
  // 16:05 UTC on 25 December 2026 becomes 20261225T160500Z: fixed-width fields sort by time as
  // plain text, and there are no colons, which Windows file names do not permit.
  const auto moment = std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{16} + std::chrono::minutes{5};
  EXPECT_EQ(SaveCodeFlow::ExportFile("/data", moment), fs::path("/data/exports/save-20261225T160500Z.txt"));
}

// The language texts are static and outlive a test, so they are put back afterwards. Short made-up
// texts make the result independent of the shipped tables.
class RefusalTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order here is the one TearDown restores by index, so a text added to the list needs the
    // same place in both.
    saved_ = {L::Text_description_import_not_code, L::Text_description_import_other_version,
              L::Text_description_import_damaged, L::Text_description_import_bad_value};
    L::Text_description_import_not_code = "kein Code";
    L::Text_description_import_other_version = "andere Version";
    L::Text_description_import_damaged = "beschädigt";
    // The placeholder is to be filled with the name of the refused value.
    L::Text_description_import_bad_value = "Wert ({0})";
  }
  void TearDown() override {
    L::Text_description_import_not_code = saved_[0];
    L::Text_description_import_other_version = saved_[1];
    L::Text_description_import_damaged = saved_[2];
    L::Text_description_import_bad_value = saved_[3];
  }
  std::vector<std::string> saved_;
};

TEST_F(RefusalTextTest, EachFaultIsToldInThePlayersLanguage) {
  struct Case {
    Fault fault;
    bool valueRefused;
    const char* why;
    const char* text;
  };
  // The first three are told by their fault alone and the reason is ignored. In the last one the
  // code itself is sound, with Fault::None, but a value was refused: the name between the quotes
  // of the reason, PlayerLevel, goes into the text. The wording of that reason is thus something
  // RefusalText depends on.
  const Case cases[] = {
      {Fault::NotACode, false, "this is not a save code of this game", "kein Code"},
      {Fault::OtherVersion, false, "the code was made by another version", "andere Version"},
      {Fault::Damaged, false, "the code's checksum does not match", "beschädigt"},
      {Fault::None, true, "the code holds a value the game would not load: 'PlayerLevel' holds 99999, outside 1..40",
       "Wert (PlayerLevel)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SaveCodeFlow::RefusalText(c.fault, c.valueRefused, c.why), c.text) << c.why;
}

class SaveDialogsTest : public testsupport::DialogsFixture {
 protected:
  SaveCodeManager* codes() { return SaveCodeManager::Instance(); }
  // Gives null both when no dialog is open and when the open one is not a two-answer dialog, so
  // comparing it with a given dialog checks the kind as well.
  ChoiceDialog* Open() {
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? dynamic_cast<ChoiceDialog*>(app->CurrentDialog()) : nullptr;
  }
};

// The offer stays until answered: no close button, Escape and the backdrop do nothing; a fresh
// game clears the mark that asks again at the next start, and the dialog goes.
TEST_F(SaveDialogsTest, AnOfferedBackupMustBeAnsweredAndAFreshGameClearsTheMark) {
  ASSERT_NE(codes(), nullptr);
  // The test sets the mark itself, so that its removal after the answer can be seen.
  store->SetString(SaveTransfer::kBackupOfferKey, "");
  codes()->OfferBackup({"/nowhere/save-20261225T140000Z.db", std::chrono::system_clock::now(), ""});
  BackupOfferDialog* offer = codes()->_BackupDialog.Get();
  ASSERT_EQ(Open(), offer);
  EXPECT_FALSE(Tappable("CloseBackup"));
  DialogBackdrop* backdrop = offer->_TransformHub->gameObject().GetComponent<DialogBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  // BackOut reports whether the backdrop closed the dialog; here it must refuse, and the offer
  // must still be the current dialog afterwards.
  EXPECT_FALSE(backdrop->BackOut());
  EXPECT_EQ(Open(), offer);

  // This answer does two things at once: it closes the dialog and deletes the key, without which
  // the offer would return at the next start.
  Tap("StartFresh");
  EXPECT_EQ(Open(), nullptr);
  EXPECT_FALSE(store->HasKey(SaveTransfer::kBackupOfferKey));
}

// An import to confirm may be left: its close button answers as keeping the game does, once.
TEST_F(SaveDialogsTest, AnImportToConfirmMayBeLeftAndEachAnswerRunsOnce) {
  ImportConfirmDialog* confirm = codes()->_ImportDialog.Get();
  ASSERT_NE(confirm, nullptr);
  int accepted = 0, declined = 0;
  // The two counters tell the answers apart and would show one that ran twice.
  confirm->Ask({"t", "x", "yes", "no", false}, [&] { ++accepted; }, [&] { ++declined; });
  EXPECT_EQ(Open(), confirm);
  EXPECT_TRUE(Tappable("CloseImport"));
  // Closing counts as declining, so declined goes to 1 here and the dialog leaves the slot.
  Tap("CloseImport");
  EXPECT_EQ(Open(), nullptr);
  // Both answers are spent once the dialog has closed: accepted must stay at 0 and declined at 1,
  // whichever is called late.
  confirm->Accept();  // a late tap on a closed dialog
  confirm->Decline();
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(declined, 1);
}

}  // namespace

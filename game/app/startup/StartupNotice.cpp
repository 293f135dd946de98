/*
 * Tells the player once what became of their save at start-up. Update tries again on each call
 * until loading is over and a message manager exists; then it either passes an offered backup to
 * the save code manager or shows the text made by SaveNoticeText.
 */
#include "game/app/startup/StartupNotice.h"

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/settings/SaveCodeFlow.h"
#include "game/app/settings/SaveCodeManager.h"
#include "game/app/shell/LoadingManager.h"

std::string SaveNoticeText(const SaveNotice& notice) {
  using L = ApplicationLanguage;
  switch (notice.kind) {
    case SaveNotice::Kind::RestoredMissing:
      return StringExtensions::Format(L::Text_description_save_restored_missing, {SaveCodeFlow::LocalDateTime(notice.copyMadeAt)});
    case SaveNotice::Kind::RestoredDamaged:
      return StringExtensions::Format(L::Text_description_save_restored_damaged,
                                      {notice.keptAs, SaveCodeFlow::LocalDateTime(notice.copyMadeAt)});
    case SaveNotice::Kind::StartedFresh:
      return StringExtensions::Format(L::Text_description_save_started_fresh, {notice.keptAs});
    case SaveNotice::Kind::Imported: return L::Text_description_save_imported;
    case SaveNotice::Kind::ImportFailed: return L::Text_description_import_failed;
    // An offered backup has no text here because Update deals with it before asking for one.
    case SaveNotice::Kind::OfferBackup:
    case SaveNotice::Kind::None: break;
  }
  return {};
}

void StartupNotice::Update() {
  if (shown_) return;
  // No loading manager at all counts as not loading, so the notice is not held back by its
  // absence.
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  MessageManager* m = MessageManager::InstanceAwake();
  if (!m) return;
  // Set before the kind is looked at, so each outcome below, an empty text included, ends the
  // waiting. The returns above leave it false, and the next call tries again.
  shown_ = true;
  if (notice_.kind == SaveNotice::Kind::OfferBackup) {
    if (SaveCodeManager* codes = SaveCodeManager::InstanceAwake())
      codes->OfferBackup({notice_.offered, notice_.copyMadeAt, notice_.keptAs});
    return;
  }
  // Written now: the language is loaded with the scene, after the save was opened.
  const std::string text = SaveNoticeText(notice_);
  if (!text.empty()) m->ShowMessage(text);
}

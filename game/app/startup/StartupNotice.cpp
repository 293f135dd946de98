#include "game/app/startup/StartupNotice.h"

#include <ctime>

#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/shell/LoadingManager.h"

namespace {

// Digits only, so that it reads the same in every language.
std::string LocalDateTime(std::chrono::system_clock::time_point moment) {
  const std::time_t t = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace

std::string SaveNoticeText(const SaveNotice& notice) {
  using L = ApplicationLanguage;
  switch (notice.kind) {
    case SaveNotice::Kind::RestoredMissing:
      return StringExtensions::Format(L::Text_description_save_restored_missing, {LocalDateTime(notice.copyMadeAt)});
    case SaveNotice::Kind::RestoredDamaged:
      return StringExtensions::Format(L::Text_description_save_restored_damaged,
                                      {notice.keptAs, LocalDateTime(notice.copyMadeAt)});
    case SaveNotice::Kind::StartedFresh:
      return StringExtensions::Format(L::Text_description_save_started_fresh, {notice.keptAs});
    case SaveNotice::Kind::None: break;
  }
  return {};
}

void StartupNotice::Update() {
  if (shown_) return;
  if (LoadingManager* l = LoadingManager::Instance(); l && l->IsLoading()) return;
  MessageManager* m = MessageManager::InstanceAwake();
  if (!m) return;
  shown_ = true;
  // Written now: the language is loaded with the scene, after the save was opened.
  const std::string text = SaveNoticeText(notice_);
  if (!text.empty()) m->ShowMessage(text);
}

/*
 * Fills the leaderboard dialog from the board's entries and shows or hides it. Opening claims the
 * dialog slot, shows the hub, turns off board touch and then writes the rows; closing hides the
 * hub, turns touch on and gives the slot back. Rows and entries are paired by index, so the order
 * of the entries is the order on screen.
 */
#include "game/app/settings/UILeaderboardManager.h"

#include <ctime>

#include "engine/core/GameObject.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/language/StringExtensions.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"

namespace {

// The day is counted in UTC, not local time: 86399 gives 1970-01-01 and 86400 gives 1970-01-02.
std::string Day(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

}  // namespace

void UILeaderboardManager::EnableHud() {
  // Taking the slot closes another open dialog, and one that closes as this one does turns touch
  // on again, so DisableTouch has to come later.
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(true);
  if (GameManager* game = GameManager::Instance()) game->DisableTouch();
  if (engine::ui::Text* title = _LabelTitle.Get()) title->SetText(ApplicationLanguage::Text_label_leaderboard);
  const std::size_t n = board ? board->entries().size() : 0;
  if (engine::ui::Text* empty = _LabelEmpty.Get()) {
    empty->gameObject().SetActive(n == 0);
    empty->SetText(ApplicationLanguage::Text_description_leaderboard_empty);
  }
  // With 3 entries and 5 rows, rows 0 to 2 show places 1 to 3 and the other two are hidden;
  // entries beyond the last row are not shown.
  for (std::size_t i = 0; i < _Rows.size(); ++i) {
    engine::ui::Text* row = _Rows[i].Get();
    if (!row) continue;
    row->gameObject().SetActive(i < n);
    if (i >= n) continue;
    const engine::platform::LeaderboardEntry& e = board->entries()[i];
    row->SetText(std::to_string(i + 1) + ".  " +
                 StringExtensions::Format(ApplicationLanguage::Text_description_leaderboard_row, e.score) + "   " +
                 Day(e.time));
  }
}

bool UILeaderboardManager::IsOpen() const {
  const engine::ui::RectTransform* hub = _TransformHub.Get();
  return hub && hub->gameObject().activeSelf();
}

void UILeaderboardManager::DisableHud() {
  // Without this check, a call on a closed screen would turn touch on and mark no dialog open
  // while another one is showing.
  if (!IsOpen()) return;
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(false);
  if (GameManager* game = GameManager::Instance()) game->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
}

void UILeaderboardManager::Close() {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  DisableHud();
}

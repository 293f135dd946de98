/*
 * Shows a question and runs at most one of its two answers. Ask stores both callbacks and fills
 * the texts before EnableHud opens the dialog, and either button goes through Answered, which
 * closes it again. DisableHud called directly closes it without running an answer.
 */
#include "game/app/settings/ChoiceDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/GameManager.h"

namespace {

void SetLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void ChoiceDialog::Ask(const Question& question, Answer onAccept, Answer onDecline) {
  on_accept_ = std::move(onAccept);
  on_decline_ = std::move(onDecline);
  SetLabel(_LabelTitle, question.title);
  SetLabel(_LabelText, question.text);
  SetLabel(_LabelAccept, question.accept);
  SetLabel(_LabelDecline, question.decline);
  if (engine::ui::RectTransform* close = _TransformClose.Get()) close->gameObject().SetActive(!question.mustAnswer);
  EnableHud();
}

void ChoiceDialog::EnableHud() {
  // Taking the slot may close another dialog, whose closing can turn touch back on as DisableHud
  // does here, so DisableTouch has to come last.
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->SetDialog(this);
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(true);
  if (GameManager* game = GameManager::Instance()) game->DisableTouch();
}

bool ChoiceDialog::IsOpen() const {
  const engine::ui::RectTransform* hub = _TransformHub.Get();
  return hub && hub->gameObject().activeSelf();
}

void ChoiceDialog::DisableHud() {
  // A dialog that is already closed must not turn touch back on under another one.
  if (!IsOpen()) return;
  if (engine::ui::RectTransform* hub = _TransformHub.Get()) hub->gameObject().SetActive(false);
  if (GameManager* game = GameManager::Instance()) game->EnableTouch();
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->UnSetDialog(this);
}

// The answer is taken out first: it may open another dialog, or reload the game.
void ChoiceDialog::Answered(Answer& answer) {
  SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
  if (!IsOpen()) return;
  // `answer` refers to one of the two members cleared on the next line, so it must be moved out
  // before that.
  Answer run = std::exchange(answer, nullptr);
  on_accept_ = on_decline_ = nullptr;
  DisableHud();
  if (run) run();
}

void ChoiceDialog::Accept() { Answered(on_accept_); }
void ChoiceDialog::Decline() { Answered(on_decline_); }

#pragma once
// A dialog asking for one of two answers (the save's: an import to confirm, a backup to go back
// to): a title, a text and a wide button for each answer. Each answer closes the dialog before it
// runs. One that may be left also closes by its close button, Escape or a tap beside the card, as
// the decline does; one that must be answered hides its close button and stays until answered.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IDialog.h"

class ChoiceDialog : public engine::Component, public IDialog {
 public:
  using Answer = std::function<void()>;
  struct Question {
    std::string title, text, accept, decline;
    bool mustAnswer = false;
  };

  engine::Handle<engine::ui::RectTransform> _TransformHub, _TransformClose;
  engine::Handle<engine::ui::Text> _LabelTitle, _LabelText, _LabelAccept, _LabelDecline;

  void Ask(const Question& question, Answer onAccept, Answer onDecline);
  void EnableHud() override;
  void DisableHud() override;
  bool IsOpen() const;

  // The buttons.
  void Accept();
  void Decline();

 private:
  void Answered(Answer& answer);
  Answer on_accept_, on_decline_;
};

// The two dialogs of the save, told apart by name in the state dump's `dialog`.
class ImportConfirmDialog : public ChoiceDialog {};
class BackupOfferDialog : public ChoiceDialog {};

#pragma once
// The desktop's leaderboard screen: a dialog listing the local player's submitted levels, best
// first, with the day each was reached. It reads the list each time it opens.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/shell/IDialog.h"
#include "game/core/Singleton.h"

class UILeaderboardManager : public Singleton<UILeaderboardManager>, public IDialog {
 public:
  engine::Handle<engine::ui::RectTransform> _TransformHub;
  engine::Handle<engine::ui::Text> _LabelTitle, _LabelEmpty;
  std::vector<engine::Handle<engine::ui::Text>> _Rows;  // one per place, kBoardSize of them
  const engine::platform::LocalGameServices* board = nullptr;

  void EnableHud() override;
  void DisableHud() override;
  bool IsOpen() const;
  void Close();  // the close button
};

#pragma once
// The daily-quest panel: a row per live mission (complete ones first), each with its text, its
// count against the target on a bar, what it pays and the collect button; the time to the next
// day's quests; and the notice when none is left. Opened from the HUD's mission button.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/app/shell/IDialog.h"
#include "game/core/EventPayload.h"
#include "game/core/MissionEnums.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class UIMissionManager : public Singleton<UIMissionManager>, public IDialog {
 public:
  using MissionId = MissionEnums::MissionId;
  template <class T>
  using H = engine::Handle<T>;

  struct MissionItems {
    H<engine::ui::RectTransform> row;
    H<engine::ui::Image> _ProcessMission, _MissionIcon, claim_plate;
    H<engine::ui::Text> _ValueMission, _DescriptionMission, claim_label;
    std::vector<H<engine::ui::Image>> reward_icons;
    std::vector<H<engine::ui::Text>> reward_values;
    MissionId _MissionId = MissionId::None;
    int _Quantity = 0, _QuantityTarget = 0;
    bool IsCompletedMission = false;
  };

  // Set by the builder.
  H<engine::ui::RectTransform> _TransformHub;  // the backdrop: shown and hidden as the dialog
  H<engine::ui::Text> label_daily_quest, _TextTimeDailyReset, _OutOfDailyQuest;
  std::vector<MissionItems> _DailyMissionItems;
  float first_centre_y = 0, step_y = 0, row_centre_x = 0;
  std::string claim_ready_picture, claim_waiting_picture;

  void EnableHud() override;
  void DisableHud() override;
  void Close();
  bool IsOpen() const;
  // The row's collect button.
  void OnTouchReceiveReward(MissionId id);
  // Rows from the live missions, complete ones first.
  void InitDailyMission();
  void RefreshLanguage();
  int shownRows() const { return _QuantityDailyQuest; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FillRow(MissionItems& row, std::size_t place);
  void RefreshStatus(MissionItems& row);

  int _QuantityDailyQuest = 0;
  float countdown_timer_ = 0;
  EventCallback HandleRefreshLayoutMission, HandleUpdateMissionValue, HandleRefreshLanguage;
};

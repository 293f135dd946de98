#pragma once
// The one-line analytics recorders every part of the game calls. Each event has at most one
// parameter, always sent as text. They reach the analytics manager through two small
// interfaces it implements: IButtonAnalytics for "touch_button" (shared with the shell's panels)
// and IAnalyticsEvents for every other event. Without a manager every recorder does nothing.
#include <string>
#include <string_view>

#include "game/app/shell/IButtonAnalytics.h"
#include "game/app/shell/ServiceSlot.h"
#include "game/core/MissionEnums.h"
#include "game/core/TutorialEnums.h"

class IAnalyticsEvents {
 public:
  virtual ~IAnalyticsEvents() = default;
  // One event with its one parameter ("name" or "level").
  virtual void RecordEvent(std::string_view event, std::string_view param, std::string_view value) = 0;
};

struct AnalyticsManagerExtension {
  static void RecordTouchButton(std::string_view name) { IButtonAnalytics::Record(name); }
  static void RecordLevelUp(int level) { Record("level_up", "level", std::to_string(level)); }
  static void RecordShareSocial(int level) { Record("share_fb", "level", std::to_string(level)); }
  static void RecordBuyItems(std::string_view name) { Record("buy_items", "name", name); }
  static void RecordUpdateEquipments(std::string_view name) { Record("upgrade_equipments", "name", name); }
  static void RecordCompletedTutorial(TutorialEnums::TutorialId id) {
    Record("completed_tutorial", "name", TutorialEnums::GetTutorialKey(id));
  }
  static void RecordCompletedMission(MissionEnums::MissionId id, int level) {
    Record("completed_mission", "name", std::string(MissionEnums::GetKey(id)) + "-Lv." + std::to_string(level));
  }

 private:
  static void Record(std::string_view event, std::string_view param, std::string_view value) {
    if (IAnalyticsEvents* a = ServiceSlot<IAnalyticsEvents>::Find()) a->RecordEvent(event, param, value);
  }
};

#pragma once
// The one-line analytics recorders every part of the game calls. Each event has at most one
// parameter, always sent as text. The analytics manager plugs its recorder in when it wakes (and
// unplugs it when it goes); without one every recorder does nothing.
#include <functional>
#include <string>
#include <string_view>

#include "game/missions/MissionEnums.h"
#include "game/missions/TutorialEnums.h"

struct AnalyticsManagerExtension {
  // event name, parameter name ("name" or "level"), parameter value
  using Recorder = std::function<void(std::string_view event, std::string_view param, std::string_view value)>;
  static inline Recorder recorder;

  static void RecordTouchButton(std::string_view name) { Record("touch_button", "name", name); }
  static void RecordLevelUp(int level) { Record("level_up", "level", std::to_string(level)); }
  static void RecordShareSocial(int level) { Record("share_fb", "level", std::to_string(level)); }
  static void RecordBuyItems(std::string_view name) { Record("buy_items", "name", name); }
  static void RecordUpdateEquipments(std::string_view name) { Record("upgrade_equipments", "name", name); }
  static void RecordCompletedTutorial(TutorialEnums::TutorialId id) {
    Record("completed_tutorial", "name", TutorialEnums::GetTutorialKey(id));
  }
  static void RecordCompletedMission(MissionEnums::MissionId id, int level) {
    if (!recorder) return;
    Record("completed_mission", "name", std::string(MissionEnums::GetKey(id)) + "-Lv." + std::to_string(level));
  }

 private:
  static void Record(std::string_view event, std::string_view param, std::string_view value) {
    if (recorder) recorder(event, param, value);
  }
};

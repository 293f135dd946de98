#pragma once
// Development switches of the shell given as --set NAME=VALUE: once the game scene is up they
// show a message widget, so that scripts can look at each one.
//   --set toast=TEXT    a toast            --set notice=TEXT   a notice
//   --set force=TEXT    the force message  --set rate=1        the rate panel
//   --set talk=TEXT     the first cat resting on the board says TEXT (a random line if empty),
//                       as soon as there is one
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class BasePlaneComponent;

class LaunchSwitches : public engine::Component {
 public:
  explicit LaunchSwitches(const std::vector<std::string>& extra);
  void Update() override;

  // The NAME=VALUE pairs this component acts on, in the order given.
  const std::vector<std::pair<std::string, std::string>>& switches() const { return switches_; }

 private:
  std::vector<std::pair<std::string, std::string>> switches_;
  bool done_ = false;
  std::optional<std::string> talk_pending_;
  std::vector<BasePlaneComponent*> cats_;  // reused while the line waits for a cat
};

#pragma once
// What the desktop ad stand-in draws: over everything, a dimmed backdrop with a card that plays
// the "video" (a countdown with a progress bar, then a close button; a rewarded video can also
// be skipped, for nothing), and the banner strip at the bottom while it is shown. It follows the
// stand-in's screen state every frame and sends the two buttons back to it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::platform {

class AdStandIn;

class AdOverlay : public Component {
 public:
  static constexpr int kSortOrder = 30000;  // above every canvas of the game

  explicit AdOverlay(AdStandIn& standIn) : stand_in_(&standIn) {}

  // The stand-in is going away: show nothing and answer no button from now on.
  void Detach();

  void Awake() override;
  void LateUpdate() override;

 private:
  void Build();
  void Refresh();
  void RefreshWords();

  AdStandIn* stand_in_;  // not owned; cleared by Detach before the stand-in is gone
  Handle<GameObject> screen_, banner_, skip_, close_;
  Handle<ui::Image> progress_;
  Handle<ui::Text> countdown_, hint_, title_, sponsor_, banner_tag_, banner_line_, skip_label_, close_label_;
  std::uint32_t words_revision_ = 0;
  std::string line_;  // the countdown's text, built in place
  int shown_seconds_ = -1;
  std::uint8_t shown_phase_ = 0xFF;
};

}  // namespace engine::platform

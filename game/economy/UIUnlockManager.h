#pragma once
// The new-cat announcement: the cat grows in with a sound, a speech bubble says a slogan, and
// bars, name, level and earning describe it, with a share button (a coin reward) and a close
// button. While the appearance runs, a second Init and both buttons are ignored. This view lives
// on an object that stays active, so its appearance always finishes even when another dialog
// hides the panel.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/core/CatalogueEnums.h"
#include "game/content/ItemNodeData.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine
class SkeletonManager;

class UIUnlockManager : public engine::Component {
 public:
  template <class T>
  using H = engine::Handle<T>;

  static constexpr float kAppearDelay = 0.5f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kFigureScale = 1.2f;

  H<engine::GameObject> _TransformUnlockHud;
  H<engine::ui::Image> _ProcessBarEarning, _ProcessBarSpeed;
  H<engine::ui::Text> _NameItem, label_level, label_earning_coin_value, label_talk_chat, label_value_share;
  H<engine::GameObject> transform_talk_chat;
  H<engine::ui::Text> _LabelUnlocked, _LabelSpeed, _LabelEarning, label_share;
  H<SkeletonManager> skeleton_manager_cat_I, skeleton_manager_cat_II;
  H<engine::GameObject> transform_cat;  // the figures' node: it grows in

  bool is_running_unlocked = false;

  void Init(CatsEnums::CatsId id, float speed, float earning, std::string_view name_item, const ItemNodeData& data);
  void EnableHud();
  void Disable();
  bool IsShown() const;
  // An empty message hides the bubble; otherwise it pops up with the text.
  void SetTalkChat(std::string_view message);
  void RefreshLanguage();

  // The buttons; both ignored while the appearance runs.
  void ShareSocial();
  void Close();

  SkeletonManager* figureInUse() const { return skeleton_manager_cat_.Get(); }

 private:
  engine::Routine Appear();
  void SetText(const H<engine::ui::Text>& text, std::string_view value);

  H<SkeletonManager> skeleton_manager_cat_;
};

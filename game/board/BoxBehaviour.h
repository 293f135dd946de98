#pragma once
// A closed gift box on a cell. It drops in from above when placed and can be opened (by a tap,
// or all at once by the tour) only once it has landed; it opens into a cat of the level it holds.
#include <memory>

#include "engine/core/Handle.h"
#include "game/board/NodeComponent.h"
#include "game/core/CatalogueEnums.h"

namespace engine {
class SpriteRenderer;
}
struct BoardPictures;

class BoxBehaviour : public NodeComponent {
 public:
  static constexpr float kDropHeight = 3.0f;  // world units above its cell

  // Drops in onto `position` (finishing any motion still running); opens once landed.
  BoxBehaviour& SetPosition(engine::Vec3 position) override;
  // A box is always busy, so a tap reaches here: it opens.
  BoxBehaviour& TouchBusy() override;
  void SetLifted(bool lifted) override;

  void SetIcon(BoxEnums::BoxId id);
  // Opens into a cat on the box's cell, with a chance of a hat and of glasses; nothing while the
  // box is still dropping in.
  void UnBox();

  bool IsReady = false;
  engine::Handle<engine::SpriteRenderer> _SpriteBox;
  std::shared_ptr<const BoardPictures> _BoxData;
};

#pragma once
// The objects of the board, built in code from the art: cell tiles, cats, boxes and the two
// effects, and the pools that hold the pieces and effects.
#include <memory>
#include <optional>
#include <vector>

#include "game/app/pools/PoolManager.h"
#include "game/app/shell/ShellLayout.h"
#include "game/board/BoardArt.h"
#include "game/content/GameContent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Everything a template needs; shared by every copy it makes.
struct BoardKit {
  BoardArt art;
  std::shared_ptr<const BoardPictures> pictures;
  const ItemNodeImage* skins = nullptr;  // level -> skin
  BoardLayout layout;
  std::optional<ShellLayout::Talk> talk;  // the cats' talk bubbles; none: no bubbles
};

engine::GameObject& MakeCellTile(engine::Transform& parent, const BoardKit& kit);
engine::GameObject& MakeCat(engine::Transform& parent, const BoardKit& kit);
engine::GameObject& MakeBox(engine::Transform& parent, const BoardKit& kit);
engine::GameObject& MakeStar(engine::Transform& parent, const BoardKit& kit);
engine::GameObject& MakeSunshine(engine::Transform& parent, const BoardKit& kit);

// Cats and boxes: one per cell made up front (more on demand); a few stars and sunshines.
std::vector<PoolData> BoardPools(const std::shared_ptr<const BoardKit>& kit);

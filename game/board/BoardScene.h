#pragma once
// Puts the board into the game scene: its pools, the grid's centre, the delete house and the
// board manager, all from the content and the layout.
#include <optional>

#include "game/app/shell/ShellLayout.h"
#include "game/board/BoardArt.h"

namespace engine {
class Scene;
}
class GameManager;
struct GameContent;

struct BoardSceneOptions {
  // Keys that drop and open boxes (B: a timer box, G: a reward box, U: open every box), for
  // scripts while the interface has no box button of its own.
  bool scriptKeys = false;
  // The look of the cats' talk bubbles; none: the cats do not talk.
  std::optional<ShellLayout::Talk> talk;
};

// Throws ContentError when a picture of the board is missing.
GameManager& BuildBoard(engine::Scene& scene, const BoardArt& art, const GameContent& content, const BoardSceneOptions& options = {});

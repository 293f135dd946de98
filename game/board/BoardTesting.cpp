/*
 * Exposes the board to scripts in two ways: named targets that resolve to reference pixels, and a
 * JSON section in the state snapshot. Publish registers callbacks that look the board up again on
 * each call, so none of them holds a pointer to a board that may be gone. Cell targets go from
 * text through ParseCell to CellTarget, and target and snapshot positions alike pass through
 * WorldToReference. The id Publish returns must be handed to Unpublish to remove the filler.
 */
#include "game/board/BoardTesting.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"
#include "engine/ui/CanvasMetrics.h"
#include "game/board/GameManager.h"
#include "game/board/NodeComponent.h"

namespace BoardTesting {
namespace {

constexpr std::string_view kCellPrefix = "cell:";
constexpr std::string_view kDeleteTarget = "delete";

// "X,Y" with two whole numbers.
std::optional<GridIndex> ParseCell(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  GridIndex cell;
  const std::string_view xs = text.substr(0, comma), ys = text.substr(comma + 1);
  const auto rx = std::from_chars(xs.data(), xs.data() + xs.size(), cell.x);
  const auto ry = std::from_chars(ys.data(), ys.data() + ys.size(), cell.y);
  // Both numbers must use up their whole text: "3,12" gives x 3 and y 12, while "3,", "3,1x", "3,
  // 4" and "1,2,3" give nothing. A minus sign does parse, so the range check is left to
  // CellTarget.
  if (rx.ec != std::errc{} || rx.ptr != xs.data() + xs.size() || ry.ec != std::errc{} || ry.ptr != ys.data() + ys.size())
    return std::nullopt;
  return cell;
}

std::optional<engine::Vec2> CellTarget(GridIndex cell) {
  const GameManager* board = GameManager::Instance();
  // Cells outside the grid or not in play for the current level have no target.
  if (!board || !board->IsInPlay(cell.x, cell.y)) return std::nullopt;
  return WorldToReference(board->GetPositionWithIndex(cell));
}

const char* Kind(const NodeComponent* piece) {
  if (!piece) return "empty";
  return piece->IsUnbox() ? "cat" : "box";
}

}  // namespace

std::optional<engine::Vec2> WorldToReference(engine::Vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return std::nullopt;
  // Two steps: the camera turns the world point into window pixels, then the canvas metrics turn
  // those into reference pixels.
  return engine::ui::CurrentMetrics().WindowToReference(camera->WorldToScreen(world));
}

nlohmann::json State(const GameManager& board) {
  nlohmann::json cells = nlohmann::json::array();
  // Cell-number order (row by row), so that cells/N is cell number N.
  for (int y = 0; y < board._Row; ++y)
    for (int x = 0; x < board._Column; ++x) {
      if (!board.IsInPlay(x, y)) continue;
      const NodeComponent* piece = board.GetNodeInGrid(x, y);
      // Without a main camera the cell is still listed, with a default position, so the snapshot
      // does not depend on a camera.
      const engine::Vec2 at = WorldToReference(board.GetPositionWithIndex(x, y)).value_or(engine::Vec2{});
      cells.push_back({{"x", x},
                       {"y", y},
                       {"at", {std::lround(at.x), std::lround(at.y)}},
                       {"kind", Kind(piece)},
                       {"level", piece ? piece->GetLevel() : -1},
                       {"busy", piece ? piece->IsBusy() : false}});
    }
  int free = static_cast<int>(board._FreeIndexXColumn.size());
  nlohmann::json freeCells = nlohmann::json::array();
  // The two lists are parallel: entry i of each makes one free cell, as x 2 and y 1 make [2,1].
  // The loop stops at the end of the shorter list.
  for (std::size_t i = 0; i < board._FreeIndexXColumn.size() && i < board._FreeIndexYColumn.size(); ++i)
    freeCells.push_back({board._FreeIndexXColumn[i], board._FreeIndexYColumn[i]});
  // The board's own "busy" is the opposite of _IsReady and is separate from the busy flag of each
  // cell.
  return {{"columns", board._Column},
          {"rows", board._Row},
          {"active", board._MaxNodeActive},
          {"cells", std::move(cells)},
          {"free", free},
          {"free_cells", std::move(freeCells)},
          {"busy", !board._IsReady},
          {"touch", board._IsTouchReady},
          {"interact", board._IsInteractGame},
          {"pressed", board._IsBeginDrag},
          {"drag", board._IsDrag},
          {"delete_house", board.is_enable_delete_house}};
}

int Publish() {
  engine::Targets::Family cells;
  cells.resolve = [](std::string_view rest) -> std::optional<engine::Vec2> {
    const auto cell = ParseCell(rest);
    return cell ? CellTarget(*cell) : std::nullopt;
  };
  cells.list = [](std::vector<std::pair<std::string, engine::Vec2>>& out) {
    const GameManager* board = GameManager::Instance();
    if (!board) return;
    // Lists the same names that resolve accepts, such as "cell:2,1", and leaves out cells without
    // a position.
    for (int x = 0; x < board->_Column; ++x)
      for (int y = 0; y < board->_Row; ++y)
        if (board->IsInPlay(x, y))
          if (const auto at = CellTarget({x, y}))
            out.emplace_back(std::string(kCellPrefix) + std::to_string(x) + "," + std::to_string(y), *at);
  };
  engine::Targets::PublishFamily(std::string(kCellPrefix), std::move(cells));
  engine::Targets::Publish(std::string(kDeleteTarget), []() -> std::optional<engine::Vec2> {
    const GameManager* board = GameManager::Instance();
    // The width starts at 0, so the target resolves to nothing until the board has given the house
    // a size.
    if (!board || board->width_delete_house <= 0) return std::nullopt;
    return WorldToReference(board->position_delete_house);
  });
  // With no board the state gets no "board" key at all, rather than an empty one.
  return engine::StateDump::AddFiller([](nlohmann::json& state) {
    if (const GameManager* board = GameManager::Instance()) state["board"] = State(*board);
  });
}

void Unpublish(int fillerId) {
  engine::Targets::UnpublishFamily(kCellPrefix);
  engine::Targets::Unpublish(kDeleteTarget);
  // A negative id stands for no filler, which is also what the manager's testing_filler_ starts
  // with.
  if (fillerId >= 0) engine::StateDump::RemoveFiller(fillerId);
}

}  // namespace BoardTesting

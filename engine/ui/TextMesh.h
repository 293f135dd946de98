#pragma once
// A text in the world (rising gold amounts, the track's label), drawn through the world draw
// list at the object's Transform. Its size is given in reference pixels at pixelsPerUnit
// reference pixels per world unit (the sprites' convention), so it renders at the real pixel
// size the camera shows it at when the world is drawn at canvas scale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextRun.h"

struct SDL_Renderer;

namespace engine::ui {

class TextMesh : public Component {
 public:
  float fontSize = 48;
  float pixelsPerUnit = 100;
  Color color = Color::White();
  float outlineWidth = 0;
  Color outlineColor = Color::Hex(0x4A2C1F);
  Vec2 anchor{0.5f, 0.5f};  // the point of the text's box at the object's position
  HorizontalAlign align = HorizontalAlign::Center;
  int sortingLayer = 0, sortingOrder = 0;

  TextMesh& SetText(std::string_view text);
  const std::string& text() const { return text_; }
  // The text's size in world units as last drawn (zero before).
  Vec2 worldSize() const { return world_size_; }

  void OnEnable() override;
  void OnDisable() override;

  // Every enabled text mesh as world quads, in the order they were enabled.
  static void DrawAll(SDL_Renderer* renderer, float canvasScale, std::vector<DrawList::Quad>& out);

 private:
  void DrawOne(SDL_Renderer* renderer, float canvasScale, std::vector<DrawList::Quad>& out);
  std::string text_;
  std::uint64_t revision_ = 0;
  TextRun run_;
  Vec2 world_size_;
};

}  // namespace engine::ui

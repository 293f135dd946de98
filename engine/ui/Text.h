#pragma once
// A UTF-8 label in its object's rectangle: font size in reference pixels (rendered at the real
// pixel size, so it stays crisp at any window size), colour, alignment, an optional outline,
// word wrap within the rectangle and optional best-fit shrinking. The font is the current
// language's (FontLibrary), or that of fontLanguage when set, for a text that keeps its own
// script whatever the interface language. Texts do not take the pointer unless raycastTarget is
// set.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  float fontSize = 48;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wordWrap = true;
  bool bestFit = false;  // shrink (down to minFontSize) until the text fits the rectangle
  float minFontSize = 16;
  float outlineWidth = 0;  // reference pixels; 0: none
  Color outlineColor = Color::Hex(0x4A2C1F);
  std::string fontLanguage;  // a language code; empty: the interface's

  // Copies into the text's own buffer; nothing happens when the text is unchanged.
  Text& SetText(std::string_view text);
  const std::string& text() const { return text_; }
  Text& SetFontSize(float size) {
    fontSize = size;
    return *this;
  }
  Text& SetAlignment(TextAnchor a) {
    alignment = a;
    return *this;
  }
  Text& SetColor(Color c) {
    color = c;
    return *this;
  }
  Text& SetOutline(float width, Color c) {
    outlineWidth = width;
    outlineColor = c;
    return *this;
  }
  Text& SetFontLanguage(std::string_view code) {
    fontLanguage.assign(code);
    return *this;
  }

  void Draw(const UiDrawContext& ctx, UiQuads& out) override;
  // The real pixel size the last draw used (after best fit), and its lines.
  int renderedPixelSize() const { return run_.pixelSize(); }
  // How far best fit shrank the last draw: rendered / asked pixel size (1: not at all).
  float renderedShrink() const {
    return run_.askedPixelSize() > 0 ? static_cast<float>(run_.pixelSize()) / static_cast<float>(run_.askedPixelSize()) : 1.0f;
  }
  const std::string& renderedLines() const { return run_.lines(); }

 private:
  std::string text_;
  std::uint64_t revision_ = 0;
  TextRun run_;
};

HorizontalAlign HorizontalOf(TextAnchor a);

}  // namespace engine::ui

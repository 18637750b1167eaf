#pragma once
// Text: a string drawn through the renderer's font inside its RectTransform, wrapped at spaces.
// fontSize is in canvas units, so text scales with the canvas and with its object.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text)

  static constexpr int kDefaultFontSize = 40;
  static constexpr int kDefaultMinFontSize = 10;

  std::string text;
  int fontSize = kDefaultFontSize;
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Shrinks the font, down to resizeTextMinSize, until the text's widest line fits the rect (a
  /// badge that must hold four digits as well as one).
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = kDefaultMinFontSize;
  /// A rim of this colour around every letter, `outlineWidth` canvas units wide (none at 0), so
  /// that a text reads over any picture behind it.
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  /// Titles and numbers take the rounded display font.
  TextFace face = TextFace::Body;

  void Draw(Renderer& renderer, const UiDrawContext& ctx) override;
};

}  // namespace engine

// Draws the laid-out UI: images (colour, sprite, fill by amount horizontally, vertically or round like a clock,
// the fade alpha), raw images, texts, buttons in their rest, hover, pressed and disabled tints with a hint of their
// key, sliders (track, fill, handle), the on-screen joystick and attack button.
#pragma once

#include <string>

#include "platform/gfx/ui_layout.h"

namespace mg::gfx {

class Draw2D;
class Font;
class TextureCache;
class UiPointer;

// The label of a key hint: "escape" -> "Esc", "space" -> "Space", "e" -> "E".
std::string KeyLabel(const std::string& key);

void DrawUi(Draw2D& d, Font& font, TextureCache& textures, const UiLayout& layout, const UiPointer& pointer);

}  // namespace mg::gfx

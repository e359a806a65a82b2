#pragma once
// The menu's widget style: dark translucent boxes, white bold captions on painted button faces,
// muted labels. Every function makes one UI object under `parent` (see engine/ui/UiFactory.h).
#include "engine/ui/Ui.h"
#include "engine/ui/UiFactory.h"

#include <string>

namespace sl {

class SceneLoadingMng;

namespace menu_style {
inline constexpr UiColor kText{1, 1, 1, 1};
inline constexpr UiColor kLabel{0.62f, 0.71f, 0.82f, 1};
inline constexpr UiColor kAccent{1.0f, 0.83f, 0.30f, 1};
inline constexpr UiColor kShade{0.02f, 0.03f, 0.05f, 0.78f};
inline constexpr UiColor kBox{0.07f, 0.10f, 0.14f, 0.93f};
inline constexpr UiColor kEdge{1.0f, 0.83f, 0.30f, 0.85f};
inline constexpr float kTopBarHeight = 84;
}  // namespace menu_style

Text& menuText(GameObject& parent, std::string name, const RectSpec& place, std::string text, float size,
               TextAlignment alignment = TextAlignment::MiddleLeft, UiColor color = menu_style::kText,
               FontStyle style = FontStyle::Regular);
// A dark box that a panel's widgets sit on.
Image& menuBox(GameObject& parent, std::string name, const RectSpec& place);
// A painted button with a bold caption in a child "Text" (omitted when the caption is empty).
Button& menuButton(GameObject& parent, std::string name, const RectSpec& place, const UiSprite& face,
                   std::string caption, float fontSize = 24);
Image& menuIcon(GameObject& parent, std::string name, const RectSpec& place, const UiSprite& sprite);
// A panel: an empty container filling the screen below the top bar, hidden until opened.
GameObject& menuPanel(GameObject& canvas, std::string name);
// A hidden full-screen loading overlay whose progress bar the loading screen fills.
GameObject& menuLoadingOverlay(GameObject& parent, std::string name, SceneLoadingMng& loading);
// A pointer-blocking full-screen shade.
Image& menuShade(GameObject& parent, std::string name, UiColor color = menu_style::kShade);

}  // namespace sl

#pragma once
// Share on the desktop: the text goes to the clipboard through the writer the host sets, and a short notice on the
// service overlay tells the player so (or that it could not be done). Main thread only.

#include <functional>
#include <string>

namespace Engine {
class Node;
namespace Ui {
class TextView;
}
} // namespace Engine

namespace Zintworks::Duomino::ServiceScreens {

// Seconds the notice stays before it fades.
inline constexpr float NoticeSeconds = 2.0f;

// The host's clipboard: true when the text is on it.
void SetClipboardWriter(std::function<bool(const std::string& text)> writer);
// Puts `text` on the clipboard and shows the notice.
void Share(const std::string& text);
// Shows a short line above the banner's place, without taking any touch; a new one replaces the one up.
void ShowNotice(const std::string& line);
// The notice on screen and its text, if any.
Engine::Node* NoticeNode();
Engine::Ui::TextView* NoticeText();

} // namespace Zintworks::Duomino::ServiceScreens

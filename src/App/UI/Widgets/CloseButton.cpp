/*
 * Makes the paper-styled cross button and names its node; the page variant builds on the plain one
 * and only adds the placement.
 */
#include "App/UI/Widgets/CloseButton.hpp"

#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Widgets {

using namespace Engine;

Ui::Button& CloseButton(Node& parent, std::string_view name) {
    Ui::Button& close = Ui::IconButton(parent, "IconClose", Ui::Style::Paper);
    close.GetNode().SetName(std::string(name));
    return close;
}

Ui::Button& PageCloseButton(Node& page, std::string_view name) {
    Ui::Button& close = CloseButton(page, name);
    // The y offset is negative because y grows upwards from the top edge.
    Ui::Place(close.GetNode(), Ui::Anchor::TopLeft, {Ui::Theme::Margin, -Ui::Theme::Margin});
    return close;
}

} // namespace Zintworks::Duomino::Widgets

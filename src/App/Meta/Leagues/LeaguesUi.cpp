/*
 * Builds the shared visual pieces of the leagues screens: positioned boxes, images, text, card
 * backgrounds, safe-area roots and avatars. The helpers add nodes or views under a node the caller
 * supplies, and most return a reference so the caller can adjust the result, as CardLook does with
 * the face image. PutAvatar differs in that it replaces what its slot held.
 */
#include "App/Meta/Leagues/LeaguesUi.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <iterator>

namespace Zintworks::Duomino::Leagues::Art {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

Node& Box(Node& parent, const char* name, Ui::Anchor anchor, Vec2 size, Vec2 offset) {
    Node& node = parent.AddChild(name);
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(anchor);
    rect.SetSize(size);
    rect.SetPosition(offset);
    return node;
}

Ui::ImageView& Image(Node& node, std::string_view sprite, Color tint, bool keepAspect) {
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(Ui::Picture(std::string(sprite)));
    image.Tint = tint;
    // Pictures are decoration by default; a caller that wants one to be a hit target turns this on
    // afterwards.
    image.HitTarget = false;
    image.PreserveAspect = keepAspect;
    return image;
}

Ui::TextView& Text(Node& node, std::string_view text, float size, Color color, bool display, TextAlign align) {
    auto& label = node.Add<Ui::TextView>();
    label.SetFont(display ? Theme::DisplayFont : Theme::TextFont);
    label.SetText(text);
    label.Settings.Size = size;
    // Text that does not fit shrinks from the given size down to Theme::Type::Small instead of
    // wrapping, so the size passed in should not be below that minimum.
    label.Settings.AutoSize = true;
    label.Settings.MinSize = Theme::Type::Small;
    label.Settings.MaxSize = size;
    label.Settings.Wrap = false;
    label.Settings.Align = align;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Tint = color;
    return label;
}

void CardLook(Node& node) {
    Node& shadow = node.AddChild("Shadow");
    // Negative insets push the shadow past the card's edges, by 40 on three sides and 66 on the
    // fourth.
    Ui::RectOf(shadow).Fill({-40, -40, -40, -40 - 26});
    Image(shadow, "SoftShadow", Theme::Shadow, false);
    Node& lip = node.AddChild("Lip");
    Ui::RectOf(lip).Fill({0, 0, 0, -Theme::Lip});
    Image(lip, "CardLip", Theme::Sand, false);
    Node& face = node.AddChild("Face");
    Ui::RectOf(face).Fill();
    // Only the face is a hit target; the shadow reaches outside the card and must not count as
    // part of it.
    Image(face, "CardFace", Theme::Paper, false).HitTarget = true;
}

// Content that has to stay inside the safe area belongs under the returned node, not directly
// under the dialog.
Node& SafeArea(Node& dialog) {
    Node& safe = dialog.AddChild("Safe");
    Ui::RectOf(safe).Fill();
    safe.Add<Ui::FitSafeArea>();
    return safe;
}

void PutAvatar(Node& slot, const std::string& username, std::optional<Color> plate) {
    // Clears the slot so that it can be filled again for another name. Counting down keeps the
    // remaining indexes valid if a child leaves the list at once.
    for (int i = slot.ChildCount() - 1; i >= 0; --i)
        slot.Child(i).Destroy();
    Wiring wiring;
    const bool you = username.empty() || username == "YOU";
    Node* at = &slot;
    if (plate) {
        Node& ring = slot.AddChild("Plate");
        Ui::RectOf(ring).Fill();
        Image(ring, "RoundButton", *plate);
        at = &slot.AddChild("Picture");
        // The inset of 18 on each side leaves a rim of the plate visible and accounts for the 36
        // subtracted from the slot's size below.
        Ui::RectOf(*at).Fill({18, 18, 18, 18});
    }
    if (Screens::CreateAvatarImage) {
        // The avatar feature draws at a size of its own: it is scaled to the slot.
        const Vec2 room = Ui::RectOf(slot).Size() - (plate ? Vec2(36) : Vec2(0));
        Node& avatar = Screens::CreateAvatarImage(*at, you ? std::string() : username);
        Ui::Rect& rect = Ui::RectOf(avatar);
        rect.SetAnchor(Ui::Anchor::Center);
        rect.SetPosition({0, 0});
        // Comparing the longer drawn side with the shorter side of the room makes the avatar fit
        // both ways: in a 136 x 136 slot with a plate the room is 100, so an avatar drawn at 200
        // is scaled by 0.5.
        const float drawn = std::max(rect.Width(), rect.Height());
        // An avatar without a size keeps its scale, which avoids a division by zero.
        if (drawn > 0)
            avatar.SetLocalScale(std::min(room.x, room.y) / drawn);
        return;
    }
    // The same colour for the same name; the user is always blue.
    static const char* const fellows[] = {"FellowRed", "FellowGreen", "FellowYellow"};
    Node& image = at->AddChild("Fellow");
    Ui::RectOf(image).Fill();
    Image(image, you ? "FellowBlue" : fellows[StableHash(username) % std::size(fellows)]);
}

} // namespace Zintworks::Duomino::Leagues::Art

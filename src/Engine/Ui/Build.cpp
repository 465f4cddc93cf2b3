/*
 * Builds the ready-made interface elements as small trees of nodes, dressed with the theme's
 * sprites, colours and sizes. A typical maker adds a child through Element, sizes its Rect, adds
 * pictures and text, and describes the same size in a LayoutElement. InStack then decides who
 * sizes the element: a parent with a stack or grid, or the element itself through FitIfLoose. The
 * makers return the part a caller goes on to use, which may be an inner node or component and not
 * the outermost node.
 */
#include "Engine/Ui/Build.hpp"

#include "Engine/Ui/Popup.hpp"

#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"

#include <string>

namespace Engine::Ui {

namespace {

Node& Element(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    RectOf(node);
    return node;
}

// Looks at the direct parent only, so an element inside a plain node counts as loose even when
// that node sits in a stack.
bool InStack(const Node& parent) {
    return parent.Get<StackLayout>() || parent.Get<GridLayout>();
}

// A picture that is the element's decoration, not its content: left out of layouts and touches.
ImageView& Decoration(Node& parent, const char* name, const Picture& sprite, Color tint, Edges insets) {
    Node& node = Element(parent, name);
    RectOf(node).Fill(insets);
    // The parent may carry a StackLayout, as a card does. Without this flag its shadow, lip and
    // face would be laid out in line with the content.
    node.Add<LayoutElement>().IgnoreLayout = true;
    auto& image = node.Add<ImageView>();
    image.SetSprite(sprite);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}

// The soft shadow's sprite surrounds its shape by ShadowSpread and drops a little; `below` is how far the shape
// reaches under the element (a lip).
void Shadow(Node& parent, float below) {
    const float s = Theme::ShadowSpread, d = Theme::ShadowDrop;
    // Insets run left, right, top, bottom, and a negative one reaches outside the parent. With
    // spread 40, drop 10 and below 20, the top is -30 and the bottom -70: the picture grows by 40
    // all round, slides down 10 and stretches 20 further for the lip.
    Decoration(parent, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow, {-s, -s, -s + d, -s - d - below});
}

// In a stack or grid the parent sets the size, and a fit on the element would compete with it.
// Fit::None leaves that axis at the size given to the Rect.
void FitIfLoose(Node& node, Node& parent, Fit width, Fit height) {
    if (InStack(parent))
        return;
    auto& fit = node.Add<FitContent>();
    fit.Width = width;
    fit.Height = height;
}

// options.Size is not used here, since its meaning depends on the caller: a width for Row, a
// height for Column.
StackLayout& Stack(Node& node, Axis direction, const StackOptions& options) {
    auto& stack = node.Add<StackLayout>();
    stack.Direction = direction;
    stack.Spacing = options.Spacing;
    stack.Padding = options.Padding;
    stack.Alignment = options.Alignment;
    stack.ControlWidth = true;
    stack.ControlHeight = true;
    return stack;
}

const char* FontName(bool display) {
    return display ? Theme::DisplayFont : Theme::TextFont;
}

} // namespace

void Place(Node& node, Anchor anchor, Vec2 offset) {
    Rect& rect = RectOf(node);
    rect.SetAnchor(anchor);
    rect.SetPosition(offset);
}

// With Safe set the returned node is the inset child, not the canvas, so content added to it keeps
// to the safe area. The Canvas component is then on its parent.
Node& CanvasRoot(Parent parent, CanvasOptions options) {
    Wiring wiring;
    Node& node = parent.At->AddChild("Canvas");
    auto& canvas = node.Add<Canvas>();
    canvas.MatchMode = options.MatchMode;
    canvas.SortOrder = options.SortOrder;
    canvas.HalfHeight = options.HalfHeight;
    canvas.SetCamera(options.Camera);
    // Comes after the settings above, so it works with the caller's values and not the defaults.
    canvas.Fit();
    if (!options.Safe)
        return node;
    Node& safe = Element(node, "Safe");
    RectOf(safe).Fill();
    safe.Add<FitSafeArea>();
    return safe;
}

// Covers its parent completely and holds no panel of its own; the caller adds one, such as a Card,
// to the returned node.
Node& Dialog(Parent parent, DialogOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "Dialog");
    RectOf(node).Fill();
    node.Add<Group>();
    node.Add<ImageView>().Tint = options.Scrim; // a flat colour that also takes every touch
    node.Add<Popup>();
    return node;
}

// The returned node carries both the decoration and a vertical stack, so children added to it
// become the card's rows.
Node& Card(Parent parent, CardOptions options) {
    Wiring wiring;
    Node& card = Element(*parent, "Card");
    Rect& rect = RectOf(card);
    // The 200 is a stand-by height for a card that fits its content; the FitContent added at the
    // end takes over from it.
    rect.SetSize({options.Size.x, options.Size.y > 0 ? options.Size.y : 200});
    if (!InStack(*parent))
        Place(card, options.At, options.Offset);

    // The card's lip hangs below the node's own rectangle, so the shadow has to reach that much
    // further down.
    Shadow(card, Theme::Lip);
    Decoration(card, "Lip", Assets::Sprite("CardLip"), options.Lip, {0, 0, 0, -Theme::Lip});
    Decoration(card, "Face", Assets::Sprite("CardFace"), options.Face, {}).HitTarget =
        true; // touches on the card stay on it

    // The stack's top padding, which grows by the header's height so that the first row starts
    // beneath it. With padding 40 and a Display size of 100, the header is 180 high and top
    // becomes 220.
    float top = options.Padding;
    if (!options.Header.empty()) {
        const float height = Theme::Type::Display + 2 * options.Padding;
        const Swatch swatch = Theme::SwatchOf(options.HeaderStyle);
        Node& header = Element(card, "Header");
        Rect& headerRect = RectOf(header);
        headerRect.SetAnchor(Anchor::FillTop);
        headerRect.SetHeight(height);
        // The header is a child of the stacking card, so it has to opt out to stay pinned to the
        // top edge at full width.
        header.Add<LayoutElement>().IgnoreLayout = true;
        auto& head = header.Add<ImageView>();
        head.SetSprite(Assets::Sprite("PanelHeader"));
        head.Tint = swatch.Face;
        // Touches pass through the header to the face, which takes them for the whole card.
        head.HitTarget = false;
        Node& titleNode = Element(header, "Title");
        RectOf(titleNode).Fill({options.Padding, options.Padding, 0, 0});
        auto& title = titleNode.Add<TextView>();
        title.SetFont(Theme::DisplayFont);
        title.SetText(options.Header);
        title.Settings.Size = Theme::Type::Display;
        // A long title stays on one line, since wrapping is off, and shrinks from Display towards
        // Heading.
        title.Settings.AutoSize = true;
        title.Settings.MinSize = Theme::Type::Heading;
        title.Settings.MaxSize = Theme::Type::Display;
        title.Settings.Wrap = false;
        title.Settings.Align = TextAlign::Center;
        title.Settings.VerticalAlign = TextVerticalAlign::Middle;
        title.Tint = Theme::TextOn(options.HeaderStyle);
        title.ShadowColor = Theme::Ink.WithAlpha(0.3f);
        title.ShadowOffset = {0, -8};
        top += height;
    }

    StackOptions stack{.Spacing = options.Spacing,
                       .Padding = {options.Padding, options.Padding, top, options.Padding},
                       .Alignment = Align::Top};
    Stack(card, Axis::Y, stack);
    // Added only without a fixed height. The width keeps the size set above in both cases.
    if (options.Size.y <= 0)
        card.Add<FitContent>().Height = Fit::Preferred;
    return card;
}

// Lays its children out side by side. Size is a fixed width here, and 0 or less lets the row take
// the width its children need.
Node& Row(Parent parent, StackOptions options) {
    Wiring wiring;
    Node& row = Element(*parent, "Row");
    Stack(row, Axis::X, options);
    if (options.Size > 0) {
        // Given twice on purpose: the Rect serves a loose row, the LayoutElement one whose parent
        // reads preferred sizes.
        RectOf(row).SetWidth(options.Size);
        row.Add<LayoutElement>().PreferredWidth = options.Size;
    }
    FitIfLoose(row, *parent, options.Size > 0 ? Fit::None : Fit::Preferred, Fit::Preferred);
    return row;
}

// Lays its children out one below the other. Size is a fixed height here, the other axis from Row.
Node& Column(Parent parent, StackOptions options) {
    Wiring wiring;
    Node& column = Element(*parent, "Column");
    Stack(column, Axis::Y, options);
    auto& element = column.Add<LayoutElement>();
    // Lets columns inside a Row share its spare width instead of keeping to their content.
    element.FlexibleWidth = 1;
    if (options.Size > 0) {
        RectOf(column).SetHeight(options.Size);
        element.PreferredHeight = options.Size;
    }
    FitIfLoose(column, *parent, Fit::Preferred, options.Size > 0 ? Fit::None : Fit::Preferred);
    return column;
}

// Takes the size on both axes, so one call works in a row and in a column. The minimum equals the
// preferred size, which keeps a crowded stack from squeezing the gap away.
Node& Spacer(Parent parent, float size) {
    Wiring wiring;
    Node& spacer = Element(*parent, "Spacer");
    auto& element = spacer.Add<LayoutElement>();
    element.PreferredWidth = element.PreferredHeight = size;
    element.MinWidth = element.MinHeight = size;
    RectOf(spacer).SetSize({size, size});
    return spacer;
}

TextView& Label(Parent parent, std::string_view text, LabelOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "Label");
    auto& label = node.Add<TextView>();
    label.SetFont(FontName(options.Display));
    label.SetText(text);
    label.Settings.Size = options.Size;
    label.Settings.Align = options.Align;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Tint = options.Color;
    label.ShadowColor = options.Shadow;
    if (options.ShrinkToFit) {
        label.Settings.Wrap = false;
        label.Settings.AutoSize = true;
        label.Settings.MaxSize = options.Size;
        // Keeps the range valid for text already below Small: size 30 with a Small of 36 gives 30
        // to 30, not a minimum above the maximum.
        label.Settings.MinSize = std::min(options.Size, Theme::Type::Small);
    }
    auto& element = node.Add<LayoutElement>();
    if (options.Width > 0) {
        element.PreferredWidth = options.Width;
        RectOf(node).SetWidth(options.Width);
    } else {
        // Without a width the label takes the spare room of its stack; when loose, the fit below
        // sizes it to its text.
        element.FlexibleWidth = 1;
    }
    FitIfLoose(node, *parent, options.Width > 0 ? Fit::None : Fit::Preferred, Fit::Preferred);
    return label;
}

// A Label in the display font. Size and colour are passed on; alignment, width, shadow and
// shrinking stay at the defaults of LabelOptions.
TextView& Title(Parent parent, std::string_view text, TitleOptions options) {
    return Label(parent, text, {.Size = options.Size, .Color = options.Color, .Display = true});
}

// The node holds the touch area and sizing, while the face picture inside it holds the icon and
// text. Without options.Width the button grows around its content; with it, the text shrinks to
// fit.
Button& TextButton(Parent parent, std::string_view text, Style style, ButtonOptions options) {
    Wiring wiring;
    const Swatch swatch = Theme::SwatchOf(style);
    Node& node = Element(*parent, "Button");
    // options.Height is the height of the face, and the lip comes on top of that. Height 120 with
    // a lip of 16 gives a node of 136, and the face's bottom inset of 16 brings it back to 120.
    const float height = options.Height + Theme::Lip;
    RectOf(node).SetSize({options.Width > 0 ? options.Width : 2 * options.Height, height});
    auto& button = node.Add<Button>();
    // The pictures below have HitTarget off, so the node needs a touch area of its own.
    node.Add<HitArea>();

    // No extra reach is needed, because this lip lies within the node's height, unlike a card's.
    Shadow(node, 0);
    Decoration(node, "Lip", Assets::Sprite("ButtonLip"), swatch.Lip, {});
    ImageView& faceImage = Decoration(node, "Face", Assets::Sprite("ButtonFace"), swatch.Face, {0, 0, 0, Theme::Lip});
    Node& face = faceImage.GetNode();
    // The layout sits on the face and not on the node, so icon and text belong to the part that
    // button.Face names and go with it.
    auto& content = face.Add<StackLayout>();
    content.Direction = Axis::X;
    content.Spacing = 16;
    content.Alignment = Align::Center;
    content.ControlWidth = content.ControlHeight = true;

    if (!options.Icon.Empty()) {
        Node& iconNode = Element(face, "Icon");
        auto& icon = iconNode.Add<ImageView>();
        icon.SetSprite(options.Icon);
        icon.Tint = Theme::TextOn(style);
        icon.PreserveAspect = true;
        icon.HitTarget = false;
        // Slightly larger than the text, so 50 units of text get an icon of 55.
        const float side = options.TextSize * 1.1f;
        auto& size = iconNode.Add<LayoutElement>();
        size.PreferredWidth = size.PreferredHeight = side;
    }
    Node& labelNode = Element(face, "Label");
    auto& label = labelNode.Add<TextView>();
    label.SetFont(Theme::DisplayFont);
    label.SetText(text);
    label.Settings.Size = options.TextSize;
    label.Settings.Wrap = false;
    label.Settings.Align = TextAlign::Center;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Tint = Theme::TextOn(style);
    label.ShadowColor = swatch.Lip.WithAlpha(0.45f);
    label.ShadowOffset = {0, -4};
    // Only a fixed width can be too narrow for the text. A button that sizes itself around its
    // label must not shrink it as well.
    if (options.Width > 0) {
        label.Settings.AutoSize = true;
        label.Settings.MaxSize = options.TextSize;
        label.Settings.MinSize = std::min(options.TextSize, Theme::Type::Small);
    }

    auto& around = node.Add<SizeAround>();
    around.Content = RectOf(face);
    around.Padding = {Theme::ButtonPadding, Theme::ButtonPadding, 0, 0};
    // A short text still leaves a button wide enough to touch: the width is at least MinTouch, and
    // at least the face's height.
    around.MinSize = {std::max(Theme::MinTouch, options.Height), height};
    auto& element = node.Add<LayoutElement>();
    element.PreferredHeight = element.MinHeight = height;
    if (options.Width > 0)
        element.PreferredWidth = options.Width;
    FitIfLoose(node, *parent, options.Width > 0 ? Fit::None : Fit::Preferred, Fit::Preferred);

    button.Face = face;
    // Four units short of the lip, so a strip of it still shows under a fully pressed face: a lip
    // of 16 gives a depth of 12.
    button.PressDepth = Theme::Lip - 4;
    return button;
}

// A button of fixed size with one centred icon. Its content does not change its size, so it needs
// no fit, just the same numbers in the Rect and the LayoutElement.
Button& IconButton(Parent parent, const Picture& iconPicture, Style style, IconButtonOptions options) {
    Wiring wiring;
    const Swatch swatch = Theme::SwatchOf(style);
    const Picture shape = options.Square ? Assets::Sprite("ButtonFace") : Assets::Sprite("RoundButton");
    Node& node = Element(*parent, "IconButton");
    // A smaller request is raised to MinTouch; the icon keeps its own size.
    const float size = std::max(options.Size, Theme::MinTouch);
    RectOf(node).SetSize({size, size + Theme::Lip});
    auto& button = node.Add<Button>();
    node.Add<HitArea>();
    auto& element = node.Add<LayoutElement>();
    element.PreferredWidth = element.MinWidth = size;
    element.PreferredHeight = element.MinHeight = size + Theme::Lip;

    Shadow(node, 0);
    // Lip and face use the same shape at the same size, shifted against each other. With size 100
    // and a lip of 16, the node is 100 by 116 and both pictures are 100 by 100, so a round button
    // stays round.
    Decoration(node, "Lip", shape, swatch.Lip, {0, 0, Theme::Lip, 0});
    ImageView& faceImage = Decoration(node, "Face", shape, swatch.Face, {0, 0, 0, Theme::Lip});
    Node& face = faceImage.GetNode();
    Node& iconNode = Element(face, "Icon");
    Rect& iconRect = RectOf(iconNode);
    iconRect.SetAnchor(Anchor::Center);
    iconRect.SetSize({options.IconSize, options.IconSize});
    auto& icon = iconNode.Add<ImageView>();
    icon.SetSprite(iconPicture);
    icon.Tint = Theme::TextOn(style);
    icon.PreserveAspect = true;
    icon.HitTarget = false;

    button.Face = face;
    button.PressDepth = Theme::Lip - 4;
    return button;
}

ImageView& Image(Parent parent, const Picture& picture, ImageOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "Image");
    auto& image = node.Add<ImageView>();
    image.SetSprite(picture);
    image.Tint = options.Tint;
    image.PreserveAspect = options.PreserveAspect;
    image.HitTarget = false;
    // The sprite must be set before this, as the fallback is its native size. One positive side is
    // enough to choose options.Size, and then both sides are taken from it, so set both.
    const Vec2 size = options.Size.x > 0 || options.Size.y > 0 ? options.Size : image.NativeSize();
    RectOf(node).SetSize(size);
    auto& element = node.Add<LayoutElement>();
    // Minimum and preferred are equal, so a stack short of room does not squeeze the picture.
    element.PreferredWidth = element.MinWidth = size.x;
    element.PreferredHeight = element.MinHeight = size.y;
    return image;
}

// Returns the label, so a caller can change the text later; a loose pill is fitted to its content
// on both axes.
TextView& Pill(Parent parent, std::string_view text, PillOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "Pill");
    auto& back = node.Add<ImageView>();
    back.SetSprite(Assets::Sprite("Pill"));
    back.Tint = options.Face;
    back.HitTarget = false;
    auto& stack = node.Add<StackLayout>();
    stack.Direction = Axis::X;
    stack.Spacing = 18;
    // An icon gets half the side padding that text does, 22 against 44, and the right side keeps
    // 44 in both cases.
    stack.Padding = {options.Icon.Empty() ? 44.0f : 22.0f, 44, 16, 16};
    stack.Alignment = Align::Center;
    stack.ControlWidth = stack.ControlHeight = true;
    if (!options.Icon.Empty())
        Image(node, options.Icon, {.Size = {options.TextSize * 1.2f, options.TextSize * 1.2f}});
    Node& labelNode = Element(node, "Label");
    auto& label = labelNode.Add<TextView>();
    label.SetFont(Theme::DisplayFont);
    label.SetText(text);
    label.Settings.Size = options.TextSize;
    label.Settings.Wrap = false;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    label.Tint = options.Text;
    FitIfLoose(node, *parent, Fit::Preferred, Fit::Preferred);
    return label;
}

TextField& TextInput(Parent parent, TextInputOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "TextInput");
    // Text of 50 asks for a height of 120; small text still gets a field of at least MinTouch.
    const float height = std::max(Theme::MinTouch, options.TextSize * 2.4f);
    RectOf(node).SetSize({options.Width > 0 ? options.Width : 600, height});
    auto& well = node.Add<ImageView>();
    well.SetSprite(Assets::Sprite("ButtonFace"));
    well.Tint = Theme::Sand; // takes the tap that focuses the field
    node.Add<ClipArea>();    // a long text is cut at the well's edge
    auto& element = node.Add<LayoutElement>();
    element.PreferredHeight = element.MinHeight = height;
    if (options.Width > 0)
        element.PreferredWidth = options.Width;
    else
        element.FlexibleWidth = 1;
    if (!InStack(*parent) && options.Width <= 0)
        RectOf(node).SetWidth(600);

    Node& labelNode = Element(node, "Label");
    RectOf(labelNode).Fill({Theme::Gap + 10, Theme::Gap + 10, 0, 0});
    auto& label = labelNode.Add<TextView>();
    label.SetFont(Theme::TextFont);
    label.Settings.Size = options.TextSize;
    // Typed text is shown as it is, so markup characters that a player enters do not format it.
    label.Settings.Rich = false;
    label.Settings.Wrap = false;
    // Long input first shrinks towards MinSize on its one line, and the clip area cuts what still
    // does not fit.
    label.Settings.AutoSize = true;
    label.Settings.MaxSize = options.TextSize;
    label.Settings.MinSize = std::min(options.TextSize, Theme::Type::Small);
    label.Settings.Align = TextAlign::Left;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;

    auto& field = node.Add<TextField>();
    // The field writes into this label, which is why a caller gets the field back and not the
    // label.
    field.Label = label;
    field.Placeholder = std::string(options.Placeholder);
    field.MaxLength = options.MaxLength;
    field.TextColor = Theme::Ink;
    field.PlaceholderColor = Theme::Muted;
    return field;
}

// A clipped window onto a longer Content node. Callers add their items to view.Content, which
// stacks them along the scroll direction, and not to the view's own node.
ScrollView& Scroll(Parent parent, ScrollOptions options) {
    Wiring wiring;
    Node& node = Element(*parent, "Scroll");
    Rect& rect = RectOf(node);
    // A given size wins. Otherwise a loose view fills its parent, and one in a stack takes the
    // spare room on both axes.
    if (options.Size.x > 0 || options.Size.y > 0) {
        rect.SetSize(options.Size);
        auto& element = node.Add<LayoutElement>();
        element.PreferredWidth = options.Size.x;
        element.PreferredHeight = options.Size.y;
    } else if (!InStack(*parent)) {
        rect.Fill();
    } else {
        auto& element = node.Add<LayoutElement>();
        element.FlexibleWidth = element.FlexibleHeight = 1;
    }
    node.Add<ClipArea>();
    node.Add<HitArea>(); // drags on empty room scroll too
    auto& view = node.Add<ScrollView>();
    view.Horizontal = options.Horizontal;
    view.Vertical = !options.Horizontal;

    Node& content = Element(node, "Content");
    Rect& contentRect = RectOf(content);
    // Content is held at the edge where scrolling starts and spans the view across it: the top for
    // a vertical list, the left for a horizontal one.
    contentRect.SetAnchor(options.Horizontal ? Anchor::FillLeft : Anchor::FillTop);
    auto& stack = content.Add<StackLayout>();
    stack.Direction = options.Horizontal ? Axis::X : Axis::Y;
    stack.Spacing = options.Spacing;
    stack.Padding = options.Padding;
    stack.Alignment = options.Horizontal ? Align::Left : Align::Top;
    stack.ControlWidth = stack.ControlHeight = true;
    auto& fit = content.Add<FitContent>();
    // Grows along the scroll direction only. The other axis stays at None, because the anchor
    // above already ties it to the view.
    fit.Width = options.Horizontal ? Fit::Preferred : Fit::None;
    fit.Height = options.Horizontal ? Fit::None : Fit::Preferred;
    view.Content = contentRect;
    return view;
}

} // namespace Engine::Ui

/*
 * Fills the home screen's list of games and answers its taps and drags. HomeList turns the dynamic
 * and the configured categories into rows_, and the infinite scroll shows them through
 * HomeListItem rows, which bind pooled thumbnails. A tap travels back up through the OnClick
 * callbacks to HomeList, which opens a screen or starts a mode. GameThumbsList divides a drag
 * between a row's own strip and the vertical list. Rows keep the address of their data inside
 * rows_, so UpdateList has to rebind them through Reinit after filling it again.
 */
#include "App/Home/HomeList.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/DynamicCategories.hpp"
#include "App/Home/HomeConfig.hpp"
#include "App/Home/HomeTheme.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Services/Notifications.hpp"
#include "Systems/Registries.hpp"
#include "Systems/UiUtil.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino {

using namespace Engine;
using namespace Engine::Ui;
namespace HT = HomeTheme;

namespace {

constexpr float PressOffset = -14;

// The parts both kinds of thumbnail share: shadow, lip, face with a picture well, the accent band with its title.
struct ThumbParts {
    // Plain pointers into the node tree, which owns the parts. Well is the clipping node inside
    // the well, so whatever a caller puts under it is cut to the picture's area.
    Node* Root;
    Button* Press;
    Node* Face;
    ImageView* Picture;
    ImageView* Accent;
    ImageView* AccentLip;
    TextView* Title;
    Node* Well;
};

ThumbParts BuildThumbParts(Node& parent, const char* name, Vec2 size) {
    Node& root = HT::Element(parent, name, size);
    auto& element = root.Add<LayoutElement>();
    // Minimum and preferred size are equal, so a layout that honours the minimum cannot squeeze a
    // thumbnail when a strip holds many of them.
    element.PreferredWidth = element.MinWidth = size.x;
    element.PreferredHeight = element.MinHeight = size.y;
    auto& button = root.Add<Button>();
    root.Add<HitArea>();
    HT::Decoration(root, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow,
                   {-Theme::ShadowSpread, -Theme::ShadowSpread, -Theme::ShadowSpread + Theme::ShadowDrop,
                    -Theme::ShadowSpread - Theme::ShadowDrop});
    ImageView& lip = HT::Decoration(root, "Lip", Assets::Sprite("CardLip"), Theme::Sand, {});
    Node& face = HT::Element(root, "Face", {0, 0});
    // The insets run left, right, top, bottom. The face stops Theme::Lip short of the bottom edge,
    // and the lip behind it shows there. Button and hit area sit on the root, so they stay put
    // while a press moves the face.
    RectOf(face).Fill({0, 0, 0, Theme::Lip});
    ImageView& accent = HT::Decoration(face, "Accent", Assets::Sprite("CardFace"), Colors::White, {});
    // The picture sits in a well of the card's colour, framed by the accent.
    const float inset = HT::ThumbInset;
    ImageView& well =
        HT::Decoration(face, "Well", Assets::Sprite("ButtonFace"), Theme::Paper, {inset, inset, inset, HT::ThumbBand});
    Node& clip = HT::Element(well.GetNode(), "Clip", {0, 0});
    RectOf(clip).Fill({6, 6, 6, 6});
    clip.Add<ClipArea>();
    ImageView& picture = HT::Decoration(clip, "Thumbnail", Assets::Sprite("White"), Colors::White, {});
    picture.PreserveAspect = true;
    Node& band = HT::Element(face, "Band", {0, HT::ThumbBand});
    RectOf(band).SetAnchor(Anchor::FillBottom);
    RectOf(band).SetSizeDelta({-2 * inset, HT::ThumbBand});
    auto& title = band.AddChild("Title").Add<TextView>();
    RectOf(title.GetNode()).Fill();
    title.SetFont(Theme::DisplayFont);
    title.Settings.AutoSize = true;
    // A starting value; ThumbButton::OnStart replaces it with the configured TitleFontSize.
    title.Settings.MaxSize = 60;
    title.Settings.MinSize = Theme::Type::Small;
    title.Settings.Wrap = false;
    title.Settings.Align = TextAlign::Center;
    title.Settings.VerticalAlign = TextVerticalAlign::Middle;
    title.HitTarget = false;
    return {&root, &button, &face, &picture, &accent, &lip, &title, &clip};
}

Color Darker(Color color, float by = 0.22f) {
    return {color.R * (1 - by), color.G * (1 - by), color.B * (1 - by), color.A};
}

} // namespace

// --- Press feedback ------------------------------------------------------------------------------------------------

void ThumbPress::Down() {
    Node* target = Target.Get();
    if (!target)
        return;
    // The rest position is taken at the first press alone. Taken again at a quick second press,
    // while the face is still on its way back, it would record a lowered position, and the face
    // would sink a little with each such press.
    if (!HasRest) {
        Rest = target->LocalPosition();
        HasRest = true;
    }
    Tweens::Kill(*target);
    // The offset counts from where the face is now: from a rest height of 5 it goes to -9. Up aims
    // at the stored height instead of adding 14 again, so an interrupted move leaves no lasting
    // shift.
    Tweens::LocalMoveY(*target, PressOffset, 0.1f).Relative().Ease(Ease::InSine);
}

void ThumbPress::Up() {
    Node* target = Target.Get();
    if (!target || !HasRest)
        return;
    Tweens::Kill(*target);
    Tweens::LocalMoveY(*target, Rest.y, 0.025f).Ease(Ease::Linear);
}

// Puts the face back at once, without a tween. It serves OnDisable, so that a thumbnail hidden in
// mid-press does not come back pressed down when its pool shows it again.
void ThumbPress::Reset() {
    Node* target = Target.Get();
    if (!target || !HasRest)
        return;
    Tweens::Kill(*target);
    target->SetLocalPosition(Rest);
}

// --- Both thumbnails -----------------------------------------------------------------------------------------------

void ThumbButton::OnCreate() {
    // The target is copied here, so ButtonBackground must be assigned before OnCreate runs; a
    // later change to the field would not reach the press feedback.
    press_.Target = ButtonBackground;
    Ref<ThumbButton> self(this);
    if (Button)
        Button->OnClick = [self] {
            if (self)
                self->OnButtonClicked();
        };
}

void ThumbButton::OnStart() {
    if (Title)
        Title->Settings.MaxSize = static_cast<float>(GameThumbsConfig::Instance().TitleFontSize);
}

void ThumbButton::OnDisable() {
    press_.Reset();
}

void ThumbButton::OnPointerDown(PointerEvent&) {
    press_.Down();
}

void ThumbButton::OnPointerUp(PointerEvent&) {
    press_.Up();
}

void ThumbButton::SetPicture(const std::string& sprite) {
    if (!Thumbnail)
        return;
    // Every game's thumbnail on one page: the list draws them together and leaves the games' larger home pages unused.
    static const Assets::SetHandle thumbnails = Assets::Load("HomeThumbnails");
    if (!sprite.empty() && Assets::HasSprite(sprite)) {
        Thumbnail->SetSprite(Ui::Picture(sprite));
        Thumbnail->Tint = Colors::White;
    } else {
        // An empty or unknown name clears the picture and makes it transparent. Pooled thumbnails
        // are bound again and again, and without this the previous game's picture would stay.
        Thumbnail->Sprite = {};
        Thumbnail->Tint = Colors::Clear;
    }
}

void ThumbButton::SetAccent(Color accent) {
    if (Accent)
        Accent->Tint = accent;
    if (AccentLip)
        AccentLip->Tint = Darker(accent);
}

// --- Game thumbnail ------------------------------------------------------------------------------------------------

GameThumb& GameThumb::Build(Node& parent, Vec2 size) {
    Wiring wiring;
    ThumbParts parts = BuildThumbParts(parent, "GameThumb", size);
    auto& thumb = parts.Root->Add<GameThumb>();
    thumb.Thumbnail = parts.Picture;
    thumb.Title = parts.Title;
    // The face is what a press moves; everything built under it, such as the lock, the "Soon!"
    // pill and the league banner, moves along.
    thumb.ButtonBackground = parts.Face;
    thumb.Accent = parts.Accent;
    thumb.AccentLip = parts.AccentLip;
    thumb.Button = parts.Press;

    // Locked: the picture dims under a lock, with the price below it.
    Node& locked = HT::Element(*parts.Well, "LockedContent", {0, 0});
    RectOf(locked).Fill();
    HT::Decoration(locked, "Dim", Assets::Sprite("White"), Theme::Ink.WithAlpha(0.45f), {});
    Node& lockBadge = HT::Element(locked, "Lock", {128, 128}, Anchor::Center, {0, 40});
    HT::Decoration(lockBadge, "Round", Assets::Sprite("RoundButton"), Theme::Paper, {});
    HT::Decoration(lockBadge, "Icon", Assets::Sprite("IconLock"), Theme::Ink, {28, 28, 28, 28}).PreserveAspect = true;
    // Price and LeagueBanner are empty holders. UpdateLockedContent and UpdateLeagueBanner fill
    // them once a game is bound.
    thumb.Price = HT::Element(locked, "Price", {300, 90}, Anchor::Center, {0, -90});
    thumb.LockedContent = locked;

    Node& soon = HT::Element(*parts.Face, "ComingSoonContent", {230, 70}, Anchor::TopRight, {-20, -20});
    HT::Decoration(soon, "Pill", Assets::Sprite("Pill"), Theme::SecondaryAction.Face, {});
    TextView& soonText = HT::Text(soon, "Soon!", Theme::Type::Small, Theme::Light);
    RectOf(soonText.GetNode()).Fill();
    thumb.ComingSoonContent = soon;

    thumb.LeagueBanner = HT::Element(*parts.Face, "LeagueBanner", {120, 120}, Anchor::TopLeft, {16, -16});
    locked.SetActive(false);
    soon.SetActive(false);
    thumb.LeagueBanner->SetActive(false);
    return thumb;
}

void GameThumb::OnEnable() {
    // Without a game there is nothing to refresh. A thumbnail enabled before its first binding
    // starts to listen in SetGameData instead.
    if (gameData_)
        Listen();
}

void GameThumb::OnDisable() {
    StopListening();
    // The base class resets the press feedback, so leaving out this call would keep a half-pressed
    // face.
    ThumbButton::OnDisable();
}

void GameThumb::Listen() {
    // Both OnEnable and SetGameData may get here for the same binding. A second registration would
    // overwrite unlockListener_, and the first could then no longer be removed.
    if (listening_)
        return;
    Ref<GameThumb> self(this);
    unlockListener_ = GamesManager::OnGameUnlocked().Add([self](const std::string& gameId) {
        if (self)
            self->OnGameUnlocked(gameId);
    });
    listening_ = true;
}

void GameThumb::StopListening() {
    if (!listening_)
        return;
    GamesManager::OnGameUnlocked().Remove(unlockListener_);
    listening_ = false;
}

void GameThumb::SetGameData(const GameData& gameData) {
    if (gameData_)
        StopListening();
    gameData_ = &gameData;
    std::string picture = gameData.Thumbnail;
    Color accent = gameData.ThumbAccentColor;
    bool light = gameData.ThumbTitleLightColor;
    // The loop runs to the end, so of two entries for one game the last wins. An entry replaces
    // all three values together, even with empty ones: an empty NewThumbnail leaves the picture
    // blank. With the built-in default, DIE_LAST gets "DieLast_thumbnail_10", the accent #400728
    // and a light title.
    for (const GameThumbsConfig::ThumbnailOverride& entry : GameThumbsConfig::Instance().ThumbnailOverrides) {
        if (entry.GameId != gameData.Id)
            continue;
        picture = entry.NewThumbnail;
        accent = ZintTools::ColorUtil::StringToColor(entry.NewAccentColor);
        light = entry.IsTitleLight;
    }
    SetPicture(picture);
    SetAccent(accent);
    if (Title) {
        Title->SetText(gameData.GameName);
        Title->Tint = light ? LightTitleColor : DarkTitleColor;
        // A light title gets a shadow in a darker tone of the accent; for a dark one the shadow is
        // made clear, which also wipes the shadow left by an earlier game.
        Title->ShadowColor = light ? Darker(accent, 0.45f).WithAlpha(0.55f) : Colors::Clear;
        Title->ShadowOffset = {0, -4};
    }
    UpdateLockedContent();
    if (ComingSoonContent)
        ComingSoonContent->SetActive(gameData.IsComingSoon);
    // An inactive thumbnail does not register here; OnEnable does it when the thumbnail is shown.
    if (GetNode().ActiveInHierarchy() && Enabled())
        Listen();
    UpdateLeagueBanner();
}

void GameThumb::UpdateLockedContent() {
    if (!gameData_)
        return;
    const bool unlocked = GamesPersistence::Get(gameData_->Id).IsUnlocked.Value();
    if (LockedContent)
        LockedContent->SetActive(!unlocked);
    const int price = GamesManager::GetUnlockGamePrice(gameData_->Id);
    // The tag is rebuilt only when the price differs from the one last shown, so repeated bindings
    // and unlock events at the same price leave the nodes alone.
    if (Price && price != shownPrice_) {
        shownPrice_ = price;
        Node& holder = *Price;
        // Going from the last child down keeps the remaining indexes valid even if a destroyed
        // child leaves its parent at once.
        for (int i = holder.ChildCount() - 1; i >= 0; --i)
            holder.Child(i).Destroy();
        if (Screens::CreatePriceTag) {
            Node& tag = Screens::CreatePriceTag(holder, price);
            Place(tag, Anchor::Center);
        }
    }
}

// The id is ignored on purpose of price: the first unlock is free, so unlocking one game can
// change what the others cost, and all listening thumbnails have to look again.
void GameThumb::OnGameUnlocked(const std::string&) {
    UpdateLockedContent();
}

bool GameThumb::IsLeagueBadgeShown() const {
    return LeagueBanner && LeagueBanner->ActiveSelf();
}

void GameThumb::UpdateLeagueBanner() {
    if (!LeagueBanner || !gameData_)
        return;
    Node& banner = *LeagueBanner;
    for (int i = banner.ChildCount() - 1; i >= 0; --i)
        banner.Child(i).Destroy();
    bool show = false;
    if (ShowLeagueBadges && RemoteConfigManager::GetBool(RemoteConfigManager::LEAGUES_SHOW_BADGE_ON_THUMBS)) {
        const int league = Leagues::LeaguesManager::GetLeagueIndex(gameData_->Id);
        const int starts = Leagues::LeaguesPersistence::Get(gameData_->Id).CurrentLeagueMatchStarts.Value();
        // A game at league index 0 with no match started shows no badge; one started match, or a
        // higher league, is enough to show it.
        show = league != 0 || starts != 0;
    }
    if (show) {
        // The registered factory comes first. Without it the league's own banner sprite is used,
        // provided the league data exists and names one.
        if (Screens::CreateLeagueBadge) {
            Screens::CreateLeagueBadge(banner, *gameData_);
        } else if (const LeagueData* league = Leagues::LeaguesManager::GetLeagueData(gameData_->Id);
                   league && !league->GameThumbBanner.empty()) {
            HT::Decoration(banner, "Banner", Ui::Picture(league->GameThumbBanner), Colors::White, {}).PreserveAspect =
                true;
        }
    }
    banner.SetActive(show);
}

void GameThumb::OnButtonClicked() {
    if (OnClick)
        OnClick(*this);
}

// --- Special-mode thumbnail ----------------------------------------------------------------------------------------

SpecialGameModeThumb& SpecialGameModeThumb::Build(Node& parent, Vec2 size) {
    Wiring wiring;
    ThumbParts parts = BuildThumbParts(parent, "SpecialGameModeThumb", size);
    auto& thumb = parts.Root->Add<SpecialGameModeThumb>();
    thumb.Thumbnail = parts.Picture;
    thumb.Title = parts.Title;
    thumb.ButtonBackground = parts.Face;
    thumb.Accent = parts.Accent;
    thumb.AccentLip = parts.AccentLip;
    thumb.Button = parts.Press;
    return thumb;
}

void SpecialGameModeThumb::SetSpecialGameModeData(const SpecialGameModeData& data) {
    // The address is kept for the later tap, so the data must outlive this binding.
    data_ = &data;
    SetPicture(data.Thumbnail);
    if (Title) {
        Title->SetText(data.Title);
        Title->Tint = data.ThumbnailTitleColor;
        Title->ShadowColor = Darker(data.ThumbAccentColor, 0.45f).WithAlpha(0.55f);
        Title->ShadowOffset = {0, -4};
    }
    SetAccent(data.ThumbAccentColor);
}

void SpecialGameModeThumb::OnButtonClicked() {
    if (OnClick)
        OnClick(*this);
}

// --- Nested drag ---------------------------------------------------------------------------------------------------

ScrollView* GameThumbsList::Own() {
    if (!own_)
        own_ = Get<ScrollView>();
    return own_.Get();
}

ScrollView* GameThumbsList::Parent() {
    if (!parent_) {
        // The search starts one node up because this strip has a ScrollView of its own, which is
        // not the one wanted. The result is cached, and while none is found the search is repeated
        // on the next call.
        Node* up = GetNode().Parent();
        parent_ = up ? up->GetInParents<ScrollView>(true) : nullptr;
    }
    return parent_.Get();
}

bool GameThumbsList::CanChooseScrollTarget(Vec3 beginDragPosition, Vec3 currentDragPosition) const {
    return glm::distance(beginDragPosition, currentDragPosition) > ChooseDistance;
}

bool GameThumbsList::ShouldScrollThisRect(Vec3 beginDragPosition, Vec3 currentDragPosition) {
    const Vec3 delta = currentDragPosition - beginDragPosition;
    // A tie goes to the vertical list: a move of (30, 30) leaves this strip still, (31, 30)
    // scrolls it. The sign does not matter.
    return std::abs(delta.x) > std::abs(delta.y);
}

void GameThumbsList::OnInitializeDrag(PointerEvent& event) {
    ScrollView* parent = Parent();
    ScrollView* own = Own();
    const auto moving = [](const ScrollView* view) {
        return view && glm::length(view->Velocity()) > HomeList::CatchSpeed;
    };
    // Both speeds are read before the press is passed to the parent, so the answer tells how
    // things moved before that view reacted. HomeList keeps it until TakeTap, where a press that
    // caught a moving list does not count as a tap.
    const bool caught = moving(parent) || moving(own);
    if (parent)
        parent->OnInitializeDrag(event);
    if (HomeList* list = GetNode().GetInParents<HomeList>())
        list->SetPressCaughtMotion(caught);
}

void GameThumbsList::OnBeginDrag(PointerEvent& event) {
    // The direction is open again at the start of a drag. The parent is told of the drag right
    // away, so that it can follow the finger until the choice falls.
    scrollTargetChosen_ = false;
    scrollThisRect_ = false;
    beginDragPosition_ = event.WorldPosition;
    if (ScrollView* parent = Parent())
        parent->OnBeginDrag(event);
}

void GameThumbsList::OnDrag(PointerEvent& event) {
    // The choice falls once per drag, at the first move beyond ChooseDistance. From (100, 100) to
    // (130, 110) the distance is about 31.6; if that is enough, 30 across against 10 up picks this
    // strip. The view that loses gets its OnEndDrag here, in mid-drag, so that it does not stay in
    // a drag it no longer follows.
    if (!scrollTargetChosen_ && CanChooseScrollTarget(beginDragPosition_, event.WorldPosition)) {
        scrollTargetChosen_ = true;
        if (ShouldScrollThisRect(beginDragPosition_, event.WorldPosition)) {
            scrollThisRect_ = true;
            if (ScrollView* parent = Parent())
                parent->OnEndDrag(event);
        } else if (ScrollView* own = Own()) {
            own->OnEndDrag(event);
            // The strip may have moved a little before the choice; stopping it keeps that bit of
            // speed from carrying it on sideways while the list scrolls.
            own->StopMovement();
        }
    }
    if (!scrollThisRect_)
        if (ScrollView* parent = Parent())
            parent->OnDrag(event);
}

void GameThumbsList::OnEndDrag(PointerEvent& event) {
    // When the strip won, the parent already had its OnEndDrag in OnDrag and must not get a second
    // one.
    if (!scrollThisRect_)
        if (ScrollView* parent = Parent())
            parent->OnEndDrag(event);
}

// --- One row -------------------------------------------------------------------------------------------------------

namespace {
// Grows a pool of thumbnails to the number of entries (the pool never shrinks), binds one to each entry and hides
// the rest.
template <class Thumb, class Entry, class Bind>
void FillPool(std::vector<Ref<Thumb>>& pool, const std::vector<const Entry*>& entries, Node& parent, Bind bind) {
    while (pool.size() < entries.size())
        pool.emplace_back(&Thumb::Build(parent, HT::ThumbSize));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Thumb* thumb = pool[i].Get();
        // A thumbnail destroyed from outside leaves an empty slot, which is passed over, so its
        // entry is not shown.
        if (!thumb)
            continue;
        const bool used = i < entries.size();
        // Activation comes before binding because SetGameData registers its unlock listener only
        // on an active thumbnail. With a pool of 7 and 2 entries, the first 2 are bound and the
        // other 5 hidden.
        thumb->GetNode().SetActive(used);
        if (used)
            bind(*thumb, *entries[i]);
    }
}
} // namespace

HomeListItem& HomeListItem::Build(Node& parent, float width) {
    Wiring wiring;
    Node& row = HT::Element(parent, "HomeListItem", {width, HomeList::RowSize}, Anchor::Top);
    auto& rowElement = row.Add<LayoutElement>();
    rowElement.FlexibleWidth = 1;
    auto& item = row.Add<HomeListItem>();

    Node& category = HT::Element(row, "CategoryContent", {0, 0});
    RectOf(category).Fill();
    // A row holds both kinds of content, category and share card, for its whole life;
    // SetListItemType picks the one that shows, so any row object can serve any index.
    item.CategoryItemTypeContent = category;
    Node& titleRow = HT::Element(category, "TitleRow", {0, HT::RowTitleHeight});
    RectOf(titleRow).SetAnchor(Anchor::FillTop);
    RectOf(titleRow).SetSizeDelta({-2 * Theme::Margin, HT::RowTitleHeight});
    auto& titleStack = titleRow.Add<StackLayout>();
    titleStack.Direction = Axis::X;
    titleStack.Spacing = 14;
    titleStack.Alignment = Align::Left;
    titleStack.ControlWidth = titleStack.ControlHeight = false;
    Node& iconNode = HT::Element(titleRow, "CategoryIcon", {64, 64});
    auto& icon = iconNode.Add<ImageView>();
    icon.PreserveAspect = true;
    icon.HitTarget = false;
    item.CategoryIconImage = icon;
    iconNode.SetActive(false);
    TextView& title = HT::Text(titleRow, "", CategoryTitleSize, Theme::Ink, TextAlign::Left);
    RectOf(title.GetNode()).SetSize({width - 2 * Theme::Margin - 80, HT::RowTitleHeight});
    item.CategoryNameLabel = title;

    ScrollView& strip = Scroll(
        category, {.Horizontal = true, .Spacing = HT::ThumbSpacing, .Padding = {Theme::Margin, Theme::Margin, 0, 0}});
    strip.GetNode().SetName("GameThumbs");
    Rect& stripRect = RectOf(strip.GetNode());
    stripRect.SetAnchors({0, 1}, {0, 1});
    // With the pivot in the top left corner, the scale set by FitStrip shrinks the strip towards
    // that corner, and it stays under the title.
    stripRect.SetPivot({0, 1});
    stripRect.SetSizeDelta({width, HT::StripHeight});
    stripRect.SetPosition({0, -HT::RowTitleHeight});
    strip.MovementType = Movement::Elastic;
    strip.GetNode().Add<GameThumbsList>();
    item.GameThumbsScrollRect = strip;
    item.GameThumbsParent = strip.Content->GetNode();
    // The pools start with one thumbnail of each kind.
    GameThumb::Build(strip.Content->GetNode(), HT::ThumbSize);
    // OnCreate collects these children into the two pools, and FillPool adds further ones under
    // the same parent. Games therefore come before special modes in the pools' first entries.
    SpecialGameModeThumb::Build(strip.Content->GetNode(), HT::ThumbSize);

    // The share row: a card with the fellow and a button.
    Node& share = HT::Element(row, "ShareContent", {0, 0});
    RectOf(share).Fill({Theme::Margin, Theme::Margin, 40, 90});
    item.ShareGameItemTypeContent = share;
    HT::Decoration(share, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow,
                   {-Theme::ShadowSpread, -Theme::ShadowSpread, -Theme::ShadowSpread + Theme::ShadowDrop,
                    -Theme::ShadowSpread - Theme::ShadowDrop - Theme::Lip});
    HT::Decoration(share, "Lip", Assets::Sprite("CardLip"), Theme::SecondaryAction.Lip,
                   {0, 0, Theme::Lip, -Theme::Lip});
    HT::Decoration(share, "Face", Assets::Sprite("CardFace"), Theme::SecondaryAction.Face, {});
    HT::Decoration(share, "Rays", Assets::Sprite("Rays"), Colors::White.WithAlpha(0.12f), {-200, -200, -200, -200})
        .PreserveAspect = true;
    // The fellow, the pitch and the button keep a phone's card width between them, in the middle of a wider card.
    Node& body = HT::Element(share, "Body", {0, 0});
    RectOf(body).SetAnchors({0.5f, 0}, {0.5f, 1});
    RectOf(body).SetSizeDelta({Ui::Canvas::DefaultReference.x - 2 * Theme::Margin, 0});
    Node& fellow = HT::Element(body, "Fellow", {250, 250}, Anchor::Left, {40, 10});
    HT::Decoration(fellow, "Picture", Assets::Sprite("Fellow"), Colors::White, {}).PreserveAspect = true;
    TextView& pitch = HT::Text(body, "More friends,\nmore fun!", Theme::Type::Heading, Theme::Light, TextAlign::Left);
    Place(pitch.GetNode(), Anchor::TopLeft, {310, -60});
    RectOf(pitch.GetNode()).SetSize({560, 150});
    pitch.ShadowColor = Theme::SecondaryAction.Lip;
    Node& buttonHolder = HT::Element(body, "ShareHolder", {520, 160}, Anchor::BottomLeft, {300, 50});
    Button& shareButton =
        TextButton(buttonHolder, "Share Duomino", Style::Primary, {.Width = 520, .Icon = Assets::Sprite("IconShare")});
    Place(shareButton.GetNode(), Anchor::Center);
    shareButton.GetNode().SetName("ShareGameButton");
    item.ShareGameButton = shareButton;
    // Hidden until SetListItemType turns the row into the share row.
    share.SetActive(false);
    return item;
}

void HomeListItem::OnCreate() {
    InfiniteScrollItem::OnCreate();
    Ref<HomeListItem> self(this);
    if (GameThumbsParent)
        for (int i = 0; i < GameThumbsParent->ChildCount(); ++i) {
            Node& child = GameThumbsParent->Child(i);
            if (auto* thumb = child.Get<GameThumb>())
                gameThumbs_.emplace_back(thumb);
            if (auto* special = child.Get<SpecialGameModeThumb>())
                specialThumbs_.emplace_back(special);
        }
    if (ShareGameButton)
        ShareGameButton->OnClick = [self] {
            if (self)
                self->OnShareGameButtonClicked();
        };
    // Remembered before any category is bound, so that a reused row can return to its own colour
    // after one with an override.
    if (CategoryNameLabel)
        titleTemplateColor_ = CategoryNameLabel->Tint;
    if (GameThumbsScrollRect) {
        // The view is remembered apart from the public field, so OnDestroy removes the listener
        // from the view it was added to, even if the field has been changed since.
        listenedStrip_ = GameThumbsScrollRect;
        stripListener_ = GameThumbsScrollRect->OnChanged.Add([self](Vec2 position) {
            // The callback is looked up at the time of the event, as HomeList clears and replaces
            // it whenever it binds the row.
            if (self && self->OnGameThumbsListScrolled)
                self->OnGameThumbsListScrolled(*self, position.x);
        });
    }
}

void HomeListItem::OnDestroy() {
    if (ScrollView* strip = listenedStrip_.Get())
        strip->OnChanged.Remove(stripListener_);
}

void HomeListItem::SetListItemType(ItemType type) {
    // The type is stored first because FitStrip, called at the end, reads it to choose the scale.
    type_ = type;
    const bool share = type == ItemType::ShareGame;
    if (CategoryItemTypeContent)
        CategoryItemTypeContent->SetActive(!share);
    if (ShareGameItemTypeContent)
        ShareGameItemTypeContent->SetActive(share);
    if (CategoryNameLabel)
        CategoryNameLabel->Settings.Size = type == ItemType::SmallCategory ? SmallCategoryTitleSize : CategoryTitleSize;
    FitStrip(RectOf(GetNode()).Width());
}

float HomeListItem::ThumbFit(float room) {
    const float pitch = HT::ThumbSize.x + HT::ThumbSpacing;
    // Past this check at least one thumbnail stands whole, so the divisor below is never zero.
    if (room <= pitch)
        return 1;
    // How much of the first thumbnail not wholly in view shows, as a part of its width (0 when only a gap does).
    const float whole = std::floor(room / pitch);
    // What is left after the whole steps can reach into the gap behind the next thumbnail, so it
    // is capped at one width. With thumbnails of 300 and gaps of 20, a room of 1270 leaves 310,
    // which counts as 300: a peek of 1.
    const float peek = std::min(room - whole * pitch, HT::ThumbSize.x) / HT::ThumbSize.x;
    if (peek >= MinPeek && peek <= MaxPeek)
        return 1;
    // Too little of it shows (or all of it): the thumbnails shrink until `whole` of them, or one more, stand whole
    // with FitPeek of the next beside them.
    const float shown = peek < MinPeek ? whole : whole + 1;
    // Suppose thumbnails of 300, gaps of 20 and a FitPeek of 0.3. A room of 1000 holds 3 steps of
    // 320 and a peek of 40 / 300 = 0.13; if that is under MinPeek, the scale is 1000 / (960 + 90)
    // = 0.95. A room of 1270 has a peek of 1, so 4 are to stand whole: 1270 / (1280 + 90) = 0.93.
    return room / (shown * pitch + FitPeek * HT::ThumbSize.x);
}

void HomeListItem::FitStrip(float width) {
    if (!GameThumbsScrollRect)
        return;
    // A small row shows its strip at a smaller scale; either way the strip spans the row and its thumbnails are
    // sized from the row's width, so that part of the next one shows wherever the row goes on past the screen.
    const float base = type_ == ItemType::SmallCategory ? SmallCategoryScale : 1.0f;
    // ThumbFit works in unscaled units, so the room is divided by base first and the result
    // multiplied by it. A base of 0.8 and a room of 1040 ask for the fit of 1300. One margin is
    // taken off, for the padding before the first thumbnail.
    const float scale = base * ThumbFit((width - Theme::Margin) / base);
    Node& strip = GameThumbsScrollRect->GetNode();
    // Arrange calls this during layout, so scale and size are written only when they differ.
    if (strip.LocalScale().x != scale)
        strip.SetLocalScale(Vec3(scale, scale, 1));
    // The width is divided by the scale so that the scaled strip again spans the row: 1080 at a
    // scale of 0.9 needs 1200.
    const Vec2 size{width / scale, HT::StripHeight};
    if (RectOf(strip).SizeDelta() != size)
        RectOf(strip).SetSizeDelta(size);
    // The first thumbnail lines up with the row's title whatever the scale.
    if (GameThumbsParent)
        if (auto* stack = GameThumbsParent->Get<StackLayout>())
            stack->Padding.Left = stack->Padding.Right = Theme::Margin / scale;
}

// Refits the strip whenever the row's width is laid out. The height plays no part in the fit, so
// the other axis is left alone.
void HomeListItem::Arrange(Axis axis, Rect& self, std::span<Rect* const>) {
    if (axis == Axis::X)
        FitStrip(self.Width());
}

void HomeListItem::SetCategoryData(const HomeListCategoryData& categoryData,
                                   std::function<void(GameThumb&)> onThumbClicked,
                                   std::function<void(SpecialGameModeThumb&)> onSpecialGameModeThumbClicked) {
    // Only the address is stored; HomeList passes data that lives in rows_, and it has to stay
    // there while this row is bound.
    categoryData_ = &categoryData;
    if (CategoryNameLabel) {
        CategoryNameLabel->SetText(categoryData.CategoryName);
        CategoryNameLabel->Tint = categoryData.CategoryNameColorOverride.empty()
                                      ? titleTemplateColor_
                                      : ZintTools::ColorUtil::StringToColor(categoryData.CategoryNameColorOverride);
    }
    if (CategoryIconImage) {
        // A name without a sprite hides the icon just as an empty one does, so a reused row does
        // not show the icon of its previous category.
        const bool icon = !categoryData.CategoryIcon.empty() && Assets::HasSprite(categoryData.CategoryIcon);
        if (icon)
            CategoryIconImage->SetSprite(Ui::Picture(categoryData.CategoryIcon));
        CategoryIconImage->GetNode().SetActive(icon);
    }
    if (!GameThumbsParent)
        return;
    Node& parent = *GameThumbsParent;
    // The binders run before FillPool returns, so they may capture by reference; the click
    // callbacks are copied into the thumbnails because they are called later.
    FillPool(gameThumbs_, categoryData.Games, parent, [&](GameThumb& thumb, const GameData& game) {
        thumb.SetGameData(game);
        // HomeList reads this name on a tap, to remember the category the game was chosen from.
        thumb.CategoryName = categoryData.CategoryName;
        thumb.OnClick = onThumbClicked;
    });
    FillPool(specialThumbs_, categoryData.SpecialGameModes, parent,
             [&](SpecialGameModeThumb& thumb, const SpecialGameModeData& data) {
                 thumb.SetSpecialGameModeData(data);
                 thumb.OnClick = onSpecialGameModeThumbClicked;
             });
}

void HomeListItem::ScrollToGame(const GameData& gameData) {
    if (!GameThumbsScrollRect)
        return;
    // Hidden thumbnails of the pool can still hold the game of an earlier binding, hence the test
    // for an active node. If the row does not show the game, the strip stays where it is.
    for (const Ref<GameThumb>& thumb : gameThumbs_)
        if (thumb && thumb->GetNode().ActiveSelf() && thumb->Game() && thumb->Game()->Id == gameData.Id) {
            // Freshly bound thumbnails may not have been placed yet, and centring needs their
            // current positions.
            Layout::Force(GetNode());
            ZintTools::ScrollRectExtensions::CenterOnChild(*GameThumbsScrollRect, RectOf(thumb->GetNode()));
            return;
        }
}

void HomeListItem::SetGameThumbsListScrollValue(float value) {
    if (GameThumbsScrollRect)
        GameThumbsScrollRect->SetHorizontalPosition(value);
}

// Passes the index on to HomeList, which fills the row from rows_; the row does not know the
// list's data itself.
void HomeListItem::SetItemIndex(int index) {
    if (OnItemSetIndex)
        OnItemSetIndex(*this, index);
}

void HomeListItem::OnShareGameButtonClicked() {
    NativeShare::NativeShareManager::ShareText(
        RemoteConfigManager::GetString(RemoteConfigManager::APP_SHARE_ANDROID_TEXT));
    HT::SendEvent("SHARE_GAME_CLICKED");
}

// --- The list ------------------------------------------------------------------------------------------------------

void HomeList::OnStart() {
    if (!RemoteConfigManager::GetBool(RemoteConfigManager::AUTO_OPEN_GAME_HOME_AFTER_GAME))
        return;
    const GameData* last = FlowController::LastPlayedGameData;
    const GameMode mode = FlowController::LastPlayedGameMode;
    // The pointer is null when no game is on record. Modes that are neither standard nor league do
    // not reopen a game home.
    if (last && (GameModeMethods::IsStandard(mode) || GameModeMethods::IsLeagues(mode)))
        Screens::Call("ShowGameHome", Screens::ShowGameHome, *last, mode);
}

void HomeList::UpdateList(const std::vector<HomeListCategoryData>& categoriesData) {
    using namespace DynamicCategories;
    // The rows are built in the order they are shown: random game, play again, for you, the given
    // categories, and the share row at the end. The first three appear only when enabled or not
    // empty. This also drops the stored scroll positions of the strips.
    rows_.clear();
    if (RandomGameManager::Config().Enabled) {
        ListDataItem row;
        row.Type = HomeListItem::ItemType::SmallCategory;
        row.CategoryData.CategoryName = RandomGameManager::Config().CategoryName;
        row.CategoryData.SpecialGameModes.push_back(&RandomGameManager::SpecialGameMode());
        rows_.push_back(std::move(row));
    }
    const std::vector<const GameData*> playAgain = PlayAgainCategory::GetGameList(SelectedGameMode);
    if (!playAgain.empty()) {
        ListDataItem row;
        row.Type = HomeListItem::ItemType::SmallCategory;
        row.CategoryData.CategoryName = PlayAgainCategory::Config().CategoryName;
        row.CategoryData.Games = playAgain;
        rows_.push_back(std::move(row));
    }
    // The for-you category is given the ids of the play-again games, so the play-again list has to
    // be made before it.
    std::vector<std::string> playAgainIds;
    for (const GameData* game : playAgain)
        playAgainIds.push_back(game->Id);
    const std::vector<const GameData*> forYou = ForYouCategory::GetGameList(SelectedGameMode, playAgainIds);
    if (!forYou.empty()) {
        ListDataItem row;
        row.Type = HomeListItem::ItemType::SmallCategory;
        row.CategoryData.CategoryName = ForYouCategory::Config().CategoryName;
        row.CategoryData.Games = forYou;
        rows_.push_back(std::move(row));
    }
    for (const HomeListCategoryData& category : categoriesData) {
        ListDataItem row;
        row.Type = HomeListItem::ItemType::Category;
        row.CategoryData = category;
        rows_.push_back(std::move(row));
    }
    ListDataItem share;
    share.Type = HomeListItem::ItemType::ShareGame;
    // The share row is added in any case, so the list has at least one row.
    rows_.push_back(std::move(share));

    if (!List)
        return;
    Layout::Force();
    Ref<HomeList> self(this);
    // rows_ must be complete by now, as the callbacks look into it by index. The first one hooks a
    // row object up to OnItemSetIndex, the second gives the size for an index, before any row
    // object needs to exist for it.
    List->Reinit(
        static_cast<int>(rows_.size()),
        [self](InfiniteScroll::InfiniteScrollItem& item) {
            auto& row = static_cast<HomeListItem&>(item);
            row.OnItemSetIndex = [self](HomeListItem& shown, int index) {
                if (self)
                    self->OnItemSetIndex(shown, index);
            };
        },
        [self](int index) {
            // An index outside the rows, or a list that is gone, still gets a usable size.
            if (!self || index < 0 || index >= static_cast<int>(self->rows_.size()))
                return RowSize;
            return self->rows_[static_cast<std::size_t>(index)].Type == HomeListItem::ItemType::SmallCategory
                       ? SmallRowSize
                       : RowSize;
        });
    List->ScrollToItemTop(0);
}

void HomeList::OnItemSetIndex(HomeListItem& item, int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        return;
    ListDataItem& row = rows_[static_cast<std::size_t>(index)];
    // The type goes first: it decides which content shows and at which scale the strip is fitted,
    // before the thumbnails are bound.
    item.SetListItemType(row.Type);
    if (row.Type != HomeListItem::ItemType::ShareGame) {
        Ref<HomeList> self(this);
        item.SetCategoryData(
            row.CategoryData,
            [self](GameThumb& thumb) {
                if (self)
                    self->OnGameThumbClicked(thumb);
            },
            [self](SpecialGameModeThumb& thumb) {
                if (self)
                    self->OnSpecialGameModeThumbClicked(thumb);
            });
    }
    // The scroll value is a part of the strip's scrollable length, which is known only after the
    // new thumbnails are laid out; restored earlier, it would land elsewhere.
    Layout::Force(item.GetNode());
    // The callback is off while the stored position is put back, so that this move is not reported
    // as the player's own scrolling. It is attached again afterwards.
    item.OnGameThumbsListScrolled = {};
    item.SetGameThumbsListScrollValue(row.GameThumbsListScrollValue);
    Ref<HomeList> self(this);
    item.OnGameThumbsListScrolled = [self](HomeListItem& shown, float value) {
        if (self)
            self->OnGameThumbsListScrolled(shown, value);
    };
}

void HomeList::OnGameThumbsListScrolled(HomeListItem& item, float scrollValue) {
    // The row's current index is read at the time of the event, since the same row object serves
    // different indexes as the list scrolls.
    const int index = item.ItemIndex;
    if (index < 0 || index >= static_cast<int>(rows_.size()))
        return;
    // An elastic strip can be pulled past its ends: 1.05 is stored as 1, so the row comes back
    // resting at its end.
    rows_[static_cast<std::size_t>(index)].GameThumbsListScrollValue = std::clamp(scrollValue, 0.0f, 1.0f);
}

// Tells whether a tap counts and uses up the flag: the tap of a press that caught a moving list is
// refused once, and the next is accepted unless its press sets the flag again.
bool HomeList::TakeTap() {
    const bool caught = pressCaughtMotion_;
    pressCaughtMotion_ = false;
    return !caught;
}

void HomeList::OnGameThumbClicked(GameThumb& gameThumb) {
    const GameData* game = gameThumb.Game();
    if (!game || !TakeTap())
        return;
    // An unlocked game that is coming soon ignores the tap, though the tap has used up the flag by
    // then. A locked one gets the unlock dialog whether it is coming soon or not.
    if (GamesPersistence::Get(game->Id).IsUnlocked.Value()) {
        if (game->IsComingSoon)
            return;
        Screens::Call("ShowGameHome", Screens::ShowGameHome, *game, SelectedGameMode);
        LastSelectedCategoryName = gameThumb.CategoryName;
        LogGameSelected(game->Id);
    } else {
        Screens::Call("ShowUnlockGame", Screens::ShowUnlockGame, *game);
    }
}

void HomeList::OnSpecialGameModeThumbClicked(SpecialGameModeThumb& specialGameModeThumb) {
    const SpecialGameModeData* data = specialGameModeThumb.Data();
    if (!data || !TakeTap())
        return;
    // A mode without a starter does nothing on a tap, yet the selection is still logged.
    if (data->Starter)
        data->Starter(SelectedGameMode);
    LogGameSelected(data->Id);
}

void HomeList::LogGameSelected(const std::string& gameId) {
    auto& selected = Persistence::GamesSelectedOnce();
    const std::vector<std::string>& ids = selected.Value();
    if (std::find(ids.begin(), ids.end(), gameId) != ids.end())
        return;
    // Sent before the id is added, so the index is the number of ids held so far: 0 for the first
    // game ever chosen, 2 for the third.
    HT::SendEvent("GAME_SELECTED_FIRST_TIME",
                  {{"GAME_ID", gameId}, {"GAME_SELECTED_INDEX", static_cast<long long>(ids.size())}});
    selected.Edit().push_back(gameId);
    // Saved at once, so that a restart does not send the event for this id a second time.
    selected.ForceSave();
}

void HomeList::ShowHowToPlayIfNeeded(const GameData& gameData, std::function<void()> startGameCallback) {
    // The slides open only if the setting is on, they have not been shown for this game, the game
    // has some, and the call succeeds. The screen then receives the callback; in all other cases,
    // a failed call included, it runs below, so the game still starts.
    if (RemoteConfigManager::GetBool(RemoteConfigManager::AUTO_SHOW_HOW_TO_PLAY) &&
        !GamesPersistence::Get(gameData.Id).HowToPlayDisplayed.Value() && gameData.HasHowToPlaySlides() &&
        Screens::Call("ShowHowToPlay", Screens::ShowHowToPlay, gameData, startGameCallback))
        return;
    if (startGameCallback)
        startGameCallback();
}

HomeListItem* HomeList::ItemShowing(int index) const {
    if (!List)
        return nullptr;
    // A hidden row object can keep the index it last showed, so the node must be active too. Null
    // means that no row object shows this index at the moment.
    for (const auto& item : List->Items())
        if (item && item->ItemIndex == index && item->GetNode().ActiveSelf())
            return static_cast<HomeListItem*>(item.Get());
    return nullptr;
}

void HomeList::TapThumbAt(const std::vector<Touch>& touches) {
    auto* canvas = GetNode().GetInParents<Canvas>();
    if (!canvas)
        return;
    for (const Touch& touch : touches) {
        if (!touch.IsEnding())
            continue;
        const Vec3 world = canvas->ScreenToWorld(touch.Position);
        for (GameThumb* thumb : GetNode().GetAllInChildren<GameThumb>())
            if (RectOf(thumb->GetNode()).ContainsWorld(world)) {
                // This tap does not come through a press on the strip, so an old flag is cleared
                // first; otherwise TakeTap could refuse it.
                pressCaughtMotion_ = false;
                OnGameThumbClicked(*thumb);
                return;
            }
        for (SpecialGameModeThumb* thumb : GetNode().GetAllInChildren<SpecialGameModeThumb>())
            if (RectOf(thumb->GetNode()).ContainsWorld(world)) {
                pressCaughtMotion_ = false;
                OnSpecialGameModeThumbClicked(*thumb);
                return;
            }
        // Only the first ending touch is looked at, whether or not it hit a thumbnail.
        return;
    }
}

void HomeList::ScrollToGame(const std::string& categoryName, const GameData& gameData) {
    if (!List)
        return;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        const ListDataItem& row = rows_[static_cast<std::size_t>(i)];
        if (row.Type == HomeListItem::ItemType::ShareGame)
            continue;
        // An empty name matches any category. The first row with the game then wins, so a
        // play-again row is chosen before the game's regular category.
        if (!categoryName.empty() && row.CategoryData.CategoryName != categoryName)
            continue;
        const auto& games = row.CategoryData.Games;
        if (std::none_of(games.begin(), games.end(), [&](const GameData* game) { return game->Id == gameData.Id; }))
            continue;
        List->ScrollToItemCentered(i);
        // The list is brought up to date at once, so that a row object is bound to the index
        // before ItemShowing looks for it. If none shows it even so, the search goes on with the
        // next row that holds the game.
        List->UpdateScroll();
        if (HomeListItem* item = ItemShowing(i)) {
            item->ScrollToGame(gameData);
            return;
        }
    }
}

} // namespace Zintworks::Duomino

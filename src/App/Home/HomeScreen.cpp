/*
 * Builds the home scene in code and registers it, with its dialogs and start prompts, for the rest
 * of the app. Install runs once and names BuildHomeScene as the builder of the home scene. The
 * builder lays out the top bar, the tab row, the list area, the onboarding layer and the dialog
 * layer under one safe area, in that order, so that later layers lie above earlier ones. HomeTabs
 * is the meeting point: each part is handed to it as a reference or a callback while the scene is
 * built. The callbacks hold Refs and test them before use, because they may run after their node
 * has gone.
 */
#include "App/Home/HomeScreen.hpp"

#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/StartPrompts.hpp"
#include "App/Home/DynamicCategories.hpp"
#include "App/Home/HomeConfig.hpp"
#include "App/Home/HomeList.hpp"
#include "App/Home/HomeTabs.hpp"
#include "App/Home/HomeTheme.hpp"
#include "App/Home/RandomGameDialog.hpp"
#include "App/Home/Settings.hpp"
#include "App/Match/GameHistoryDialog.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/ButtonPressEffect.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::Home {

using namespace Engine;
using namespace Engine::Ui;
namespace HT = HomeTheme;

namespace {

// The running score's bar at the foot of the list: its place, and the band the list leaves it while it shows.
constexpr Vec2 ScoreBarSize{700, 130};
constexpr float ScoreBarLift = 110;
// 110 of lift, 130 of bar and 24 of air: the list ends 264 units above the bottom of its area
// while the bar shows.
constexpr float ScoreBarBand = ScoreBarLift + ScoreBarSize.y + 24;

HomeTabButton& TabButton(Node& parent, const char* name, const char* label, const char* icon) {
    Wiring wiring;
    Node& root = HT::Element(parent, name, {200, HT::TabsHeight});
    auto& element = root.Add<LayoutElement>();
    // The tabs have equal flexible widths, so the row shares its width evenly among them; the 200
    // given above is only a starting size.
    element.FlexibleWidth = 1;
    element.PreferredHeight = element.MinHeight = HT::TabsHeight;
    auto& button = root.Add<Button>();
    root.Add<HitArea>();
    ImageView& active =
        HT::Decoration(root, "ActiveBackground", Assets::Sprite("PanelHeader"), Theme::Paper, {6, 6, 14, 0});
    Node& iconNode = HT::Element(root, "Icon", {84, 84}, Anchor::Top, {0, -30});
    auto& iconImage = iconNode.Add<ImageView>();
    iconImage.SetSprite(Ui::Picture(icon));
    iconImage.PreserveAspect = true;
    // The picture takes no touches, so a tap on it counts for the tab's button.
    iconImage.HitTarget = false;
    TextView& text = HT::Text(root, label, Theme::Type::Small, Theme::Light);
    Place(text.GetNode(), Anchor::Bottom, {0, 26});
    RectOf(text.GetNode()).SetSize({200, 50});
    // A label too long for its 200 by 50 box shrinks, but not below 28.
    text.Settings.AutoSize = true;
    text.Settings.MaxSize = Theme::Type::Small;
    text.Settings.MinSize = 28;
    auto& tab = root.Add<HomeTabButton>();
    tab.Button = button;
    tab.Icon = iconImage;
    tab.Text = text;
    tab.ActiveIcon = tab.InactiveIcon = icon;
    tab.ActiveBackground = active;
    tab.SetActive(false);
    // A press sinks the icon a little.
    button.Face = iconNode;
    button.PressDepth = 8;
    return tab;
}

// The top bar's logo gives up its name, keeping the mark, while the free coins offer stands in the bar: the two do
// not fit side by side on a phone.
class TopBarLogo final : public Component {
public:
    Ref<ImageView> Picture;
    Ref<LayoutElement> Element;
    // Empty or inactive both count as no offer.
    Ref<Node> Offer;
    Vec2 FullSize;

protected:
    // Compares the offer's visibility with the state last applied and works only on a change, so
    // the layout is not touched in every frame. When the picture or the layout element is missing
    // it returns before storing the new state, and the change is tried again in the next frame.
    void OnFrame() override {
        const bool crowded = Offer && Offer->ActiveInHierarchy();
        if (crowded == crowded_ || !Picture || !Element)
            return;
        crowded_ = crowded;
        // The mark is as tall as the whole logo's art and 200/640 of its width, on the left.
        const float width = crowded ? FullSize.y * 200.0f / 140.0f : FullSize.x;
        Picture->SetSprite(Assets::Sprite(crowded ? "LogoMark" : "Logo"));
        // A full logo of 340 by 80 narrows to 80 * 200 / 140, about 114 units; one of 272 by 64 to
        // about 91. The preferred width and the rect are set together so that the row and the
        // picture agree on the new size.
        Element->PreferredWidth = width;
        RectOf(GetNode()).SetSize({width, FullSize.y});
    }

private:
    // Starts false to match the full logo that BuildTopBar puts in; the first frame with an offer
    // showing then counts as a change.
    bool crowded_ = false;
};

// The round button in the top bar that opens the settings.
void BuildSettingsButton(Node& parent) {
    Button& button = IconButton(parent, Assets::Sprite("IconSettings"), Style::Secondary,
                                {.Size = 120, .IconSize = 68, .Square = true});
    button.GetNode().SetName("SettingsButton");
    button.GetNode().Add<SettingsButton>().Button = button;
}

// Two rows fill the same bar, one packed from the left and one from the right, so nothing but the
// narrower logo keeps them from meeting. The order in which children are added is their order
// along the row. The avatar, the offer and the coins come from Screens hooks that may be unset,
// and each is then simply left out.
void BuildTopBar(Node& safe, Node& root) {
    Node& bar = HT::Element(safe, "TopBar", {0, HT::TopBarHeight});
    RectOf(bar).SetAnchor(Anchor::FillTop);
    Node& left = HT::Element(bar, "Left", {0, HT::TopBarHeight});
    RectOf(left).Fill({Theme::Margin - 8, 0, 0, 0});
    auto& leftRow = left.Add<StackLayout>();
    leftRow.Direction = Axis::X;
    leftRow.Spacing = 18;
    leftRow.Alignment = Align::Left;
    // The player's avatar leads the bar, where a leagues player looks for their own face; the logo makes room.
    const bool avatar = static_cast<bool>(Screens::CreateAvatarButton);
    if (avatar)
        Screens::CreateAvatarButton(left).SetName("AvatarButton");
    // Both sizes have the same proportions, 4.25 to 1, so the logo only gets smaller beside an
    // avatar.
    const Vec2 logoSize = avatar ? Vec2{272, 64} : Vec2{340, 80};
    Node& logo = HT::Element(left, "Logo", logoSize);
    auto& logoElement = logo.Add<LayoutElement>();
    logoElement.PreferredWidth = logoSize.x;
    logoElement.PreferredHeight = logoSize.y;
    ImageView& logoPicture = HT::Decoration(logo, "Picture", Assets::Sprite("Logo"), Colors::White, {});
    logoPicture.PreserveAspect = true;

    Node& right = HT::Element(bar, "Right", {0, HT::TopBarHeight});
    RectOf(right).Fill({0, Theme::Margin - 8, 0, 0});
    auto& rightRow = right.Add<StackLayout>();
    rightRow.Direction = Axis::X;
    rightRow.Spacing = 18;
    rightRow.Alignment = Align::Right;
    if (Screens::CreateFreeCoinsIcon) {
        // The hook may return null; the logo then keeps its full size and needs no TopBarLogo. An
        // offer that exists but is hidden is handled by TopBarLogo frame by frame.
        if (Node* offer = Screens::CreateFreeCoinsIcon(right)) {
            auto& fit = logo.Add<TopBarLogo>();
            fit.Picture = logoPicture;
            fit.Element = logoElement;
            fit.Offer = *offer;
            fit.FullSize = logoSize;
        }
    }
    if (Screens::CreateCoinsBar)
        Screens::CreateCoinsBar(right, true);
    BuildSettingsButton(right);
    (void)root;
}

// The glowing frame and the bubble of the first visit's onboarding.
void BuildOnboarding(Node& layer, HomeTabs& tabs) {
    // The frame and the bubble are both built inactive and handed to HomeTabs, which decides when
    // they show.
    Node& frameNode = HT::Element(layer, "OnboardingFocusFrame", {400, 400});
    auto& frameGroup = frameNode.Add<Group>();
    frameGroup.Alpha = 0;
    auto& frame = frameNode.Add<OnboardingFocusFrame>();
    frame.CanvasGroup = frameGroup;
    frame.RectTransform = RectOf(frameNode);
    // Makes the whole frame touchable, not just its ring. A tap inside it therefore lands on the
    // frame, and HomeList::TapThumbAt is there to pass it on to the thumbnail below.
    frameNode.Add<HitArea>();
    ImageView& ring = HT::Decoration(frameNode, "Ring", Assets::Sprite("FocusFrame"), Theme::PrimaryAction.Face,
                                     {-12, -12, -12, -12});
    // The ring breathes so that the eye finds it.
    Ref<ImageView> ringRef(&ring);
    // Fades from full to 0.45 and back without end. The tween never finishes by itself, so each
    // step tests the Ref before it touches the ring.
    Tweens::FromTo(ring, 1.0f, 0.45f, 0.6f,
                   [ringRef](const float& alpha) {
                       if (ringRef)
                           ringRef->Tint = Theme::PrimaryAction.Face.WithAlpha(alpha);
                   })
        .Loops(-1, LoopKind::Yoyo)
        .Ease(Ease::InOutSine);
    frameNode.SetActive(false);
    tabs.OnboardingFocusFrame = frame;

    // Under the frame, its point towards it: HomeTabs puts it just below where the frame ends when it shows.
    Node& bubbleNode = HT::Element(layer, "OnboardingMessage", {620, 120}, Anchor::Top,
                                   {0, -(HT::TopBarHeight + HT::TabsHeight + 704 + 44)});
    auto& bubbleGroup = bubbleNode.Add<Group>();
    auto& bubble = bubbleNode.Add<MessageBubble>();
    bubble.CanvasGroup = bubbleGroup;
    HT::Decoration(bubbleNode, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow, {-40, -40, -28, -52});
    HT::Decoration(bubbleNode, "Face", Assets::Sprite("Pill"), Theme::Night, {});
    Node& point = HT::Element(bubbleNode, "Point", {70, 70}, Anchor::Top, {0, 22});
    point.SetRotationZ(45);
    HT::Decoration(point, "Face", Assets::Sprite("White"), Theme::Night, {});
    // Moves the point between the shadow and the face. The face then covers its lower part, and as
    // both have the same colour only the upper corner stands out, as the bubble's tip.
    point.SetSiblingIndex(1);
    Node& fellow = HT::Element(bubbleNode, "Fellow", {104, 104}, Anchor::Left, {10, 4});
    HT::Decoration(fellow, "Picture", Assets::Sprite("Fellow"), Colors::White, {}).PreserveAspect = true;
    TextView& text = HT::Text(bubbleNode, "Tap a game to play!", Theme::Type::Heading - 4, Theme::Light);
    // Shifted right to leave the left end to the picture: 470 units centred 52 right of the middle
    // of a 620 wide bubble start 127 units from its left edge.
    Place(text.GetNode(), Anchor::Center, {52, 0});
    RectOf(text.GetNode()).SetSize({470, 90});
    text.Settings.AutoSize = true;
    text.Settings.MaxSize = Theme::Type::Heading - 4;
    text.Settings.MinSize = Theme::Type::Small;
    bubble.Text = text;
    bubbleNode.SetActive(false);
    tabs.OnboardingMessage = bubble;
}

} // namespace

// Called with the scene's root each time the home scene is built, so nothing here may rely on an
// earlier visit except process-wide state such as HomeTabs::GameModeDialogShowed.
void BuildHomeScene(Node& root) {
    Wiring wiring;
    StartPrompts::NewOpening();
    auto& camera = root.AddChild("Camera").Add<Camera>();
    camera.HalfHeight = 5;
    camera.Background = Theme::Night;

    // CanvasRoot returns the safe area, not the canvas; the Canvas component sits on the node
    // above it.
    Node& safe = CanvasRoot(root);
    Node& canvasNode = *safe.Parent();
    auto& context = root.AddChild("SceneContext").Add<SceneContext>();
    context.Canvas = canvasNode.Get<Canvas>();

    BuildTopBar(safe, root);

    Node& tabsNode = HT::Element(safe, "Tabs", {0, HT::TabsHeight}, Anchor::FillTop, {0, -HT::TopBarHeight});
    // On a stretched anchor a negative width is an inset: the row is 48 units narrower than the
    // safe area, 24 on each side.
    RectOf(tabsNode).SetSizeDelta({-2 * 24.0f, HT::TabsHeight});
    auto& tabRow = tabsNode.Add<StackLayout>();
    tabRow.Direction = Axis::X;
    tabRow.ControlWidth = tabRow.ControlHeight = true;
    tabRow.ExpandWidth = true;
    // Sits on its own node under the root, outside the canvas. Its fields are filled step by step
    // down to the end of this function, so a new part it needs must be handed over here as well.
    auto& tabs = root.AddChild("HomeTabs").Add<HomeTabs>();
    tabs.LeaguesTabButton = TabButton(tabsNode, "LeaguesTabButton", "Leagues", "IconTrophy");
    tabs.TwoPlayersTabButton = TabButton(tabsNode, "TwoPlayersTabButton", "2 Players", "IconTwoPlayers");
    tabs.ThreePlayersTabButton = TabButton(tabsNode, "ThreePlayersTabButton", "3 Players", "IconThreePlayers");
    tabs.FourPlayersTabButton = TabButton(tabsNode, "FourPlayersTabButton", "4 Players", "IconFourPlayers");
    tabs.BotTabButton = TabButton(tabsNode, "BotTabButton", "Bot", "IconBot");
    tabs.TabsCanvas = safe;

    // The list area.
    const float listTop = HT::TopBarHeight + HT::TabsHeight;
    Node& area = HT::Element(safe, "ListArea", {0, 0});
    // Fill takes its insets as left, right, top, bottom; a negative one reaches beyond the parent,
    // as the page's bottom does below.
    RectOf(area).Fill({0, 0, listTop, 0});
    // The group is on the area, so it takes in the page, the list and the score bar together, but
    // not the onboarding or the dialogs, which hang on the safe area.
    tabs.TabContentCanvasGroup = area.Add<Group>();
    // The paper page lies behind the list, from the tabs down and on past the bottom of the safe area.
    Node& page = HT::Element(area, "Page", {0, 0});
    RectOf(page).Fill({0, 0, 0, -400});
    page.Add<ImageView>().Tint = Theme::Paper;
    page.Get<ImageView>()->HitTarget = false;
    Node& listNode = HT::Element(area, "HomeList", {0, 0});
    RectOf(listNode).Fill();
    listNode.Add<ClipArea>();
    // Lets a drag begin where no row has anything to touch, such as the gaps between titles and
    // strips.
    listNode.Add<HitArea>();
    auto& view = listNode.Add<ScrollView>();
    // Sideways movement belongs to the strips inside the rows; GameThumbsList decides which of the
    // two views follows a finger.
    view.Horizontal = false;
    view.Vertical = true;
    Node& content = HT::Element(listNode, "Content", {0, 0}, Anchor::FillTop);
    auto& column = content.Add<StackLayout>();
    column.Direction = Axis::Y;
    column.Padding = {0, 0, 24, 60};
    column.Spacing = 0;
    column.Alignment = Align::Top;
    column.ControlWidth = true;
    column.ExpandWidth = true;
    view.Content = RectOf(content);
    auto& list = listNode.Add<InfiniteScroll::InfiniteScrollList>();
    Node& startFill = HT::Element(content, "StartFill", {0, 0}, Anchor::Top);
    startFill.Add<LayoutElement>().FlexibleWidth = 1;
    Node& endFill = HT::Element(content, "EndFill", {0, 0}, Anchor::Top);
    endFill.Add<LayoutElement>().FlexibleWidth = 1;
    list.StartFill = RectOf(startFill);
    list.EndFill = RectOf(endFill);
    Ref<Node> listRef(&listNode);
    // The width is read when a row is made, not now, since the list may not have been laid out
    // yet. A row made too early is corrected by HomeListItem::Arrange at the layout pass. The 1080
    // serves only when the list node is gone.
    list.ItemTemplate = [listRef](Node& parent) -> InfiniteScroll::InfiniteScrollItem& {
        const float width = listRef ? RectOf(*listRef).Width() : 1080.0f;
        return HomeListItem::Build(parent, width);
    };
    auto& homeList = listNode.Add<HomeList>();
    homeList.List = list;
    tabs.List = homeList;

    // The running score of the tab's mode floats at the foot of the list once a match of it has ended.
    Node& scoreHolder = HT::Element(area, "ScoreBarHolder", ScoreBarSize, Anchor::Bottom, {0, ScoreBarLift});
    Ref<GameScoreCounter::GameScoreCounterBar> scoreBar(&Match::BuildGameScoreCounterBar(scoreHolder));
    // While it shows, the list ends above it, so that it covers no title, tile or button, scrolled or not.
    scoreBar->OnShown = [listRef = Ref<Node>(&listNode)](bool shown) {
        // Sets all four insets anew, so any other inset given to the list must be repeated here.
        // The bar hangs on the area and not on the list, so it stays in place when the list gets
        // shorter.
        if (listRef)
            RectOf(*listRef).Fill({0, 0, 0, shown ? ScoreBarBand : 0.0f});
    };
    tabs.ScoreCounterBar = [scoreBar](GameMode mode) {
        if (scoreBar)
            scoreBar->SetGameMode(mode);
    };

    // What the onboarding frames: the first row's strip under its title. Sized to the list when the frame goes there.
    Node& target = HT::Element(area, "OnboardingTarget", {1040, 778}, Anchor::Top, {0, 60});
    // An empty node that only marks a place. It lies in the list area while the frame lies in the
    // overlay, so the two have different parents and their local positions are not
    // interchangeable.
    tabs.OnboardingFocusFrameTarget = RectOf(target);

    // Added after the list area so that the frame and bubble lie above the list, and before the
    // dialogs so that a dialog covers them.
    Node& overlay = HT::Element(safe, "Onboarding", {0, 0});
    RectOf(overlay).Fill();
    BuildOnboarding(overlay, tabs);

    Node& dialogs = HT::Element(safe, "Dialogs", {0, 0});
    RectOf(dialogs).Fill();
    context.DialogsParent = dialogs;
    tabs.GameModeDialogTemplate = [](Node& parent) -> Node& { return GameModeDialog::Build(parent); };

    Node& after = root.AddChild("AfterHomeInitializedControllers");
    // Must come before the children are added: the controllers are then created under an inactive
    // node and do not start until it is activated.
    after.SetActive(false);
    Ref<HomeList> listOfScene(&homeList);
    // A callback rather than a value, because the selected mode changes with the tab; it falls
    // back to the two-player mode when the list is gone.
    after.AddChild("WhatsNewController").Add<WhatsNew::WhatsNewController>().SelectedGameMode = [listOfScene] {
        return listOfScene ? listOfScene->SelectedGameMode : GameMode::Standard2Player;
    };
    tabs.AfterHomeInitializedControllers = after;
    // A visit after the first of the process finds the first mode choice made: its controllers start at once.
    if (HomeTabs::GameModeDialogShowed)
        after.SetActive(true);

    root.AddChild("HomeScene").Add<HomeScene>();
    // The extras run last, so they find the whole scene in place under the root.
    for (const auto& extra : Screens::HomeSceneExtras) {
        // Each extra has its own try, so one that throws a standard exception is logged and the
        // others still run, and the home scene still opens.
        try {
            if (extra)
                extra(root);
        } catch (const std::exception& e) {
            Log::Error("A home scene extra failed: {}", e.what());
        }
    }
}

// Safe to call again: the flag makes later calls return at once. Without it the click listener
// would be added twice and each click would sound twice.
void Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    using RC = RemoteConfigManager;
    using namespace DynamicCategories;
    Features::Register({"Home",
                        {
                            RemoteDefault::Document<GameThumbsConfig>(RC::GAME_THUMBS_CONFIG),
                            RemoteDefault::Document<HomeListConfig>(RC::HOME_LIST_CONFIG),
                            RemoteDefault::Document<PlayAgainCategoryConfig>(RC::PLAY_AGAIN_CATEGORY_CONFIG),
                            RemoteDefault::Document<ForYouCategoryConfig>(RC::FOR_YOU_CATEGORY_CONFIG),
                            RemoteDefault::Document<RandomGameConfig>(RC::RANDOM_GAME_CONFIG),
                        },
                        {}});
    AppConfig& app = AppConfig::Instance();
    // Templates are functions, so a dialog is built only when it is opened, under the parent given
    // at that moment.
    app.SettingsDialogTemplate = [](Node& parent) -> Node& { return SettingsDialog::Build(parent); };
    app.WhatsNewDialogTemplate = [](Node& parent) -> Node& { return WhatsNew::WhatsNewDialog::Build(parent); };
    app.RateUsDialogTemplate = [](Node& parent) -> Node& { return AppRating::RateUsDialog::Build(parent); };
    app.RandomGameDialogTemplate = [](Node& parent) -> Node& { return RandomGameDialog::Build(parent); };
    Screens::ShowSettings = [] { ShowSettingsDialog(); };
    // The due checks are passed as functions, to be evaluated when the prompts are considered and
    // not at install time.
    StartPrompts::SetDue(StartPrompts::Prompt::Rating, [] { return AppRating::AppRatingController::IsDue(); });
    StartPrompts::SetDue(StartPrompts::Prompt::WhatsNew, [] { return WhatsNew::WhatsNewController::IsDue(); });
    SceneManager::Register(App::HomeSceneName, BuildHomeScene);
    // Every button answers with the shared click, unless its press effect plays a sound of its own.
    Button::AnyClicked.Add([](Button& button) {
        if (button.GetNode().Get<ButtonPressEffect>())
            return;
        // The sound's name is read at each click, so a change of ClickSound in the configuration
        // takes effect without a new listener.
        ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().ClickSound));
    });
}

} // namespace Zintworks::Duomino::Home

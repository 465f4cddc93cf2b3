/*
 * Runs the home's mode tabs and the dialog that asks for a mode. A tab click, a choice in the
 * dialog or the return to the home all end in SelectMode, which marks the tab, sets the list's
 * mode and refills the list with the configured categories that pass the mode's filters. The last
 * tab's name and the dialog-shown flag carry over from one home visit to the next. The first
 * choice also starts an onboarding that frames the first row of games, and a small scene start-up
 * step fits the canvas to the screen.
 */
#include "App/Home/HomeTabs.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Home/HomeConfig.hpp"
#include "App/Home/HomeTheme.hpp"
#include "App/Home/Settings.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Util.hpp"

#include <algorithm>
#include <vector>

namespace Zintworks::Duomino {

using namespace Engine;
using namespace Engine::Ui;
namespace HT = HomeTheme;

namespace {
// What a tab stands for: the mode, and the two filters that decide which games and which special
// modes its list may hold. An empty filter lets everything through, because GetFilteredCategories
// tests it before calling it.
struct TabMode {
    GameMode Mode;
    HomeTabs::GameFilter Games;
    HomeTabs::SpecialGameModeFilter Specials;
};

// The one place that maps a mode to its filters, so a tab click and a choice in the dialog give
// the same list. Special modes pass only for two, three and four players; Leagues and Bot use
// `none`. A game belongs to Leagues when it names a leagues scene, not by a flag of its own.
TabMode ModeOfTab(GameMode mode) {
    const auto all = [](const SpecialGameModeData&) { return true; };
    const auto none = [](const SpecialGameModeData&) { return false; };
    switch (mode) {
    case GameMode::Leagues: return {mode, [](const GameData& game) { return !game.LeaguesSceneName.empty(); }, none};
    case GameMode::Standard2Player:
        return {mode, [](const GameData& game) { return game.Standard2PlayerSupported; }, all};
    case GameMode::Standard3Player:
        return {mode, [](const GameData& game) { return game.Standard3PlayerSupported; }, all};
    case GameMode::Standard4Player:
        return {mode, [](const GameData& game) { return game.Standard4PlayerSupported; }, all};
    case GameMode::StandardBot: return {mode, [](const GameData& game) { return game.StandardBotSupported; }, none};
    default: return {mode, {}, {}};
    }
}
} // namespace

// --- Tab button ----------------------------------------------------------------------------------------------------

void HomeTabButton::OnCreate() {
    // The click goes through a Ref that is tested when it fires, and OnClick is looked up at that
    // moment, so HomeTabs may set its handler after this wiring.
    Ref<HomeTabButton> self(this);
    if (Button)
        Button->OnClick = [self] {
            if (self && self->OnClick)
                self->OnClick(*self);
        };
}

// Only changes the look of this one button; SelectTab calls it on every tab so that a single one
// ends up active.
void HomeTabButton::SetActive(bool active) {
    active_ = active;
    if (Icon) {
        const std::string& sprite = active ? ActiveIcon : InactiveIcon;
        // An empty sprite name keeps the icon's present picture, so a tab can differ by tint
        // alone.
        if (!sprite.empty())
            Icon->SetSprite(Ui::Picture(sprite));
        // The alpha is set here by state, 1 or 0.5, whatever alpha the two icon colours carry.
        Icon->Tint = (active ? ActiveIconColor : InactiveIconColor).WithAlpha(active ? 1.0f : 0.5f);
    }
    if (Text)
        Text->Tint = active ? ActiveColor : InactiveColor;
    if (ActiveBackground)
        ActiveBackground->GetNode().SetActive(active);
}

// --- Mode dialog ---------------------------------------------------------------------------------------------------

namespace {
// Builds one mode tile from stacked layers: shadow, lip, then the face with the icon and the label
// as its children, so that both move with the face when it is pressed. The returned GameModeButton
// gives the dialog the button to wire and the icon node that later flies to the tab.
GameModeButton& ModeTile(Node& parent, const char* name, const char* label, const char* icon, Style style, Vec2 size) {
    Wiring wiring;
    const Swatch swatch = Theme::SwatchOf(style);
    Node& root = HT::Element(parent, name, size);
    auto& element = root.Add<LayoutElement>();
    // Minimum and preferred size are equal, so the row has no room to shrink the tile below its
    // design size.
    element.PreferredWidth = element.MinWidth = size.x;
    element.PreferredHeight = element.MinHeight = size.y;
    auto& button = root.Add<Ui::Button>();
    root.Add<HitArea>();
    HT::Decoration(root, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow,
                   {-Theme::ShadowSpread, -Theme::ShadowSpread, -Theme::ShadowSpread + Theme::ShadowDrop,
                    -Theme::ShadowSpread - Theme::ShadowDrop});
    HT::Decoration(root, "Lip", Assets::Sprite("ButtonLip"), swatch.Lip, {});
    ImageView& face = HT::Decoration(root, "Face", Assets::Sprite("ButtonFace"), swatch.Face, {0, 0, 0, Theme::Lip});
    // The icon follows the shorter side: a 370 by 300 tile gets 300 * 0.42 = 126 units, a 236 by
    // 250 tile about 99.
    const float side = std::min(size.x, size.y) * 0.42f;
    Node& iconNode = HT::Element(face.GetNode(), "Icon", {side, side}, Anchor::Center, {0, size.y * 0.1f});
    auto& iconImage = iconNode.Add<ImageView>();
    iconImage.SetSprite(Ui::Picture(icon));
    iconImage.PreserveAspect = true;
    iconImage.HitTarget = false;
    iconImage.Tint = Theme::TextOn(style);
    TextView& text = HT::Text(face.GetNode(), label, Theme::Type::Button, Theme::TextOn(style));
    Place(text.GetNode(), Anchor::Bottom, {0, 20});
    RectOf(text.GetNode()).SetSize({size.x - 40, 80});
    text.ShadowColor = swatch.Lip.WithAlpha(0.45f);
    text.ShadowOffset = {0, -4};
    button.Face = face.GetNode();
    // The face sinks 4 units less than the lip is deep, so a strip of the lip still shows while
    // the tile is held down.
    button.PressDepth = Theme::Lip - 4;
    auto& tile = root.Add<GameModeButton>();
    tile.Button = button;
    tile.Icon = iconNode;
    return tile;
}
} // namespace

// Builds the whole dialog under `parent` and returns its root, not yet shown; Show must follow.
// The component is added first and its fields are filled further down, while OnCreate skips any
// field that is null, so the fields have to be set before OnCreate runs. The Wiring object lives
// across all of these assignments.
Node& GameModeDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("GameModeDialog");
    auto& self = dialog.Add<GameModeDialog>();
    self.CanvasGroup = dialog.Get<Group>();
    Node& card = Ui::Card(
        dialog, {.Size = {940, 0}, .Offset = {0, 40}, .Header = "Let's play!", .HeaderStyle = Style::Secondary});
    // A framed picture of the collection's games, turning over every 2 s, with the fellow peeking at its corner.
    Node& showcase = HT::Element(card, "GameThumbs", {300, 250});
    // The card's layout places the showcase, so the endless movement is put on its child "Bob"
    // instead; a tween on the showcase itself would compete with the layout for the same position.
    auto& showcaseElement = showcase.Add<LayoutElement>();
    showcaseElement.PreferredWidth = 300;
    showcaseElement.PreferredHeight = 250;
    Node& bob = HT::Element(showcase, "Bob", {300, 250});
    Node& frame = HT::Element(bob, "Frame", {220, 220}, Anchor::Center, {-20, 6});
    frame.SetRotationZ(-5);
    HT::Decoration(frame, "Shadow", Assets::Sprite("SoftShadow"), Theme::Shadow,
                   {-Theme::ShadowSpread, -Theme::ShadowSpread, -Theme::ShadowSpread + Theme::ShadowDrop,
                    -Theme::ShadowSpread - Theme::ShadowDrop});
    HT::Decoration(frame, "Lip", Assets::Sprite("ButtonLip"), Theme::SecondaryAction.Lip, {});
    ImageView& frameFace =
        HT::Decoration(frame, "Face", Assets::Sprite("ButtonFace"), Theme::SecondaryAction.Face, {0, 0, 0, Theme::Lip});
    Node& clip = HT::Element(frameFace.GetNode(), "Clip", {0, 0});
    RectOf(clip).Fill({14, 14, 14, 14});
    clip.Add<ClipArea>();
    ImageView& picture = HT::Decoration(clip, "Picture", Assets::Sprite("Fellow"), Colors::White, {});
    picture.PreserveAspect = true;
    self.GameThumbsImage = picture;
    Node& fellow = HT::Element(bob, "Fellow", {120, 120}, Anchor::BottomRight, {-2, 0});
    HT::Decoration(fellow, "Picture", Assets::Sprite("Fellow"), Colors::White, {}).PreserveAspect = true;
    // Each half of the swing takes 0.5 s, so the frame and the fellow rise 14 units and come back
    // once a second, without end.
    Tweens::LocalMoveY(bob, 14, 0.5f).Relative().Loops(-1, LoopKind::Yoyo).Ease(Ease::InOutSine);
    Ui::Label(card, "How do you want to play?", {.Size = Theme::Type::Body, .Color = Theme::Ink});
    Node& first = Ui::Row(card, {.Spacing = 36});
    self.LeaguesButton = ModeTile(first, "LeaguesButton", "Leagues", "IconTrophy", Style::Yellow, {370, 300});
    self.TwoPlayerButton = ModeTile(first, "TwoPlayerButton", "2 Players", "IconTwoPlayers", Style::Blue, {370, 300});
    Node& second = Ui::Row(card, {.Spacing = 28});
    self.ThreePlayerButton =
        ModeTile(second, "ThreePlayerButton", "3 Players", "IconThreePlayers", Style::Green, {236, 250});
    self.FourPlayerButton =
        ModeTile(second, "FourPlayerButton", "4 Players", "IconFourPlayers", Style::Red, {236, 250});
    self.BotButton = ModeTile(second, "BotButton", "Bot", "IconBot", Style::Secondary, {236, 250});
    // The second row starts hidden; OnMoreButtonClicked turns these tiles on, and the bot tile
    // only if the remote config allows it.
    self.ThreePlayerButton->GetNode().SetActive(false);
    self.FourPlayerButton->GetNode().SetActive(false);
    self.BotButton->GetNode().SetActive(false);
    Ui::Button& more = Ui::TextButton(card, "More", Style::Night, {.Width = 400, .Icon = Assets::Sprite("Plus")});
    more.GetNode().SetName("MoreButton");
    self.MoreButton = more;
    return dialog;
}

// Ties each tile to its mode. Tiles that are absent are skipped, and the click passes the tile
// itself along because the receiver needs its icon.
void GameModeDialog::OnCreate() {
    Ref<GameModeDialog> self(this);
    const auto wire = [&](const Ref<GameModeButton>& button, GameMode mode) {
        if (!button || !button->Button)
            return;
        Ref<GameModeButton> target = button;
        button->Button->OnClick = [self, target, mode] {
            if (self && target)
                self->SelectGameMode(mode, *target);
        };
    };
    wire(LeaguesButton, GameMode::Leagues);
    wire(TwoPlayerButton, GameMode::Standard2Player);
    wire(ThreePlayerButton, GameMode::Standard3Player);
    wire(FourPlayerButton, GameMode::Standard4Player);
    wire(BotButton, GameMode::StandardBot);
    if (MoreButton)
        MoreButton->OnClick = [self] {
            if (self)
                self->OnMoreButtonClicked();
        };
}

// Sets the scale to zero at once, before the tween begins, so that a tile whose tween is delayed
// stays invisible until its turn instead of standing there at full size. The tween is returned so
// that the caller can add that delay.
Tween& GameModeDialog::ShowButton(GameModeButton& button) {
    Node& node = button.GetNode();
    node.SetLocalScale(Vec3(0, 0, 1));
    return Tweens::Scale(node, Vec3(1), 0.3f).Ease(Ease::OutBack);
}

// Keeps the callback for SelectGameMode, opens the popup and lets the two tiles of the first row
// pop in 0.1 s apart. The picture show starts here too, not in Build.
void GameModeDialog::Show(std::function<void(GameMode, GameModeButton&)> onGameModeSelected) {
    onGameModeSelected_ = std::move(onGameModeSelected);
    if (auto* popup = GetNode().Get<Popup>()) {
        popup->FadeSeconds = 0.3f;
        popup->Show();
    }
    if (LeaguesButton)
        ShowButton(*LeaguesButton);
    if (TwoPlayerButton)
        ShowButton(*TwoPlayerButton).Delay(0.1f);
    StartGameThumbsSequence();
    HT::SendEvent("GAME_MODE_DIALOG_SHOW");
}

// Collects the thumbnails whose sprites exist, shuffles them and turns to the next one at a fixed
// interval. With no usable thumbnail it leaves the picture that Build put there.
void GameModeDialog::StartGameThumbsSequence() {
    if (!GameThumbsImage)
        return;
    gameThumbs_.clear();
    for (const GameData& game : AppConfig::Instance().Games)
        if (!game.Thumbnail.empty() && Assets::HasSprite(game.Thumbnail))
            gameThumbs_.push_back(game.Thumbnail);
    if (gameThumbs_.empty())
        return;
    ZintTools::ShuffleUtil::ShuffleListFisherYates(gameThumbs_);
    // -1 makes the first ShowNextGameThumb land on index 0, so the first picture appears now and
    // not after the first interval.
    shownThumb_ = -1;
    ShowNextGameThumb();
    Ref<GameModeDialog> self(this);
    Tweens::Sequence(*this)
        .AppendInterval(GameThumbSeconds)
        .AppendCallback([self] {
            if (self)
                self->ShowNextGameThumb();
        })
        .Loops(-1, LoopKind::Restart);
}

void GameModeDialog::ShowNextGameThumb() {
    ImageView* image = GameThumbsImage.Get();
    if (!image || gameThumbs_.empty())
        return;
    // Wraps around at the end: with three pictures the index runs -1, 0, 1, 2, 0. The list must
    // not be empty here, since the modulo would then divide by zero; the test above sees to that.
    shownThumb_ = (shownThumb_ + 1) % static_cast<int>(gameThumbs_.size());
    image->SetSprite(Ui::Picture(gameThumbs_[static_cast<std::size_t>(shownThumb_)]));
    // Each new picture pops in.
    Node& node = image->GetNode();
    // Ends a pop that is still running before the scale is set back, otherwise two tweens would
    // write the same scale.
    Tweens::Kill(node);
    node.SetLocalScale(Vec3(0.86f, 0.86f, 1));
    Tweens::Scale(node, Vec3(1), 0.3f).Ease(Ease::OutBack);
}

// Swaps the "More" button for the second row. Tiles are activated first and then set to scale zero
// within the same call, so they grow in from nothing, 0.1 s after one another.
void GameModeDialog::OnMoreButtonClicked() {
    if (hiding_)
        return;
    if (MoreButton)
        MoreButton->GetNode().SetActive(false);
    // The same remote flag hides the bot tab in HomeTabs::OnCreate, so the dialog does not offer a
    // mode whose tab is hidden.
    const bool bot = RemoteConfigManager::GetBool(RemoteConfigManager::BOT_MODE_ENABLED);
    if (ThreePlayerButton)
        ThreePlayerButton->GetNode().SetActive(true);
    if (FourPlayerButton)
        FourPlayerButton->GetNode().SetActive(true);
    if (BotButton)
        BotButton->GetNode().SetActive(bot);
    if (ThreePlayerButton)
        ShowButton(*ThreePlayerButton);
    if (FourPlayerButton)
        ShowButton(*FourPlayerButton).Delay(0.1f);
    if (BotButton && bot)
        ShowButton(*BotButton).Delay(0.2f);
}

void GameModeDialog::SelectGameMode(GameMode gameMode, GameModeButton& gameModeButton) {
    if (hiding_)
        return;
    // The dialog takes no further input from here on, so a second tap cannot choose again.
    Hide();
    // Runs after Hide has set hiding_. HomeTabs::OnGameModeChosen is what gets called here, and it
    // moves the tile's icon out of the closing dialog within this call.
    if (onGameModeSelected_)
        onGameModeSelected_(gameMode, gameModeButton);
    HT::SendEvent("GAME_MODE_DIALOG_SELECT", {{"GAME_MODE", ToString(gameMode)}});
}

// hiding_ goes up once and also blocks SelectGameMode and OnMoreButtonClicked, so the fade runs a
// single time. A dialog without a Popup has nothing to fade it and is destroyed directly.
void GameModeDialog::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    if (auto* popup = GetNode().Get<Popup>()) {
        popup->FadeSeconds = 0.3f;
        popup->Hide();
    } else {
        GetNode().Destroy();
    }
}

// --- Tabs ----------------------------------------------------------------------------------------------------------

void HomeTabs::ResetProcessState() {
    // With both values cleared the next OnStart behaves like the first of a process: it opens the
    // Leagues tab and shows the mode dialog.
    LastSelectedTabButtonName.reset();
    GameModeDialogShowed = false;
}

// Fills the list that SelectTab walks and gives each tab its handler. Entries may be null, so
// every user of tabButtons_ tests them.
void HomeTabs::OnCreate() {
    tabButtons_ = {LeaguesTabButton, TwoPlayersTabButton, ThreePlayersTabButton, FourPlayersTabButton, BotTabButton};
    Ref<HomeTabs> self(this);
    const auto wire = [&](const Ref<HomeTabButton>& tab, void (HomeTabs::*handler)(HomeTabButton&)) {
        if (tab)
            tab->OnClick = [self, handler](HomeTabButton& button) {
                if (self)
                    ((*self).*handler)(button);
            };
    };
    wire(LeaguesTabButton, &HomeTabs::OnLeaguesTabButtonClicked);
    wire(TwoPlayersTabButton, &HomeTabs::OnTwoPlayersTabButtonClicked);
    wire(ThreePlayersTabButton, &HomeTabs::OnThreePlayersTabButtonClicked);
    wire(FourPlayersTabButton, &HomeTabs::OnFourPlayersTabButtonClicked);
    wire(BotTabButton, &HomeTabs::OnBotTabButtonClicked);
    if (BotTabButton && !RemoteConfigManager::GetBool(RemoteConfigManager::BOT_MODE_ENABLED))
        BotTabButton->GetNode().SetActive(false);
}

// The order matters: the tab is chosen first because that fills the list, then the list is
// scrolled to the last played game, and the dialog opens last, over a home that is already
// complete.
void HomeTabs::OnStart() {
    if (LastSelectedTabButtonName)
        ReselectLastTab();
    else if (LeaguesTabButton)
        OnLeaguesTabButtonClicked(*LeaguesTabButton);
    const GameData* last = FlowController::LastPlayedGameData;
    const GameMode lastMode = FlowController::LastPlayedGameMode;
    // Only standard and league games bring the list back to their place; after any other mode it
    // stays where the tab selection left it.
    if (List && last && (GameModeMethods::IsStandard(lastMode) || GameModeMethods::IsLeagues(lastMode)))
        List->ScrollToGame(HomeList::LastSelectedCategoryName, *last);
    if (!GameModeDialogShowed && GameModeDialogTemplate) {
        Node& parent = TabsCanvas ? *TabsCanvas : GetNode();
        // An index has meaning only among siblings, hence the test for the same parent below. If
        // the dialogs' parent stands at index 4, this dialog takes 4 and pushes it to 5, which
        // keeps the shared dialogs drawn on top.
        Node& root = GameModeDialogTemplate(parent);
        // Shared dialogs opened at the same start (the rating) stay above it.
        if (SceneContext* context = SceneContext::Instance();
            context && context->DialogsParent && context->DialogsParent->Parent() == &parent)
            root.SetSiblingIndex(context->DialogsParent->SiblingIndex());
        if (auto* dialog = root.Get<GameModeDialog>()) {
            Ref<HomeTabs> self(this);
            dialog->Show([self](GameMode mode, GameModeButton& button) {
                if (self)
                    self->OnGameModeChosen(mode, button);
            });
        }
        // Set after the dialog has been opened, so later visits to the home in the same process go
        // straight to the last tab.
        GameModeDialogShowed = true;
    }
}

// The common end of every tab choice. The league badge flag and the list's mode must be set before
// FilterList: the first is shared by all thumbnails, and GetFilteredCategories reads the second to
// pick the categories from the config.
void HomeTabs::SelectMode(HomeTabButton& tabButton, GameMode mode, const GameFilter& filter,
                          const SpecialGameModeFilter& specialGameModeFilter) {
    GameThumb::ShowLeagueBadges = mode == GameMode::Leagues;
    SelectTab(tabButton);
    if (List)
        List->SelectedGameMode = mode;
    FilterList(filter, specialGameModeFilter);
    if (ScoreCounterBar)
        ScoreCounterBar(mode);
}

void HomeTabs::OnLeaguesTabButtonClicked(HomeTabButton& tabButton) {
    const TabMode tab = ModeOfTab(GameMode::Leagues);
    SelectMode(tabButton, tab.Mode, tab.Games, tab.Specials);
}

void HomeTabs::OnTwoPlayersTabButtonClicked(HomeTabButton& tabButton) {
    const TabMode tab = ModeOfTab(GameMode::Standard2Player);
    SelectMode(tabButton, tab.Mode, tab.Games, tab.Specials);
}

void HomeTabs::OnThreePlayersTabButtonClicked(HomeTabButton& tabButton) {
    const TabMode tab = ModeOfTab(GameMode::Standard3Player);
    SelectMode(tabButton, tab.Mode, tab.Games, tab.Specials);
}

void HomeTabs::OnFourPlayersTabButtonClicked(HomeTabButton& tabButton) {
    const TabMode tab = ModeOfTab(GameMode::Standard4Player);
    SelectMode(tabButton, tab.Mode, tab.Games, tab.Specials);
}

void HomeTabs::OnBotTabButtonClicked(HomeTabButton& tabButton) {
    const TabMode tab = ModeOfTab(GameMode::StandardBot);
    SelectMode(tabButton, tab.Mode, tab.Games, tab.Specials);
}

// Compares by address, so exactly the given button becomes active and all the others inactive.
// What is remembered is the node's name rather than the button, because the name can still be used
// when the home is built anew with other button objects.
void HomeTabs::SelectTab(HomeTabButton& tabButton) {
    for (const Ref<HomeTabButton>& tab : tabButtons_)
        if (tab)
            tab->SetActive(tab.Get() == &tabButton);
    LastSelectedTabButtonName = tabButton.GetNode().Name();
}

// Hides the content, swaps the rows and fades back in over 0.2 s. The running fade is killed
// first, so that quick changes of tab do not leave two tweens writing the same alpha.
void HomeTabs::FilterList(const GameFilter& filter, const SpecialGameModeFilter& specialGameModeFilter) {
    Tweens::Kill(FILTER_LIST_TWEEN_ID);
    const std::vector<HomeListCategoryData> categories = GetFilteredCategories(filter, specialGameModeFilter);
    if (TabContentCanvasGroup)
        TabContentCanvasGroup->Alpha = 0;
    if (List)
        List->UpdateList(categories);
    if (TabContentCanvasGroup)
        Tweens::To(TabContentCanvasGroup, TabContentCanvasGroup->Alpha, 1.0f, 0.2f).Id(FILTER_LIST_TWEEN_ID);
}

// Turns the configured ids into pointers to the app's game data, in the config's order. Unknown
// ids and those the filter rejects are dropped silently: of A, B and C, with B unknown and C
// without support for the mode, only A remains. The pointers refer to entries of AppConfig, so
// those entries have to outlive the list's rows.
std::vector<HomeListCategoryData>
HomeTabs::GetFilteredCategories(const GameFilter& filter, const SpecialGameModeFilter& specialGameModeFilter) const {
    const HomeListConfig config = RemoteConfigManager::GetJson<HomeListConfig>(RemoteConfigManager::HOME_LIST_CONFIG);
    // The mode comes from the list, not from a parameter, so SelectMode has to store it there
    // beforehand.
    const GameMode mode = List ? List->SelectedGameMode : GameMode::None;
    const std::vector<HomeListConfig::Category> categories = config.CategoriesFor(ToString(mode));
    const AppConfig& app = AppConfig::Instance();
    std::vector<HomeListCategoryData> result;
    for (const HomeListConfig::Category& category : categories) {
        HomeListCategoryData data;
        data.CategoryName = category.Name;
        data.CategoryNameColorOverride = category.NameColorOverride;
        data.CategoryIcon = category.Icon;
        for (const std::string& id : category.GameIds)
            if (const GameData* game = app.FindGameData(id); game && (!filter || filter(*game)))
                data.Games.push_back(game);
        for (const std::string& id : category.SpecialGameModeIds)
            if (const SpecialGameModeData* special = app.FindSpecialGameModeData(id);
                special && (!specialGameModeFilter || specialGameModeFilter(*special)))
                data.SpecialGameModes.push_back(special);
        // A category left with neither games nor special modes is skipped, so that no title stands
        // above an empty row.
        if (data.Games.empty() && data.SpecialGameModes.empty())
            continue;
        result.push_back(std::move(data));
    }
    return result;
}

void HomeTabs::ReselectLastTab() {
    if (!LastSelectedTabButtonName)
        return;
    // Each tab is paired with its click handler, so returning to the home runs the same path as a
    // tap and refills the list as well as the tab bar. The pairs point to the Ref members and
    // therefore stay valid only during this call.
    const std::pair<const Ref<HomeTabButton>*, void (HomeTabs::*)(HomeTabButton&)> order[] = {
        {&LeaguesTabButton, &HomeTabs::OnLeaguesTabButtonClicked},
        {&TwoPlayersTabButton, &HomeTabs::OnTwoPlayersTabButtonClicked},
        {&ThreePlayersTabButton, &HomeTabs::OnThreePlayersTabButtonClicked},
        {&FourPlayersTabButton, &HomeTabs::OnFourPlayersTabButtonClicked},
        {&BotTabButton, &HomeTabs::OnBotTabButtonClicked},
    };
    for (const auto& [tab, handler] : order)
        if (*tab && (*tab)->GetNode().Name() == *LastSelectedTabButtonName) {
            (this->*handler)(**tab);
            return;
        }
}

// Gives null both for modes that have no tab and for a tab that was not set; OnGameModeChosen
// tests for it.
HomeTabButton* HomeTabs::TabFor(GameMode mode) const {
    switch (mode) {
    case GameMode::Leagues: return LeaguesTabButton.Get();
    case GameMode::Standard2Player: return TwoPlayersTabButton.Get();
    case GameMode::Standard3Player: return ThreePlayersTabButton.Get();
    case GameMode::Standard4Player: return FourPlayersTabButton.Get();
    case GameMode::StandardBot: return BotTabButton.Get();
    default: return nullptr;
    }
}

// Applies the choice made in the dialog as if the tab had been tapped, then lets the tile's icon
// fly to that tab. The onboarding is started after SelectMode because it measures the rows the
// selection has just put in the list.
void HomeTabs::OnGameModeChosen(GameMode gameMode, GameModeButton& button) {
    HomeTabButton* tab = TabFor(gameMode);
    if (tab) {
        const TabMode mode = ModeOfTab(gameMode);
        SelectMode(*tab, mode.Mode, mode.Games, mode.Specials);
    }
    Node* icon = button.Icon.Get();
    if (tab && tab->Icon && icon) {
        Node& canvas = TabsCanvas ? *TabsCanvas : GetNode();
        // The icon must leave the dialog, which is fading out at the same time, and live on the
        // canvas. IgnoreLayout then keeps a layout there from taking over the position that the
        // flight animates.
        icon->SetParent(canvas, true);
        icon->GetOrAdd<LayoutElement>().IgnoreLayout = true;
        const Vec3 target = tab->Icon->GetNode().WorldPosition();
        // Read after the change of parent, because local scale is relative to the parent. The icon
        // lands at half of what it has now, not at a fixed size.
        const Vec3 scale = icon->LocalScale() * 0.5f;
        Ref<HomeTabs> self(this);
        Ref<Node> flying(icon);
        Timeline& flight = Tweens::Sequence(*this);
        // The icon waits 0.2 s, then moves and shrinks together for 1 s. At 1.2 s the waiting
        // controllers are switched on and the icon is destroyed, so what they open does not appear
        // during the flight.
        flight.AppendInterval(0.2f)
            .Append(Tweens::Move(*icon, target, 1.0f).Ease(Ease::InOutBack))
            .Join(Tweens::Scale(*icon, scale, 1.0f))
            .AppendCallback([self, flying] {
                if (self && self->AfterHomeInitializedControllers)
                    self->AfterHomeInitializedControllers->SetActive(true);
                if (flying)
                    flying->Destroy();
            });
    }
    if (!Persistence::HomeOnboardingCompleted().Value()) {
        // Stored before the onboarding starts, so it counts as done even if the player leaves
        // halfway through.
        Persistence::HomeOnboardingCompleted().Set(true);
        StartOnboarding();
    }
}

namespace {
// Gives `rect` centre anchors and pivot, and puts its centre at `y` of its parent's local space (x at the centre).
void CentreAtY(Rect& rect, float y) {
    Rect* parent = rect.ParentRect();
    if (!parent)
        return;
    // With centred anchors and pivot a position counts from the middle of the parent's box, so
    // that middle is taken off `y`. In a parent reaching from -800 to 0 the middle is -400, and y
    // = -100 becomes position 300.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetPosition({0, y - parent->LocalBox().Center().y});
}
} // namespace

// Sizes and places the target that the focus frame is fitted to, from the cards of the topmost row
// of games. It needs a filled list, and does nothing without a target or its parent.
void HomeTabs::PlaceOnboardingTarget() {
    Rect* target = OnboardingFocusFrameTarget.Get();
    if (!target || !target->ParentRect())
        return;
    // The first row of games on screen: its strip under the title is what the frame holds.
    const HomeListItem* row = nullptr;
    if (List && List->List)
        for (const Ref<InfiniteScroll::InfiniteScrollItem>& item : List->List->Items()) {
            const auto* candidate = item ? item->GetNode().Get<HomeListItem>() : nullptr;
            // Passes over items that are switched off, items whose index lies outside the current
            // rows, and the share row, which holds no game to tap.
            if (!candidate || !candidate->GetNode().ActiveInHierarchy() || candidate->ItemIndex < 0 ||
                candidate->ItemIndex >= static_cast<int>(List->Rows().size()) ||
                List->Rows()[static_cast<std::size_t>(candidate->ItemIndex)].Type == HomeListItem::ItemType::ShareGame)
                continue;
            // The lowest index wins, so the result does not depend on the order in which the
            // scroll list keeps its items.
            if (!row || candidate->ItemIndex < row->ItemIndex)
                row = candidate;
        }
    // Its thumbnails (small rows scale theirs down) say where the strip's cards lie.
    std::vector<const Rect*> cards;
    if (row) {
        for (const Ref<GameThumb>& thumb : row->GameThumbs())
            if (thumb && thumb->GetNode().ActiveInHierarchy())
                cards.push_back(thumb->GetNode().Get<Rect>());
        for (const Ref<SpecialGameModeThumb>& thumb : row->SpecialThumbs())
            if (thumb && thumb->GetNode().ActiveInHierarchy())
                cards.push_back(thumb->GetNode().Get<Rect>());
    }
    std::erase(cards, nullptr);
    Rect& parent = *target->ParentRect();
    // Without a card to measure, the target keeps its height and position and only gets the
    // parent's width less 20 units on each side.
    if (cards.empty()) {
        target->SetSizeDelta({parent.Width() - 40, target->SizeDelta().y});
        return;
    }
    // The frame should hold the cards on screen with a margin, and no empty width beside them, so that a tap inside
    // it lands on a game. It is 28 units smaller than its target and leaves out the target's top 190 units
    // (paddingTop -190), so the target is made that much larger, and higher.
    Layout::Force();
    // The first card alone gives the strip's top and bottom. The layout is forced just before,
    // since rows filled in this same frame may not have their final places yet. Corner 0 is bottom
    // left, 1 top left and 2 top right.
    const auto first = cards.front()->WorldCorners();
    const float bottom = parent.WorldToLocal(first[0]).y - OnboardingFrameMargin;
    const float top = parent.WorldToLocal(first[1]).y + OnboardingFrameMargin;
    // Not a point but a range: x is the leftmost and y the rightmost edge allowed, 20 units inside
    // the parent.
    const Vec2 box{parent.LocalBox().Min.x + 20, parent.LocalBox().Max.x - 20};
    // Starts inside out, left at the right limit and right at the left one, so the first card
    // already sets both. The clamps below then cut off cards that run past the screen: an edge at
    // -600 with a limit of -520 becomes -520.
    float left = box.y, right = box.x;
    for (const Rect* card : cards) {
        const auto corners = card->WorldCorners();
        left = std::min(left, parent.WorldToLocal(corners[0]).x - OnboardingFrameMargin);
        right = std::max(right, parent.WorldToLocal(corners[2]).x + OnboardingFrameMargin);
    }
    left = std::max(left, box.x);
    right = std::min(right, box.y);
    // A strip under 100 units wide is too narrow to be a useful frame, so the full allowed width
    // is taken.
    if (right - left < 100) {
        left = box.x;
        right = box.y;
    }
    // Example: for a strip from 100 to 400 the height is 300 + 28 + 190 = 518 and the centre 250 +
    // 95 = 345, so the target spans 86 to 604. Less 190 at the top and 14 at each edge, the frame
    // is again 100 to 400.
    target->SetSizeDelta({right - left + 28, top - bottom + 28 + 190});
    CentreAtY(*target, (top + bottom) * 0.5f + 95);
    // CentreAtY has put x at the middle, so the sideways shift has to come after it; y is kept as
    // it was set there.
    target->SetPosition({(left + right) * 0.5f - parent.LocalBox().Center().x, target->Position().y});
}

// Must run when the frame already stands in its final place, as it measures the frame itself and
// not its target. StartOnboarding therefore calls it from the delayed step, right before the
// message is shown.
void HomeTabs::PlaceOnboardingMessage() {
    Duomino::OnboardingFocusFrame* frame = OnboardingFocusFrame.Get();
    Rect* bubble = OnboardingMessage ? OnboardingMessage->GetNode().Get<Rect>() : nullptr;
    const Rect* frameRect = frame ? frame->RectTransform.Get() : nullptr;
    if (!bubble || !frameRect || !bubble->ParentRect())
        return;
    // Just under the frame, its point towards it, and to the right: the next row's title stands at the left of the
    // same band and stays readable.
    const auto corners = frameRect->WorldCorners();
    Rect& parent = *bubble->ParentRect();
    const float frameBottom = parent.WorldToLocal((corners[0] + corners[3]) * 0.5f).y;
    CentreAtY(*bubble, frameBottom - OnboardingMessageGap - bubble->Size().y * 0.5f);
    const float right = (parent.Width() - bubble->Size().x) * 0.5f - OnboardingMessageInset;
    // Pushes the bubble towards the parent's right edge, less the inset. A bubble almost as wide
    // as the parent would give a negative shift and stays centred instead.
    bubble->SetPosition({std::max(0.0f, right), bubble->Position().y});
    // Its point under the frame, however narrow the frame and wherever it stands.
    if (Node* pointNode = bubble->GetNode().FindDeep("Point"))
        if (Rect* point = pointNode->Get<Rect>()) {
            const float frameCentre = parent.WorldToLocal((corners[0] + corners[3]) * 0.5f).x;
            // Keeps the point 70 units away from the bubble's ends: a bubble 600 wide allows -230
            // to 230, so a frame centre 300 to the right leaves the point at 230.
            const float reach = bubble->Size().x * 0.5f - 70;
            // The bubble's position counts from the parent's centre and the frame's centre is in
            // the parent's local space, so the parent's centre is added before the two are
            // compared.
            const float x = frameCentre - (bubble->Position().x + parent.LocalBox().Center().x);
            point->SetPosition({std::clamp(x, -reach, reach), point->Position().y});
        }
}

// A drag of the list by the player ends the onboarding, because the frame would no longer surround
// the row it was placed on. Once the frame is inactive the first test returns early. The
// onboarding's own scroll is a tween, not a drag, and so does not trigger this.
void HomeTabs::OnLateFrame() {
    Duomino::OnboardingFocusFrame* frame = OnboardingFocusFrame.Get();
    if (!frame || !frame->GetNode().ActiveInHierarchy() || !List || !List->List)
        return;
    const ScrollView* view = List->List->ScrollRect();
    if (!view || !view->IsDragging())
        return;
    if (MessageBubble* message = OnboardingMessage.Get())
        message->Hide();
    frame->GetNode().SetActive(false);
}

// Places the frame, optionally runs the list past the player's eyes, and shows the message after a
// delay. The delayed steps hold Refs and test them, as the home may be left in the meantime.
void HomeTabs::StartOnboarding() {
    Ref<HomeTabs> self(this);
    const auto showMessage = [self] {
        if (!self)
            return;
        if (self->OnboardingMessage) {
            self->PlaceOnboardingMessage();
            self->OnboardingMessage->Show();
        }
        if (self->OnboardingFocusFrame) {
            Ref<MessageBubble> message = self->OnboardingMessage;
            Ref<Duomino::OnboardingFocusFrame> frame = self->OnboardingFocusFrame;
            Ref<HomeList> list = self->List;
            // The click handler is set only with the message, so a tap on the frame before that
            // does not close it through this handler.
            self->OnboardingFocusFrame->OnClick = [message, frame, list] {
                if (message)
                    message->Hide();
                if (frame)
                    frame->GetNode().SetActive(false);
                // The tap that was asked for opens the game under it, too.
                if (list)
                    list->TapThumbAt(Input::Touches());
            };
        }
    };
    // The flag is read only when at least one remote config source exists; otherwise the list
    // stays still and the message comes sooner.
    const bool scroll = ZintTools::RemoteConfig::GetSourceCount() > 0 &&
                        RemoteConfigManager::GetBool(RemoteConfigManager::SCROLL_THROUGH_GAMES);
    // The frame goes where the first row of games lies now, before any scroll of the onboarding moves it.
    PlaceOnboardingTarget();
    if (OnboardingFocusFrame && OnboardingFocusFrameTarget)
        OnboardingFocusFrame->FocusOnTarget(*OnboardingFocusFrameTarget, -190, 0, 0, 0, 0.5f, scroll ? 1.4f : 1.5f);
    if (scroll && List && List->List) {
        InfiniteScroll::InfiniteScrollList& list = *List->List;
        // The list jumps towards its end first, so that the tween below has a way to travel back.
        list.ScrollToItemBottom(list.ItemCount - 2);
        Ref<InfiniteScroll::InfiniteScrollList> listRef(&list);
        Tweens::DelayedCall(*this, 1.5f, [listRef] {
            if (!listRef || !listRef->ScrollRect())
                return;
            ScrollView& view = *listRef->ScrollRect();
            Ref<ScrollView> viewRef(&view);
            // After 1.5 s the list glides to vertical position 1 within 3 s, regardless of the
            // time scale. If the view is gone the getter answers 1, the end value, and the setter
            // does nothing.
            Tweens::To<float>(
                view, [viewRef] { return viewRef ? viewRef->VerticalPosition() : 1.0f; },
                [viewRef](const float& value) {
                    if (viewRef)
                        viewRef->SetVerticalPosition(value);
                },
                1.0f, 3.0f)
                .IgnoreTimeScale();
        });
        // Counted from now, not from the start of the glide: the message comes 2 s after the list
        // has begun to move, against 1.5 s in all without the scroll.
        Tweens::DelayedCall(*this, 3.5f, showMessage);
    } else {
        Tweens::DelayedCall(*this, 1.5f, showMessage);
    }
}

// --- Scene ---------------------------------------------------------------------------------------------------------

void HomeScene::OnStart() {
    if (SceneContext* context = SceneContext::Instance(); context && context->Canvas) {
        Canvas& canvas = *context->Canvas;
        // The screen's aspect decides which side of the design size is kept exactly. Fit has to
        // follow, so that the canvas is laid out with the new mode right away.
        canvas.MatchMode = ScreenFit::CanvasMatchesHeight(Screen::Aspect()) ? Match::Height : Match::Width;
        canvas.Fit();
    }
    AppRating::AppRatingController::RateUsDialogShowPoint();
}

} // namespace Zintworks::Duomino

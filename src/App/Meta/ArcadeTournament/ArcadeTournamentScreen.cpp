/*
 * Builds the arcade tournament's interface out of nodes and moves it with tweens. InstallScreens
 * hooks it into the app; the entry dialog then leads through StartTournament to the staircase
 * scene. The Build functions create the node trees and store references in components, whose
 * methods later animate them. On the scene, OnStart places the squares and picks an opening
 * animation, and the next-game button runs the random-game dialog through Roll, Countdown and
 * StartSelectedGame. Wins, prices and results are read from ArcadeTournamentManager, so the
 * components here keep only view state such as the drawn game and the dialog's phase.
 */
#include "App/Meta/ArcadeTournament/ArcadeTournamentScreen.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Match/Game.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/MetaUi.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Systems/Sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zintworks::Duomino::ArcadeTournament {

using namespace Engine;
namespace Theme = Ui::Theme;

namespace {

// Shared by the demo's endless hop loop and the places that kill it. A loop started without this
// id would survive Hide.
const std::string ENTRY_DIALOG_TWEEN_ID = "ARCADE_TOURNAMENT_DIALOG_TWEENS";
const std::string RANDOM_GAME_TITLE = "RANDOM GAME";
// The order matters beyond the colours: the squares are built in it, OnStart keeps it when
// filtering, and a step hands out its places in the order players are added.
constexpr std::array<PlayerColor, 4> SquareColors{PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green,
                                                  PlayerColor::Yellow};

// The staircase: five steps zigzagging up the board, then the crown's podium at the top.
constexpr std::array<Vec2, 5> StepPlaces{Vec2{-220, -560}, Vec2{220, -350}, Vec2{-220, -140}, Vec2{220, 70},
                                         Vec2{-220, 280}};
// The podium lies 240 above the last step, while the steps are 210 apart. The crown, the glow and
// the winner's anchors are placed relative to this point, so moving it moves the whole finale.
constexpr Vec2 CrownStepPlace{110, 520};
constexpr float SquareAboveStep = 112; // from a step's top face to its squares' centre
// Indexed by step number, as StepPlaces is, so both arrays need an entry for each step that
// BuildStep is asked to make.
const std::array<Color, 5> StepTints{Theme::Rgb(0xBDB4FF), Theme::Rgb(0x9ED8FF), Theme::Rgb(0x9AF0C0),
                                     Theme::Rgb(0xFFDB94), Theme::Rgb(0xFFB3A6)};

// The tournament's art stays loaded once a tournament screen was shown.
void LoadArt() {
    // A function-local static is initialised on the first call only, so repeated calls are cheap
    // and the handle then lives until the program ends. Both builders that use the tournament
    // sprites call this before their first lookup.
    static const Assets::SetHandle set = Assets::Load("Tournament");
    (void)set;
}

void Play(const std::string& clip, float volume = 1, float pitch = 1) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume, pitch);
}

void PlayTap() {
    Play(AppConfig::Instance().TapSound1);
}

Assets::SpriteRecord SquareSprite(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Assets::Sprite("TourSquareRed");
    case PlayerColor::Green: return Assets::Sprite("TourSquareGreen");
    case PlayerColor::Yellow: return Assets::Sprite("TourSquareYellow");
    // Blue has no case of its own and lands here, as does any value that is not a seat colour.
    // PipSprite follows the same pattern.
    default: return Assets::Sprite("TourSquare");
    }
}

Assets::SpriteRecord PipSprite(PlayerColor color) {
    switch (color) {
    case PlayerColor::Red: return Assets::Sprite("Pip2");
    case PlayerColor::Green: return Assets::Sprite("Pip3");
    case PlayerColor::Yellow: return Assets::Sprite("Pip4");
    default: return Assets::Sprite("Pip1");
    }
}

// The result goes into node names and into the winner's headline, for example "RED" + " WINS!". A
// value that is no seat colour gives an empty string.
std::string ColorName(PlayerColor color) {
    switch (color) {
    case PlayerColor::Blue: return "BLUE";
    case PlayerColor::Red: return "RED";
    case PlayerColor::Green: return "GREEN";
    case PlayerColor::Yellow: return "YELLOW";
    default: return "";
    }
}

using MetaUi::Picture;
using MetaUi::Placed;

// A player's square: the block, its seat's pips on its belly and a soft shadow.
Node& BuildSquare(Node& parent, PlayerColor color, float size) {
    // Everything scales from size: 120 gives a 120 by 132 block with its shadow centred 66 below
    // the middle and the pips at (36, -36). The shadow is added first so that the block covers it.
    // The square is created at the parent's origin, so the caller has to position it afterwards.
    Wiring wiring;
    Node& square = Placed(parent, "PlayerSquare" + ColorName(color), {0, 0}, {size, size * 1.1f});
    // The component carries the colour, which is how the screen later matches a square to a
    // player; the node's name is not used for that.
    square.Add<ArcadeTournamentPlayerSquare>().Color = color;
    Picture(square, Assets::Sprite("ShadowBlob"), {0, -size * 0.55f}, {size * 1.1f, size * 0.3f},
            Theme::Ink.WithAlpha(0.35f));
    Picture(square, SquareSprite(color), {0, 0}, {size, size * 1.1f});
    Picture(square, PipSprite(color), {size * 0.3f, -size * 0.3f}, {size * 0.3f, size * 0.32f});
    return square;
}

// The coin balance: the shared coin bar when the store feature is installed, else a plain counter of our own.
Node& CoinsBalance(Node& parent, Ref<Ui::TextView>* fallbackLabel) {
    // The hook is tested when the dialog is built, not at install time, so the store feature may
    // register itself later than this one.
    if (Screens::CreateCoinsBar)
        return Screens::CreateCoinsBar(parent, false);
    Ui::TextView& label = Ui::Pill(parent, std::to_string(CoinsManager::Get()), {.Icon = Assets::Sprite("Coin")});
    // Filled in only for the plain counter. With the shared bar the reference stays empty, and
    // AnimateCoins then uses the shared animation instead.
    if (fallbackLabel)
        *fallbackLabel = &label;
    // Pill hands back its text, which sits somewhere inside the pill. Walking up to the direct
    // child of parent finds the pill's outermost node, so that callers can place the whole counter
    // and not just its number.
    Node* node = &label.GetNode();
    while (node->Parent() && node->Parent() != &parent)
        node = node->Parent();
    return *node;
}

// Counts the balance up, with the shared coin flight when it is installed.
void AnimateCoins(int from, int to, Vec3 origin, const Ref<Ui::TextView>& fallbackLabel) {
    // Three outcomes: the shared flight if it is installed, otherwise a one-second count on our
    // own label, otherwise nothing at all when there is no label either. Only the label branch
    // plays the collect sound here.
    if (Screens::AnimateCoinsBars) {
        Screens::AnimateCoinsBars(from, to, origin);
    } else if (fallbackLabel) {
        Ref<Ui::TextView> label = fallbackLabel;
        // The tween runs on floats, so each value is rounded to the nearest whole coin: 619.6
        // shows as 620. The callback holds its own reference and tests it, because the dialog may
        // be gone before the second is over.
        Tweens::FromTo(*label, static_cast<float>(from), static_cast<float>(to), 1.0f, [label](const float& v) {
            if (label)
                label->SetText(std::to_string(static_cast<int>(std::lround(v))));
        });
        Play(AppConfig::Instance().CollectCoinsSound1);
    }
}

// A coin price: the shared price tag when installed, else a pill ("FREE" for 0).
void PriceTag(Node& parent, int price) {
    if (Screens::CreatePriceTag) {
        Screens::CreatePriceTag(parent, price);
        return;
    }
    Ui::Pill(parent, price == 0 ? "FREE" : std::to_string(price), {.Icon = Assets::Sprite("Coin")});
}

// --- Entry dialog ----------------------------------------------------------------------------------------------------

class ArcadeTournamentDialog final : public Component {
public:
    // Doubles as the guard against stale presses: the handlers return at once when the popup is no
    // longer open.
    Ref<Ui::Popup> Popup;
    // Container is the card that scales in and out. MainContent and SelectPlayersContent share
    // that card and take turns being active, and BluePlayer is the demo's hopping square.
    Ref<Node> Container, MainContent, SelectPlayersContent, BluePlayer;
    // Filled by BuildEntryDialog from left to right; the square starts on the first step, whose
    // anchor is therefore not in the list. StartJumpingAnimation visits the entries in this order.
    std::vector<Vec2> JumpAnchors; // Step2 … Step6, in the demo's units

    void Show() {
        ArcadeTournamentManager::LogOpened();
        Popup->Show();
        // The card must be at zero before the tween starts, or it would flash at full size. The
        // demo starts hopping only once the card has finished growing.
        Container->SetLocalScale(0.0f);
        Ref<ArcadeTournamentDialog> self(this);
        Tweens::Scale(*Container, 1.0f, 0.3f).Ease(Ease::OutBack).OnComplete([self] {
            if (self)
                self->StartJumpingAnimation();
        });
    }
    void Hide() {
        if (!Popup->IsOpen())
            return;
        // The hop loop repeats without end, so it has to be killed by id; closing the popup does
        // not stop it by itself.
        Tweens::Kill(ENTRY_DIALOG_TWEEN_ID);
        Tweens::Scale(*Container, 0.0f, 0.2f).Ease(Ease::InBack);
        Popup->Hide();
    }
    void ShowSelectPlayers() {
        MainContent->SetActive(false);
        SelectPlayersContent->SetActive(true);
        // The fade needs a group on the content. GetOrAdd makes it on the first visit and reuses
        // it when the player goes back and presses Start again.
        Ui::Group& group = SelectPlayersContent->GetOrAdd<Ui::Group>();
        group.Alpha = 0;
        Tweens::To(group, group.Alpha, 1.0f, 0.2f);
        SelectPlayersContent->SetLocalScale(0.0f);
        Tweens::Scale(*SelectPlayersContent, 1.0f, 0.3f).Ease(Ease::OutBack);
    }
    void HideSelectPlayers() {
        // Switches the two contents back without an animation. The hop loop is neither stopped nor
        // restarted when the contents change places.
        SelectPlayersContent->SetActive(false);
        MainContent->SetActive(true);
    }
    void OnStartClicked() {
        if (!Popup->IsOpen())
            return;
        // A balance equal to the price is enough: 100 coins pass at a price of 100. Nothing is
        // paid at this point; the check only decides between the player choice and the store
        // prompt, and the entry itself is settled by StartTournament.
        if (CoinsManager::Get() >= ArcadeTournamentManager::GetPrice())
            ShowSelectPlayers();
        else
            Screens::Call("ShowNotEnoughCoins", Screens::ShowNotEnoughCoins, std::string("ARCADE_TOURNAMENT"));
    }
    void OnPlayersClicked(int playerCount) {
        if (!Popup->IsOpen())
            return;
        using Result = ArcadeTournamentManager::EntryResult;
        // Any result other than Started leaves the dialog open on the player choice, so another
        // press can try again.
        if (ArcadeTournamentManager::StartTournament(playerCount) == Result::Started)
            Popup->Hide(); // the scene changes at the end of this frame; no second press can pay again
    }
    void StartJumpingAnimation() {
        if (!BluePlayer || JumpAnchors.empty())
            return;
        // One round lasts 4.25 seconds with the five anchors: 0.25 of waiting, five jumps of 0.65
        // and 0.75 of rest on the crown step. Restart then begins from the first step again, so no
        // jump back down is needed.
        Timeline& loop = Tweens::Sequence(*BluePlayer);
        loop.Id(ENTRY_DIALOG_TWEEN_ID);
        loop.AppendInterval(0.25f);
        for (Vec2 anchor : JumpAnchors)
            loop.Append(Jump(*BluePlayer, anchor));
        loop.AppendInterval(0.75f);
        loop.Loops(-1, LoopKind::Restart);
    }

protected:
    void OnDestroy() override { Tweens::Kill(ENTRY_DIALOG_TWEEN_ID); }

private:
    // The dialog's quick jump: squash, an arc with a full turn, squash and release.
    static Timeline& Jump(Node& square, Vec2 target) {
        // Lasts 0.65 seconds: 0.05 squash, 0.5 flight, then 0.05 squash and 0.05 release. The
        // first dip of 20 is never undone explicitly, because the flight moves to absolute
        // heights; the landing's dip is relative and needs the matching +20 to end exactly on the
        // target.
        Timeline& jump = Tweens::Sequence(square);
        const float y = target.y;
        jump.Append(Tweens::ScaleY(square, 0.8f, 0.05f)).Join(Tweens::LocalMoveY(square, -20, 0.05f).Relative());
        jump.Append(Tweens::ScaleY(square, 1.0f, 0.05f))
            .Join(Tweens::LocalMoveX(square, target.x, 0.5f).Ease(Ease::Linear))
            .Join(Tweens::Rotate(square, 360.0f, 0.5f).Relative().Ease(Ease::Linear))
            .Join(Tweens::LocalMoveY(square, y + 0.5f * UnitsPerWorld * 0.5f, 0.25f).Ease(Ease::OutQuad));
        // The fall is inserted at 0.30, the moment the rise ends, since an Append would wait for
        // the half-second sideways move. Rise and fall of 0.25 each together fill the flight, and
        // their eases slow the square at the top of the arc.
        jump.Insert(0.05f + 0.25f, Tweens::LocalMoveY(square, y, 0.25f).Ease(Ease::InQuad));
        jump.Append(Tweens::ScaleY(square, 0.8f, 0.05f)).Join(Tweens::LocalMoveY(square, -20, 0.05f).Relative());
        jump.Append(Tweens::ScaleY(square, 1.0f, 0.05f)).Join(Tweens::LocalMoveY(square, 20, 0.05f).Relative());
        return jump;
    }
};

// Creates a fresh dialog under parent and returns its root without opening it; the caller has to
// call Show on the component. The button handlers capture a reference to the component and test it
// before use.
Node& BuildEntryDialog(Node& parent) {
    LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("ArcadeTournamentDialog");
    auto& dialog = root.Add<ArcadeTournamentDialog>();
    dialog.Popup = root.Get<Ui::Popup>();

    Node& card = Ui::Card(root, {.Size = {900, 0}, .Header = "Tournament", .HeaderStyle = Style::Secondary});
    dialog.Container = &card;
    Ui::Button& close = Widgets::CloseButton(card);
    // The card lays out its children, so the button has to opt out before it can be pinned to the
    // corner. The quit dialog does the same.
    close.GetNode().Get<Ui::LayoutElement>()->IgnoreLayout = true;
    Ui::Place(close.GetNode(), Ui::Anchor::TopRight, {-16, -16});
    Ref<ArcadeTournamentDialog> self(&dialog);
    close.OnClick = [self] {
        if (self)
            self->Hide();
    };

    // Main content: a little staircase with a square hopping up it, the rules in a sentence, the price and Start.
    Node& main = Ui::Column(card, {.Spacing = 36});
    main.SetName("MainContent");
    dialog.MainContent = &main;
    Node& demo = main.AddChild("Demo");
    Ui::RectOf(demo).SetSize({760, 300});
    // The demo's pictures are placed by hand and give the column nothing to measure, so the size
    // is fixed through both the minimum and the preferred values.
    auto& demoSize = demo.Add<Ui::LayoutElement>();
    demoSize.PreferredWidth = demoSize.MinWidth = 760;
    demoSize.PreferredHeight = demoSize.MinHeight = 300;
    const float stepWidth = 130;
    Vec2 first{0, 0};
    // Six steps climb from left to right, 130 across and 36 up each time: k = 0 has its top at
    // (-325, -125) and k = 5, the crown's, at (325, 55). The square stands 40 above a top, so it
    // starts at (-325, -85) and makes its first jump to (-195, -49).
    for (int k = 0; k < 6; ++k) {
        const Vec2 top{-325 + k * stepWidth, -125 + k * 36.0f};
        const bool crown = k == 5;
        Picture(demo, crown ? Assets::Sprite("TourCrownStep") : Assets::Sprite("TourStep"), {top.x, top.y - 20},
                {stepWidth - 8, 60}, crown ? Colors::White : StepTints[static_cast<std::size_t>(std::min(k, 4))]);
        const Vec2 anchor{top.x, top.y + 40};
        if (k == 0)
            first = anchor;
        else
            dialog.JumpAnchors.push_back(anchor);
        if (crown)
            Picture(demo, Assets::Sprite("Crown"), {top.x, top.y + 96}, {80, 62});
    }
    Node& blue = BuildSquare(demo, PlayerColor::Blue, 76);
    // BuildSquare leaves the square at the origin. It must stand on the first step before the
    // dialog is shown, as the loop's first jump starts from wherever it is.
    Ui::RectOf(blue).SetPosition(first);
    dialog.BluePlayer = &blue;

    Ui::Label(main, "Random games, one after another. The first player to win 5 takes the crown and the coins!",
              {.Color = Theme::Ink});
    Node& priceRow = Ui::Row(main, {.Spacing = 24});
    Ui::Label(priceRow, "Entry",
              {.Size = Theme::Type::Heading,
               .Color = Theme::Muted,
               .Display = true,
               .Align = TextAlign::Right,
               .Width = 180});
    PriceTag(priceRow, ArcadeTournamentManager::GetPrice());
    Ui::Button& start = Ui::TextButton(main, "Start", Style::Primary, {.Width = 520, .Icon = "IconPlay"});
    start.GetNode().SetName("StartButton");
    start.OnClick = [self] {
        if (self)
            self->OnStartClicked();
    };

    // The player-count choice.
    Node& select = Ui::Column(card, {.Spacing = 30});
    select.SetName("SelectPlayersContent");
    dialog.SelectPlayersContent = &select;
    Ui::Title(select, "How many players?", {.Size = Theme::Type::Heading});
    const std::array<const char*, 3> icons{"IconTwoPlayers", "IconThreePlayers", "IconFourPlayers"};
    const std::array<const char*, 3> names{"TwoPlayersButton", "ThreePlayersButton", "FourPlayersButton"};
    const std::array<Style, 3> styles{Style::Blue, Style::Green, Style::Yellow};
    // Icons, names and styles are looked up at count - 2, so two players use entry 0 and four use
    // entry 2. Offering another count means extending all three arrays.
    for (int count = 2; count <= 4; ++count) {
        const auto i = static_cast<std::size_t>(count - 2);
        Ui::Button& button = Ui::TextButton(select, std::to_string(count) + " Players", styles[i],
                                            {.Width = 600, .Icon = Ui::Picture(icons[i])});
        button.GetNode().SetName(names[i]);
        // count is captured by value, so each button keeps its own number after the loop has moved
        // on.
        button.OnClick = [self, count] {
            if (self)
                self->OnPlayersClicked(count);
        };
    }
    Ui::Button& back = Ui::TextButton(select, "Back", Style::Night, {.Width = 360, .Icon = "IconBack"});
    back.GetNode().SetName("SelectPlayersBackButton");
    back.OnClick = [self] {
        if (self)
            self->HideSelectPlayers();
    };
    // Only the main content is active at first, which is the state that ShowSelectPlayers expects
    // to switch away from.
    select.SetActive(false);
    return root;
}

void ShowEntryDialog() {
    // The dialog is parented through the current scene's context, so without one there is nowhere
    // to put it. The call then logs an error and leaves the screen as it was.
    if (!SceneContext::Instance()) {
        Log::Error("The tournament's entry dialog needs a scene with a dialog parent.");
        return;
    }
    Node& root = BuildEntryDialog(SceneContext::Instance()->DialogsParentOrRoot());
    root.Get<ArcadeTournamentDialog>()->Show();
}

// --- Quit dialog -----------------------------------------------------------------------------------------------------

class ArcadeTournamentQuitDialog final : public Component {
public:
    Ref<Ui::Popup> Popup;
    // Remembers which place opened the dialog, from Show until the player confirms, when it is
    // passed on to Quit. Pressing Continue or the close button leaves the tournament untouched.
    std::string QuitSource;

    void Show(const std::string& quitSource) {
        QuitSource = quitSource;
        Popup->Show();
    }
    void Hide() { Popup->Hide(); }
    void OnQuitClicked() {
        if (!Popup->IsOpen())
            return;
        // Closing comes first so that a second press finds the popup shut and returns, which keeps
        // Quit from being called twice.
        Popup->Hide();
        ArcadeTournamentManager::Quit(QuitSource);
    }
};

Node& BuildQuitDialog(Node& parent) {
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("ArcadeTournamentQuitDialog");
    auto& dialog = root.Add<ArcadeTournamentQuitDialog>();
    dialog.Popup = root.Get<Ui::Popup>();
    Ref<ArcadeTournamentQuitDialog> self(&dialog);
    Node& card = Ui::Card(root, {.Size = {860, 0}, .Header = "Leave?", .HeaderStyle = Style::Red});
    Ui::Label(card, "The tournament ends here and nobody gets the crown.", {.Color = Theme::Ink});
    Node& row = Ui::Row(card, {.Spacing = 30});
    Ui::Button& quit = Ui::TextButton(row, "Quit", Style::Secondary, {.Width = 340, .Icon = "IconHome"});
    quit.GetNode().SetName("QuitButton");
    quit.OnClick = [self] {
        if (self)
            self->OnQuitClicked();
    };
    Ui::Button& keep = Ui::TextButton(row, "Continue", Style::Primary, {.Width = 340, .Icon = "IconPlay"});
    keep.GetNode().SetName("ContinueButton");
    keep.OnClick = [self] {
        if (self)
            self->Hide();
    };
    Ui::Button& close = Widgets::CloseButton(card);
    close.GetNode().Get<Ui::LayoutElement>()->IgnoreLayout = true;
    Ui::Place(close.GetNode(), Ui::Anchor::TopRight, {-16, -16});
    close.OnClick = [self] {
        if (self)
            self->Hide();
    };
    return root;
}

// Also installed as a hook for other screens, which is why the parent and the quit source are
// arguments: each caller names where the player left from.
void ShowQuitDialog(Node& parent, const std::string& quitSource) {
    Node& root = BuildQuitDialog(parent);
    root.Get<ArcadeTournamentQuitDialog>()->Show(quitSource);
}

// --- The tournament scene --------------------------------------------------------------------------------------------

Node& BuildStep(Node& board, int k, std::vector<Ref<ArcadeTournamentStep>>& steps) {
    // k is both the place on the staircase and the number of wins it stands for, and the label
    // shows it. Steps must be built in rising order, because push_back makes k the index that
    // StepFor uses later.
    const Vec2 place = StepPlaces[static_cast<std::size_t>(k)];
    Node& node = Placed(board, "Step" + std::to_string(k), place, {420, 190});
    Picture(node, Assets::Sprite("ShadowBlob"), {0, -150}, {440, 70}, Theme::Ink.WithAlpha(0.4f));
    Ui::ImageView& block =
        Picture(node, Assets::Sprite("TourStep"), {0, -46}, {420, 190}, StepTints[static_cast<std::size_t>(k)]);
    (void)block;
    Ui::TextView& number =
        Ui::Label(node, std::to_string(k), {.Size = 72, .Color = Theme::Ink.WithAlpha(0.45f), .Display = true});
    Ui::Place(number.GetNode(), Ui::Anchor::Center, {0, -80});
    auto& step = node.Add<ArcadeTournamentStep>();
    // Given in the board's coordinates, not the step's, because the squares are children of the
    // board. Step 0 at (-220, -560) gets its anchor at (-220, -448).
    step.SquaresAnchor = place + Vec2{0, SquareAboveStep};
    step.SquarePositionsRadius = 80;
    steps.push_back(&step);
    return node;
}

// Builds the dialog once with the scene and leaves it hidden; Show reuses it for each draw. The
// order of creation is the stacking order, so the overlay comes last to cover the machine and the
// buttons.
void BuildRandomGameDialog(Node& parent, ArcadeTournamentScreen& screen) {
    Wiring wiring;
    Node& root = parent.AddChild("RandomGameDialog");
    Ui::RectOf(root).Fill();
    auto& dialog = root.Add<ArcadeTournamentRandomGameDialog>();
    screen.RandomGameDialog = &dialog;
    auto& background = root.Add<Ui::Group>();
    dialog.Background = &background;
    Ui::ImageView& scrim = root.Add<Ui::ImageView>();
    scrim.Tint = Theme::Ink.WithAlpha(0.82f);

    Node& machine = Placed(root, "ArcadeMachine", {0, 80}, {760, 1040});
    dialog.ArcadeMachine = &machine;
    Picture(machine, Assets::Sprite("ShadowBlob"), {0, -540}, {800, 90}, Theme::Ink.WithAlpha(0.5f));
    Picture(machine, Assets::Sprite("ArcadeMachine"), {0, 0}, {760, 1040});
    Ui::TextView& title = Ui::Label(machine, RANDOM_GAME_TITLE,
                                    {.Size = 76,
                                     .Color = Theme::Light,
                                     .Display = true,
                                     .Width = 600,
                                     .ShrinkToFit = true,
                                     .Shadow = Theme::PrimaryAction.Lip});
    Ui::Place(title.GetNode(), Ui::Anchor::Center, {0, 435});
    title.GetNode().SetName("TitleText");
    dialog.TitleText = &title;
    Ui::ImageView& thumb = Picture(machine, Assets::Sprite("TournamentThumb"), {0, 32}, {500, 500});
    thumb.PreserveAspect = false;
    thumb.GetNode().SetName("GameThumb");
    dialog.GameThumb = &thumb;
    // The band lies flush with the picture's lower edge: the picture ends at 32 - 250 = -218 and
    // the band at -166 - 52 = -218. Changing the size or place of one means adjusting the other
    // and the title on top.
    Ui::ImageView& band = Picture(machine, Assets::Sprite("White"), {0, -166}, {500, 104}, Theme::Ink.WithAlpha(0.55f));
    band.PreserveAspect = false;
    dialog.TitleBand = &band;
    Ui::TextView& gameTitle =
        Ui::Label(machine, "", {.Size = 60, .Color = Theme::Light, .Display = true, .Width = 470, .ShrinkToFit = true});
    Ui::Place(gameTitle.GetNode(), Ui::Anchor::Center, {0, -166});
    gameTitle.GetNode().SetName("GameTitle");
    dialog.GameTitle = &gameTitle;

    // Told when nothing can be drawn.
    Node& none = Placed(machine, "NoGamePanel", {0, 32}, {500, 500});
    Picture(none, Assets::Sprite("White"), {0, 0}, {500, 500}, Theme::Night).PreserveAspect = false;
    Picture(none, "IconLock", {0, 110}, {120, 120}, Theme::Muted);
    Ui::TextView& sorry =
        Ui::Label(none, "No game can be drawn for this many players yet.", {.Color = Theme::Light, .Width = 440});
    Ui::Place(sorry.GetNode(), Ui::Anchor::Center, {0, -70});
    dialog.NoGamePanel = &none;
    none.SetActive(false);

    Node& row = Placed(root, "Buttons", {0, -650}, {1000, 160});
    Node& buttons = Ui::Row(row, {.Spacing = 30});
    Ui::Place(buttons, Ui::Anchor::Center);
    Ui::Button& skip = Ui::TextButton(buttons, "Skip", Style::Secondary, {.Width = 420, .Icon = "IconNext"});
    skip.GetNode().SetName("SkipGameButton");
    dialog.SkipGameButton = &skip.GetNode();
    // The price hangs on the button's corner like a tag.
    Node& priceContainer = skip.GetNode().AddChild("SkipGamePriceContainer");
    // Keeps the tag out of the button's own layout, so that the icon and the text do not shift to
    // make room for it.
    priceContainer.Add<Ui::LayoutElement>().IgnoreLayout = true;
    Ui::Rect& priceRect = Ui::RectOf(priceContainer);
    priceRect.SetAnchor(Ui::Anchor::TopRight);
    priceRect.SetSize({200, 90});
    priceRect.SetPosition({40, 50});
    // The number is only a filler; Show calls UpdateSkipGamePrice before the players can see it.
    Ui::TextView& price =
        Ui::Pill(priceContainer, "100",
                 {.Icon = Assets::Sprite("Coin"), .Face = Theme::Paper, .Text = Theme::Ink, .TextSize = 44});
    // The pill's text is what Pill returns, so its parent is the node to centre. Placing the text
    // itself would move it inside the pill.
    Ui::Place(*price.GetNode().Parent(), Ui::Anchor::Center);
    price.GetNode().SetName("SkipGamePriceLabel");
    dialog.SkipGamePriceContainer = &priceContainer;
    dialog.SkipGamePriceLabel = &price;
    Ui::Button& play = Ui::TextButton(buttons, "Play", Style::Primary, {.Width = 420, .Icon = "IconPlay"});
    play.GetNode().SetName("PlayGameAfterSkipTryButton");
    dialog.PlayGameAfterSkipTryButton = &play.GetNode();
    Ref<ArcadeTournamentRandomGameDialog> self(&dialog);
    skip.OnClick = [self] {
        if (self)
            self->OnSkipClicked();
    };
    play.OnClick = [self] {
        if (self)
            self->StartSelectedGame();
    };

    Node& coins = Placed(root, "CoinsBarSlot", {0, 0}, {400, 120});
    Ui::Place(coins, Ui::Anchor::TopRight, {-48, -40});
    Node& bar = CoinsBalance(coins, nullptr);
    Ui::Place(bar, Ui::Anchor::Center);
    dialog.CoinsBar = &coins;

    Node& overlay = root.AddChild("BlackOverlay");
    Ui::RectOf(overlay).Fill({-400, -400, -400, -400});
    Ui::ImageView& black = overlay.Add<Ui::ImageView>();
    black.Tint = Theme::Ink.WithAlpha(0);
    // The transparent overlay covers the buttons from the start, so it must not catch presses
    // until StartSelectedGame turns it into a shield.
    black.HitTarget = false;
    dialog.BlackOverlay = &black;

    // Countdown brings out the skip button and the coins. The play button appears only after a
    // skip that the players could not pay for.
    skip.GetNode().SetActive(false);
    play.GetNode().SetActive(false);
    coins.SetActive(false);
    root.SetActive(false);
}

// Like the random-game dialog, it is built hidden with the scene. PlayTournamentCompletedAnimation
// sets its texts, opacities and scales before and while it appears, so the sample texts here are
// not what the players read.
void BuildCompletedDialog(Node& parent, ArcadeTournamentScreen& screen) {
    Wiring wiring;
    Node& root = parent.AddChild("CompletedDialog");
    Ui::RectOf(root).Fill();
    auto& dialog = root.Add<ArcadeTournamentCompletedDialog>();
    screen.CompletedDialog = &dialog;

    Node& background = root.AddChild("Background");
    Ui::RectOf(background).Fill({-400, -400, -400, -400});
    background.Add<Ui::ImageView>().Tint = Theme::Ink.WithAlpha(0.85f);
    dialog.Background = &background.Add<Ui::Group>();
    Node& rays = Placed(background, "Rays", {0, 560}, {1100, 1100});
    Ui::Image(rays, Assets::Sprite("Rays"), {.Size = {1100, 1100}, .Tint = Theme::Yellow.Face.WithAlpha(0.6f)});
    // One turn takes 24 seconds. Each turn is relative and the loop is incremental, so the next
    // one continues from the last angle instead of snapping back.
    Tweens::Rotate(rays, -360.0f, 24.0f).Relative().Ease(Ease::Linear).Loops(-1, LoopKind::Incremental);

    // Centred on the rays and created after the background, so the crowned winner that is moved
    // into it stands in front of both.
    Node& slot = Placed(root, "CrownedWinnerSlot", {0, 560}, {10, 10});
    dialog.CrownedWinnerSlot = &slot;

    Node& text = Placed(root, "TournamentWinnerText", {0, 250}, {1000, 300});
    dialog.TournamentWinnerText = &text.Add<Ui::Group>();
    Ui::TextView& winner = Ui::Label(text, "BLUE WINS!",
                                     {.Size = Theme::Type::Display,
                                      .Color = Theme::Light,
                                      .Display = true,
                                      .Width = 960,
                                      .ShrinkToFit = true,
                                      .Shadow = Theme::Ink});
    Ui::Place(winner.GetNode(), Ui::Anchor::Center, {0, 40});
    dialog.WinnerLabel = &winner;
    Ui::TextView& sub =
        Ui::Label(text, "Tournament champion",
                  {.Size = Theme::Type::Heading, .Color = Theme::Yellow.Face, .Display = true, .Width = 900});
    Ui::Place(sub.GetNode(), Ui::Anchor::Center, {0, -70});

    Node& reward = Placed(root, "CoinsReward", {0, -10}, {500, 150});
    dialog.CoinsReward = &reward.Add<Ui::Group>();
    Ui::TextView& amount = Ui::Pill(
        reward, "+500", {.Icon = Assets::Sprite("Coin"), .Face = Theme::Paper, .Text = Theme::Ink, .TextSize = 80});
    dialog.CoinsRewardText = &amount;
    Node& amountRoot = *amount.GetNode().Parent();
    Ui::Place(amountRoot, Ui::Anchor::Center);

    Node& coins = Placed(root, "CoinsBarSlot", {300, 860}, {400, 120});
    Node& bar = CoinsBalance(coins, &dialog.FallbackCoinsLabel);
    Ui::Place(bar, Ui::Anchor::Center);
    dialog.CoinsBar = &coins;

    Node& buttonSlot = Placed(root, "ContinueSlot", {0, -420}, {600, 160});
    Ui::Button& button = Ui::TextButton(buttonSlot, "Continue", Style::Primary, {.Width = 560, .Icon = "IconHome"});
    button.GetNode().SetName("ContinueButton");
    Ui::Place(button.GetNode(), Ui::Anchor::Center);
    dialog.ContinueButton = &button.GetNode();
    // The flag sits behind a shared pointer because the lambda is not mutable and may be copied;
    // copies share one flag. It lets the first press through and swallows the rest, so
    // CompleteTournament is called once from this button.
    button.OnClick = [done = std::make_shared<bool>(false)] {
        if (*done)
            return;
        *done = true;
        ArcadeTournamentManager::CompleteTournament();
    };
    root.SetActive(false);
}

// Builds the whole scene under root and fills in the screen's references, which OnStart and the
// animations use without testing them. A new reference in the screen therefore has to be set here.
void BuildTournamentScene(Node& root) {
    LoadArt();
    auto& camera = root.AddChild("Camera").Add<Camera>();
    camera.HalfHeight = 5;
    camera.Background = Theme::Night;
    Node& safe = Ui::CanvasRoot(root, {.MatchMode = Ui::Match::Expand});
    Node& canvasNode = *safe.Parent();
    Wiring wiring;
    auto& context = root.AddChild("SceneContext").Add<SceneContext>();
    context.Canvas = canvasNode.Get<Ui::Canvas>();

    // A calm ground with a few dots, drawn past the board's edges for wide and tall screens.
    Node& ground = canvasNode.AddChild("Ground");
    // The ground hangs on the canvas and not on the safe area, so it also fills the margins around
    // it. As the first sibling it lies behind everything else.
    Ui::RectOf(ground).Fill();
    ground.SetAsFirstSibling();
    ground.Add<Ui::ImageView>().Tint = Theme::Night;

    Node& board = Placed(safe, "Board", {0, 0}, Ui::Canvas::DefaultReference);
    auto& screen = root.AddChild("ArcadeTournamentScreen").Add<ArcadeTournamentScreen>();
    screen.Board = &board;
    Ref<ArcadeTournamentScreen> self(&screen);

    Picture(board, Assets::Sprite("Rays"), {CrownStepPlace.x, CrownStepPlace.y + 160}, {900, 900},
            Colors::White.WithAlpha(0.25f));
    for (int k = 0; k < 5; ++k)
        BuildStep(board, k, screen.Steps);

    // The crown's podium.
    Node& crownStep = Placed(board, "CrownStep", CrownStepPlace, {460, 230});
    Picture(crownStep, Assets::Sprite("ShadowBlob"), {0, -170}, {480, 80}, Theme::Ink.WithAlpha(0.4f));
    Picture(crownStep, Assets::Sprite("TourCrownStep"), {0, -64}, {460, 230});
    // The first anchor is (-40, 586) at the podium's edge and the second (110, 586) in its middle.
    // The finale reads both as board coordinates, so they have to stay direct children of the
    // board.
    Node& winnerFirst = Placed(board, "WinnerFirstAnchor", {CrownStepPlace.x - 150, CrownStepPlace.y + 66});
    Node& winnerSecond = Placed(board, "WinnerSecondAnchor", {CrownStepPlace.x, CrownStepPlace.y + 66});
    screen.WinnerFirstAnchor = &winnerFirst;
    screen.WinnerSecondAnchor = &winnerSecond;
    // Placed at the board's origin so that board coordinates still hold for a square moved into it
    // halfway through its jump.
    Node& middle = Placed(board, "MiddleParent", {0, 0}, {10, 10});
    screen.MiddleParent = &middle;
    Node& crown = Placed(board, "CrownParent", {CrownStepPlace.x, CrownStepPlace.y + 210}, {200, 152});
    Ui::Image(crown, Assets::Sprite("Crown"), {.Size = {200, 152}});
    Tweens::LocalMoveY(crown, 14, 0.9f).Relative().Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
    screen.CrownParent = &crown;
    Node& glow = Placed(board, "Glow", {CrownStepPlace.x, CrownStepPlace.y + 160}, {520, 520});
    Ui::Image(glow, Assets::Sprite("Rays"), {.Size = {520, 520}, .Tint = Theme::Yellow.Face});
    auto& glowGroup = glow.Add<Ui::Group>();
    glowGroup.Alpha = 0;
    screen.Glow = &glowGroup;
    // A ready-made group of winner and crown at (110, 586), the very point where the winner's last
    // jump ends. Swapping the loose crown for this one therefore does not shift the square. It
    // stays hidden until that swap.
    Node& crowned = Placed(board, "CrownedWinnerAnchor", {CrownStepPlace.x, CrownStepPlace.y + 66}, {10, 10});
    Node& crownedSquare = Placed(crowned, "CrownedWinnerSquareParent", {0, 0}, {10, 10});
    Picture(crowned, Assets::Sprite("Crown"), {0, 92}, {120, 92});
    screen.CrownedWinnerAnchor = &crowned;
    screen.CrownedWinnerSquareParent = &crownedSquare;
    crowned.SetActive(false);

    // All four squares are made here whatever the player count; OnStart switches off those that do
    // not play. They are added after the steps and the podium so that they are drawn over them.
    for (PlayerColor color : SquareColors)
        screen.AllSquares.push_back(BuildSquare(board, color, 120).Get<ArcadeTournamentPlayerSquare>());

    // Title, close and next game.
    // The title and the close button keep to the top of the screen and the next-game button to its bottom, under
    // the thumbs, whatever the screen's height; the staircase stays in the middle.
    Node& title = Placed(safe, "TitleLogo", {0, 0}, {760, 140});
    Ui::Place(title, Ui::Anchor::Top, {40, -40});
    Node& titleRow = Ui::Row(title, {.Spacing = 18});
    Ui::Place(titleRow, Ui::Anchor::Center);
    Ui::Image(titleRow, "IconTrophy", {.Size = {96, 96}, .Tint = Theme::Yellow.Face});
    Ui::Label(titleRow, "TOURNAMENT",
              {.Size = 96, .Color = Theme::Light, .Display = true, .Shadow = Theme::Ink.WithAlpha(0.6f)});
    screen.TitleLogo = &title;
    screen.CloseButton = &MetaUi::CloseSlot(safe, [self] {
        if (self)
            self->OnCloseButtonClicked();
    });
    Node& nextSlot = Placed(safe, "NextGameSlot", {0, 0}, {640, 160});
    Ui::Place(nextSlot, Ui::Anchor::Bottom, {0, 70});
    Ui::Button& next = Ui::TextButton(nextSlot, "PLAY GAME", Style::Primary, {.Width = 620, .Icon = "IconPlay"});
    next.GetNode().SetName("NextGameButton");
    Ui::Place(next.GetNode(), Ui::Anchor::Center);
    next.OnClick = [self] {
        if (self)
            self->OnNextGameButtonClicked();
    };
    // The slot, not the button inside it, is what the screen shows, hides and scales.
    screen.NextGameButton = &nextSlot;
    screen.NextGameButtonLabel = next.GetNode().GetInChildren<Ui::TextView>();

    Node& dialogs = safe.AddChild("Dialogs");
    Ui::RectOf(dialogs).Fill();
    BuildRandomGameDialog(dialogs, screen);
    BuildCompletedDialog(dialogs, screen);
    // Comes after the tournament's own dialogs in the child order, so popups opened through the
    // scene context, such as the quit dialog, lie over them.
    Node& shared = safe.AddChild("DialogsParent");
    Ui::RectOf(shared).Fill();
    context.DialogsParent = &shared;
}

Vec2 LocalXY(const Node& node) {
    return Vec2(node.LocalPosition());
}

} // namespace

// --- Steps -----------------------------------------------------------------------------------------------------------

Vec2 ArcadeTournamentStep::GetPlayerSquarePosition(PlayerColor color) const {
    // Shares the step out as a ring of radius 80 around the anchor, in the order the players were
    // added. Two players get 0 and 180 degrees, so they stand at +80 and -80 beside the middle;
    // four also use the places above and below. A lone player, or one who is not on this step,
    // gets the anchor itself.
    const std::size_t n = players_.size();
    if (n < 2)
        return SquaresAnchor;
    std::size_t k = 0;
    while (k < n && players_[k] != color)
        ++k;
    if (k == n)
        return SquaresAnchor;
    const float angle = glm::radians(360.0f * static_cast<float>(k) / static_cast<float>(n));
    return SquaresAnchor + SquarePositionsRadius * Vec2{std::cos(angle), std::sin(angle)};
}

// --- Completed dialog ------------------------------------------------------------------------------------------------

Timeline& ArcadeTournamentCompletedDialog::ShowCoinsReward(int coinsFrom, int coinsTo) {
    // Shows the difference between the two balances: 120 to 620 reads "+500". The label fades in,
    // the count starts at 0.7 seconds, the label swells and fades until 1.2, and a pause brings
    // the returned timeline to 2.7 seconds.
    CoinsRewardText->SetText("+" + std::to_string(coinsTo - coinsFrom));
    Ui::Group& group = *CoinsReward;
    Node& node = group.GetNode();
    node.SetActive(true);
    group.Alpha = 0;
    Timeline& show = Tweens::Sequence(*this);
    show.Append(Tweens::To(group, group.Alpha, 1.0f, 0.2f));
    show.AppendInterval(0.5f);
    Ref<ArcadeTournamentCompletedDialog> self(this);
    // The origin is read when the callback runs, so the coins fly from where the label is at that
    // moment.
    show.AppendCallback([self, coinsFrom, coinsTo] {
        if (self)
            AnimateCoins(coinsFrom, coinsTo, self->CoinsReward->GetNode().WorldPosition(), self->FallbackCoinsLabel);
    });
    show.Append(Tweens::Scale(node, 2.0f, 0.5f)).Join(Tweens::To(group, group.Alpha, 0.0f, 0.5f));
    show.AppendInterval(1.5f);
    return show;
}

// --- Random game dialog ----------------------------------------------------------------------------------------------

void ArcadeTournamentRandomGameDialog::Show() {
    // The node has to be active before anything is animated. The price is refreshed on each
    // showing, because the manager may ask a different one than last time.
    GetNode().SetActive(true);
    phase_ = Phase::Entering;
    UpdateSkipGamePrice();
    Background->Alpha = 0;
    Tweens::To(*Background, Background->Alpha, 1.0f, 0.3f);
    Node& machine = *ArcadeMachine;
    // The machine is pushed down eight world units and then rises by the same relative amount, so
    // it ends where it was built, also on a later showing.
    machine.SetLocalPosition(machine.LocalPosition() - Vec3(0, 8 * UnitsPerWorld, 0));
    Tweens::LocalMoveY(machine, 8 * UnitsPerWorld, 0.5f).Relative().Ease(Ease::OutBack);
    GameThumb->Tint = Color{0.25f, 0.25f, 0.35f, 1};
    Ref<ArcadeTournamentRandomGameDialog> self(this);
    // The picture brightens from dark and its completion starts the roll, so the first draw comes
    // 0.3 seconds in, while the machine is still settling for another 0.2.
    Tweens::To(*GameThumb, GameThumb->Tint, Colors::White, 0.3f).Ease(Ease::InQuad).OnComplete([self] {
        if (self)
            self->Roll();
    });
    Play(AppConfig::Instance().ArcadeBell);
}

void ArcadeTournamentRandomGameDialog::UpdateSkipGamePrice() {
    const int price = ArcadeTournamentManager::GetSkipGamePrice();
    // At a price of zero the tag disappears altogether instead of showing a 0.
    SkipGamePriceContainer->SetActive(price > 0);
    if (price > 0)
        SkipGamePriceLabel->SetText(std::to_string(price));
}

void ArcadeTournamentRandomGameDialog::ShowGame(const GameData& game) {
    // A picture that is unnamed or not among the loaded sprites falls back to the tournament's
    // own, and a game without a name is shown by its id.
    if (!game.Thumbnail.empty() && Assets::HasSprite(game.Thumbnail))
        GameThumb->SetSprite(Ui::Picture(game.Thumbnail));
    else
        GameThumb->SetSprite(Assets::Sprite("TournamentThumb"));
    GameTitle->SetText(game.GameName.empty() ? game.Id : game.GameName);
    GameTitle->Tint = game.ThumbTitleLightColor ? LightTitleColor : DarkTitleColor;
    // The band under the title is the opposite of the title, so that it always reads.
    TitleBand->Tint = game.ThumbTitleLightColor ? Theme::Ink.WithAlpha(0.6f) : Theme::Paper.WithAlpha(0.85f);
}

// Draws the next game and plays the flicker that leads to it. It runs on the first showing and
// again after a paid or free skip, so whatever sequence is still going is stopped first.
void ArcadeTournamentRandomGameDialog::Roll() {
    StopSequences();
    phase_ = Phase::Rolling;
    TitleText->SetText(RANDOM_GAME_TITLE);
    const ArcadeTournamentManager::Roll roll = ArcadeTournamentManager::RollNextGame();
    // Set before the null test on purpose: with drawn_ empty, StartSelectedGame and OnSkipClicked
    // refuse to act even though the phase is Stopped.
    drawn_ = roll.Drawn;
    Ref<ArcadeTournamentRandomGameDialog> self(this);
    if (!drawn_) {
        // Nothing qualifies (say four players and no unlocked four-player game): no roll and no countdown.
        phase_ = Phase::Stopped;
        TitleText->SetText("NO GAME");
        GameTitle->SetText("");
        NoGamePanel->SetActive(true);
        Play(AppConfig::Instance().NegativeFeedbackSound);
        // After 2.5 seconds the dialog closes itself and tells the screen, which brings back the
        // buttons that were hidden when the dialog opened. Without that callback the players would
        // be left with a bare staircase.
        sequence_ = &Tweens::DelayedCall(*this, 2.5f, [self] {
            if (!self)
                return;
            self->NoGamePanel->SetActive(false);
            self->phase_ = Phase::Hidden;
            self->GetNode().SetActive(false);
            if (self->OnClosedWithoutGame)
                self->OnClosedWithoutGame();
        });
        return;
    }
    Timeline& rolling = Tweens::Sequence(*this);
    for (std::size_t i = 0; i < roll.Shown.size(); ++i) {
        const GameData* game = roll.Shown[i];
        // The callbacks keep plain pointers to the games, since roll itself is gone when they run.
        // The game data must therefore stay in place for as long as the sequence plays.
        rolling.AppendCallback([self, game] {
            if (self)
                self->ShowGame(*game);
        });
        // The first game stays for 0.25 seconds and the others for 0.1, so ten games take 1.15
        // seconds. The countdown changes no picture, so the last one shown here is what the
        // players see while it runs.
        rolling.AppendInterval(i == 0 ? 0.25f : 0.1f);
        rolling.AppendCallback([] { PlayTap(); });
    }
    // With nothing to flicker through, the drawn game is put up directly and the countdown follows
    // at once.
    if (roll.Shown.empty())
        ShowGame(*drawn_);
    rolling.AppendCallback([self] {
        if (self)
            self->Countdown();
    });
    sequence_ = &rolling;
}

void ArcadeTournamentRandomGameDialog::Countdown() {
    // From here on skipping and starting are allowed; both handlers refuse during Entering and
    // Rolling, when the picture on the machine is not final.
    phase_ = Phase::Countdown;
    Play(AppConfig::Instance().ArcadePoint);
    SkipGameButton->SetActive(true);
    CoinsBar->SetActive(true);
    SkipGameButton->SetLocalScale(0.0f);
    Tweens::Scale(*SkipGameButton, 1.0f, 0.3f).Ease(Ease::OutBack);
    Ref<ArcadeTournamentRandomGameDialog> self(this);
    Timeline& countdown = Tweens::Sequence(*this);
    // Five ticks of half a second give the players 2.5 seconds to skip. The pitch climbs from
    // 0.875 at 5 to 0.975 at 1, and the closing tick drops back to 0.875.
    for (int n = 5; n >= 1; --n) {
        countdown.AppendCallback([self, n] {
            if (!self)
                return;
            Play(AppConfig::Instance().CountdownTickSound, 1, 1 - 0.025f * static_cast<float>(n));
            self->TitleText->SetText(std::to_string(n));
            self->TitleText->GetNode().SetLocalScale(1.4f);
            Tweens::Scale(self->TitleText->GetNode(), 1.0f, 0.25f).Ease(Ease::OutBack);
        });
        countdown.AppendInterval(0.5f);
    }
    countdown.AppendCallback([self] {
        if (!self)
            return;
        Play(AppConfig::Instance().CountdownTickSound, 1, 0.875f);
        self->StartSelectedGame();
    });
    // Replaces the finished roll, so that a skip or a start stops the countdown and not the old
    // sequence.
    sequence_ = &countdown;
}

void ArcadeTournamentRandomGameDialog::StopSequences() {
    // May be reached from the running sequence's own last callback, as when the countdown ends in
    // StartSelectedGame. Clearing the reference afterwards keeps a later call from killing it
    // again.
    if (sequence_)
        sequence_->Kill();
    sequence_ = nullptr;
}

void ArcadeTournamentRandomGameDialog::StartSelectedGame() {
    // Reached both from the play button and from the end of the countdown. Moving on to Starting
    // right after this test means that whichever comes first wins and the other does nothing.
    if (!drawn_ || (phase_ != Phase::Countdown && phase_ != Phase::Stopped))
        return;
    phase_ = Phase::Starting;
    StopSequences();
    SkipGameButton->SetActive(false);
    PlayGameAfterSkipTryButton->SetActive(false);
    BlackOverlay->HitTarget = true; // nothing under it answers any more
    // Copied out because the fade's callback captures only the game and not the dialog, so it does
    // not depend on drawn_ staying the same.
    const GameData* game = drawn_;
    overlayFade_ =
        &Tweens::To(*BlackOverlay, BlackOverlay->Tint, Theme::Ink, 0.2f).Ease(Ease::Linear).OnComplete([game] {
            // The rules come first only if the manager asks for them and a rules screen is
            // installed; the match then starts from that screen's callback. Otherwise it starts as
            // soon as the fade ends.
            if (ArcadeTournamentManager::ShouldShowHowToPlay(*game) && Screens::ShowHowToPlay)
                Screens::ShowHowToPlay(*game, [game] { ArcadeTournamentManager::PlayNextGame(*game); });
            else
                ArcadeTournamentManager::PlayNextGame(*game);
        });
}

void ArcadeTournamentRandomGameDialog::OnSkipClicked() {
    // Also after a refusal: the players may have found the coins in the store meanwhile.
    if (!drawn_ || (phase_ != Phase::Countdown && phase_ != Phase::Stopped))
        return;
    using Result = ArcadeTournamentManager::SkipResult;
    const int price = ArcadeTournamentManager::GetSkipGamePrice();
    // A refusal stops the countdown for good, so no game starts behind the store prompt. The phase
    // becomes Stopped, which still accepts a new try at skipping, and the play button offers the
    // way on with the drawn game. A price of zero never ends up here unless the balance is
    // negative.
    if (CoinsManager::Get() < price) {
        StopSequences();
        phase_ = Phase::Stopped;
        TitleText->SetText(RANDOM_GAME_TITLE);
        PlayGameAfterSkipTryButton->SetActive(true);
        Screens::Call("ShowNotEnoughCoins", Screens::ShowNotEnoughCoins, std::string("ARCADE_TOURNAMENT_SKIP_GAME"));
        return;
    }
    const GameData* skipped = drawn_;
    // On any other result the dialog keeps its phase and sequence, so a running countdown simply
    // goes on with the same game.
    if (ArcadeTournamentManager::SkipGame(*skipped) != Result::Skipped)
        return;
    // The controls are put away before the new roll; Countdown brings the skip button and the
    // coins back when there is again something to skip.
    SkipGameButton->SetActive(false);
    PlayGameAfterSkipTryButton->SetActive(false);
    CoinsBar->SetActive(false);
    // Asked again after the skip, since the manager may charge differently for the next one.
    UpdateSkipGamePrice();
    if (overlayFade_)
        overlayFade_->Kill();
    BlackOverlay->Tint = Theme::Ink.WithAlpha(0);
    Play(AppConfig::Instance().SwooshSound1);
    Roll();
}

// --- Screen ----------------------------------------------------------------------------------------------------------

void ArcadeTournamentScreen::OnStart() {
    // Two players are the minimum here: Blue and Red always take part, Green joins from three and
    // Yellow from four.
    const int count = ArcadeTournamentManager::PlayerCount;
    Players = {PlayerColor::Blue, PlayerColor::Red};
    if (count > 2)
        Players.push_back(PlayerColor::Green);
    if (count > 3)
        Players.push_back(PlayerColor::Yellow);
    for (const auto& square : AllSquares) {
        const bool inPlay = std::find(Players.begin(), Players.end(), square->Color) != Players.end();
        square->GetNode().SetActive(inPlay);
        if (inPlay)
            PlayerSquares.push_back(square);
    }
    // The standings without the last winner's new point are shown first, so that the animation can
    // then move the squares to the new ones. Steps have to know their players before positions are
    // asked for, as the ring depends on how many share a step.
    UpdatePlayersInSteps(false);
    for (const auto& square : PlayerSquares)
        square->GetNode().SetLocalPosition(StepFor(square->Color, false).GetPlayerSquarePosition(square->Color));

    Ref<ArcadeTournamentScreen> self(this);
    // The button that opened the random-game dialog also hid the title and buttons, so they have
    // to return when no match follows.
    RandomGameDialog->OnClosedWithoutGame = [self] {
        if (self)
            self->ShowUi(true);
    };
    NextGameButtonLabel->SetText(ArcadeTournamentManager::GameWinners.empty() ? "PLAY GAME" : "NEXT GAME");

    // Kept in a member because the delayed animations read the prize and the advertising point
    // from it later.
    after_ = ArcadeTournamentManager::OnScreenShown();
    const PlayerColor winner = after_.Winner;
    // A winner means that a match was just decided and its result has to be played out. With no
    // winner, an empty list of wins marks a new tournament, and any earlier win brings the buttons
    // back at once.
    if (winner != PlayerColor::None)
        PlayWinnerAnimation(winner);
    else if (ArcadeTournamentManager::GameWinners.empty())
        PlayTournamentStartAnimation();
    else
        ShowUi(false);
}

void ArcadeTournamentScreen::OnDestroy() {
    // The delayed calls and jumps carry this id, so one kill ends whichever of them are still
    // waiting.
    Tweens::Kill(TOURNAMENT_SCREEN_TWEEN_ID);
}

ArcadeTournamentStep& ArcadeTournamentScreen::StepFor(PlayerColor color, bool includeLastWinner) const {
    // Clamped to the built steps: with five, a player on five wins still maps to index 4, the last
    // step before the podium, instead of reading past the end.
    const int wins = std::clamp(ArcadeTournamentManager::GetPlayerWins(color, includeLastWinner), 0,
                                static_cast<int>(Steps.size()) - 1);
    return *Steps[static_cast<std::size_t>(wins)];
}

void ArcadeTournamentScreen::ShowUi(bool animate) {
    TitleLogo->SetActive(true);
    CloseButton->SetActive(true);
    NextGameButton->SetActive(true);
    // Only the next-game button pops in; the title and the close button appear at once in either
    // case.
    if (animate) {
        NextGameButton->SetLocalScale(0.0f);
        Tweens::Scale(*NextGameButton, 1.0f, 0.5f).Ease(Ease::OutBack);
    }
}

void ArcadeTournamentScreen::HideUi() {
    TitleLogo->SetActive(false);
    CloseButton->SetActive(false);
    NextGameButton->SetActive(false);
}

void ArcadeTournamentScreen::UpdatePlayersInSteps(bool includeLastWinner) {
    // All steps are emptied before any is filled. Otherwise a player who moves up would still
    // count on the old step and push the others there out of place.
    for (const auto& step : Steps)
        step->ClearPlayers();
    for (const auto& square : PlayerSquares)
        StepFor(square->Color, includeLastWinner).AddPlayer(square->Color);
}

ArcadeTournamentPlayerSquare* ArcadeTournamentScreen::GetPlayerSquare(PlayerColor color) const {
    for (const auto& square : PlayerSquares)
        if (square && square->Color == color)
            return square.Get();
    // No square means that the colour does not play in this tournament; callers have to expect it.
    return nullptr;
}

Timeline& ArcadeTournamentScreen::PlayerSquareJumpAnim(ArcadeTournamentPlayerSquare& playerSquare, Vec2 target) {
    Node& square = playerSquare.GetNode();
    // Takes 1.05 seconds: 0.1 squash, 0.75 flight, 0.1 squash and 0.1 release. The jump sound
    // comes at 0.2 and the tap at 0.85, when the square touches down. The finale's timeline counts
    // on this length, so a change here shifts its fixed times too.
    Timeline& jump = Tweens::Sequence(square);
    jump.Id(TOURNAMENT_SCREEN_TWEEN_ID);
    jump.Append(Tweens::ScaleY(square, 0.8f, 0.1f)).Join(Tweens::LocalMoveY(square, -20, 0.1f).Relative());
    jump.InsertCallback(0.2f, [] { Play(AppConfig::Instance().FlappyJumpSound); });
    jump.Append(Tweens::ScaleY(square, 1.0f, 0.1f))
        .Join(Tweens::LocalMoveX(square, target.x, 0.75f).Ease(Ease::Linear))
        .Join(Tweens::Rotate(square, 360.0f, 0.75f).Relative().Ease(Ease::Linear))
        .Join(Tweens::LocalMoveY(square, target.y + UnitsPerWorld, 0.375f).Ease(Ease::OutQuad));
    jump.Insert(0.1f + 0.375f, Tweens::LocalMoveY(square, target.y, 0.375f).Ease(Ease::InQuad));
    jump.InsertCallback(0.85f, [] { PlayTap(); });
    jump.Append(Tweens::ScaleY(square, 0.8f, 0.1f)).Join(Tweens::LocalMoveY(square, -20, 0.1f).Relative());
    jump.Append(Tweens::ScaleY(square, 1.0f, 0.1f)).Join(Tweens::LocalMoveY(square, 20, 0.1f).Relative());
    return jump;
}

void ArcadeTournamentScreen::PlayWinnerAnimation(PlayerColor winner) {
    // Only the final win leads to the crowning; a win of a single match just moves the winner one
    // step up.
    if (after_.What == ArcadeTournamentManager::AfterMatch::Kind::TournamentWon)
        PlayTournamentCompletedAnimation(winner);
    else
        PlayStandardWinnerAnimation(winner);
}

void ArcadeTournamentScreen::PlayTournamentStartAnimation() {
    HideUi();
    Ref<ArcadeTournamentScreen> self(this);
    for (std::size_t k = 0; k < PlayerSquares.size(); ++k) {
        ArcadeTournamentPlayerSquare& square = *PlayerSquares[k];
        // The square's place on the step is remembered before it is moved off to the side, as it
        // is the target of the jump back.
        const Vec2 home = LocalXY(square.GetNode());
        // Squares come in alternately from the right and the left, 4.2 world units away, half a
        // second apart.
        const float away = (k % 2 == 0 ? 1.0f : -1.0f) * 4.2f * UnitsPerWorld;
        square.GetNode().SetLocalPosition(Vec3(home.x + away, home.y, square.GetNode().LocalPosition().z));
        Ref<ArcadeTournamentPlayerSquare> ref(&square);
        Tweens::DelayedCall(*this, 0.5f * static_cast<float>(k), [self, ref, home] {
            if (self && ref)
                self->PlayerSquareJumpAnim(*ref, home);
        }).Id(TOURNAMENT_SCREEN_TWEEN_ID);
    }
    // Waits for the last square: with two players its jump runs from 0.5 to 1.55 seconds and the
    // buttons come at 2.2; with four it ends at 2.55 and they come at 3.2.
    Tweens::DelayedCall(*this, 0.5f * static_cast<float>(PlayerSquares.size()) + 1.2f, [self] {
        if (self)
            self->ShowUi(true);
    }).Id(TOURNAMENT_SCREEN_TWEEN_ID);
}

void ArcadeTournamentScreen::PlayStandardWinnerAnimation(PlayerColor winner) {
    ArcadeTournamentPlayerSquare* square = GetPlayerSquare(winner);
    if (!square) {
        ShowUi(false);
        return;
    }
    // Puts the winner in front of the other squares for the jump.
    square->GetNode().SetAsLastSibling();
    HideUi();
    Play(AppConfig::Instance().PositiveFeedbackSound);
    Ref<ArcadeTournamentScreen> self(this);
    Tweens::DelayedCall(*this, 0.5f, [self, winner] {
        if (!self)
            return;
        // Now the new win counts. The steps must be refilled before targets are computed, because
        // the winner's arrival or departure also changes the ring for those who share a step.
        self->UpdatePlayersInSteps(true);
        for (const auto& other : self->PlayerSquares) {
            const Vec2 target = self->StepFor(other->Color, true).GetPlayerSquarePosition(other->Color);
            // The others may have to make room, so they slide to their new places. They start 0.25
            // seconds after the winner and arrive 1.5 seconds into the animation, when the buttons
            // return.
            if (other->Color == winner)
                self->PlayerSquareJumpAnim(*other, target);
            else
                Tweens::LocalMove(other->GetNode(), target, 0.75f).Delay(0.25f).Id(TOURNAMENT_SCREEN_TWEEN_ID);
        }
    }).Id(TOURNAMENT_SCREEN_TWEEN_ID);
    Tweens::DelayedCall(*this, 1.5f, [self] {
        if (!self)
            return;
        if (self->after_.InterstitialShowPoint)
            InterstitialAds::InterstitialAdsManager::ShowPoint();
        // Comes after the advertising point, so the buttons are back only once that call has
        // returned.
        self->ShowUi(true);
    }).Id(TOURNAMENT_SCREEN_TWEEN_ID);
}

void ArcadeTournamentScreen::PlayTournamentCompletedAnimation(PlayerColor winner) {
    ArcadeTournamentPlayerSquare* found = GetPlayerSquare(winner);
    HideUi();
    Play(AppConfig::Instance().PositiveFeedbackSound);
    if (!found)
        return;
    Ref<ArcadeTournamentScreen> self(this);
    Ref<ArcadeTournamentPlayerSquare> square(found);
    // Copied so that the callbacks, which run seconds later, carry the old and new balance with
    // them.
    const PersistenceTransaction<int> prize = after_.Prize;
    CompletedDialog->WinnerLabel->SetText(ColorName(winner) + " WINS!");
    Tweens::DelayedCall(*this, 0.5f, [self, square, prize, winner] {
        if (!self || !square)
            return;
        ArcadeTournamentScreen& screen = *self;
        Node& node = square->GetNode();
        node.SetAsLastSibling();
        Timeline& show = Tweens::Sequence(screen);
        // The steps below use fixed times within this timeline, measured from its start, which is
        // half a second after the method was called. The first jump's 1.05 seconds and the pause
        // of 0.5 make the 1.55 at which the second begins.
        show.Id(TOURNAMENT_SCREEN_TWEEN_ID);
        // 1. Up to the podium's edge.
        show.Append(screen.PlayerSquareJumpAnim(*square, LocalXY(*screen.WinnerFirstAnchor)));
        show.AppendInterval(0.5f);
        // 2. The big jump onto the podium, in front of the crown.
        const Vec2 second = LocalXY(*screen.WinnerSecondAnchor);
        show.InsertCallback(1.55f + 0.1f, [] { Play(AppConfig::Instance().FlappyJumpSound); });
        show.Insert(1.55f, Tweens::LocalMoveX(node, second.x, 1.0f).Ease(Ease::Linear));
        show.Insert(1.55f, Tweens::Rotate(node, 360.0f, 1.0f).Relative().Ease(Ease::Linear));
        show.Insert(1.55f, Tweens::LocalMoveY(node, second.y + 2.8f * UnitsPerWorld, 0.5f).Ease(Ease::OutQuad));
        // At the top of the arc the square changes parents, after its rise and before its fall, so
        // that it comes down in its new place in the stacking order.
        show.InsertCallback(2.05f, [self, square] {
            if (self && square)
                square->GetNode().SetParent(*self->MiddleParent, true);
        });
        show.Insert(2.05f, Tweens::LocalMoveY(node, second.y, 0.5f).Ease(Ease::InQuad));
        // 3. The crown trembles and swells.
        show.InsertCallback(2.55f, [] { ZintTools::Sounds::Play(Assets::Sound("TournamentWon"), 0.8f); });
        Node& crown = *screen.CrownParent;
        show.Insert(2.55f, Tweens::ShakePosition(crown, 1.0f, Vec3(15, 15, 0),
                                                 {.Vibrato = 30, .Randomness = 90, .FadeOut = false})
                               .Ease(Ease::Linear));
        show.Insert(2.55f, Tweens::Scale(crown, 1.5f, 1.0f).Ease(Ease::InQuad));
        // 4. It flattens into a flash of light…
        show.Insert(3.55f, Tweens::ScaleX(crown, 0.0f, 0.15f));
        show.Insert(3.55f, Tweens::To(*screen.Glow, screen.Glow->Alpha, 1.0f, 0.15f).Ease(Ease::OutSine));
        // 5. …and sits on the winner's head.
        show.InsertCallback(3.70f, [self, square] {
            if (!self || !square)
                return;
            Node& sq = square->GetNode();
            sq.SetParent(*self->CrownedWinnerSquareParent, false);
            sq.SetLocalPosition(Vec3(0));
            sq.SetLocalScale(1.0f);
            sq.SetRotationZ(0);
            self->CrownParent->SetActive(false);
            self->CrownedWinnerAnchor->SetActive(true);
        });
        show.Insert(3.70f, Tweens::To(*screen.Glow, screen.Glow->Alpha, 0.0f, 0.15f).Ease(Ease::InSine));
        // 6. The completion dialog comes up behind the crowned winner.
        show.InsertCallback(3.85f, [self] {
            if (!self)
                return;
            ArcadeTournamentCompletedDialog& dialog = *self->CompletedDialog;
            // The dialog's parts are set to their starting values in the same callback that
            // activates it, so none of them shows up finished before its own animation. The text
            // starts five times too large for the landing.
            dialog.GetNode().SetActive(true);
            dialog.Background->Alpha = 0;
            dialog.ContinueButton->SetLocalScale(0.0f);
            dialog.TournamentWinnerText->Alpha = 0;
            dialog.TournamentWinnerText->GetNode().SetLocalScale(5.0f);
            dialog.CoinsReward->GetNode().SetActive(false);
            dialog.CoinsBar->SetActive(false);
            Node& crowned = *self->CrownedWinnerAnchor;
            // The crowned winner moves into the dialog's slot, where it stands above the dark
            // background, and glides to the slot's middle while growing to 1.6.
            crowned.SetParent(*dialog.CrownedWinnerSlot, true);
            Tweens::To(*dialog.Background, dialog.Background->Alpha, 1.0f, 0.5f);
            Tweens::Scale(crowned, 1.6f, 0.5f).Ease(Ease::OutBack);
            Tweens::LocalMove(crowned, Vec2(0, 0), 0.5f).Ease(Ease::OutQuad);
        });
        // 7. The title lands.
        show.InsertCallback(4.35f, [self, winner] {
            if (!self)
                return;
            ArcadeTournamentCompletedDialog& dialog = *self->CompletedDialog;
            Tweens::Scale(dialog.TournamentWinnerText->GetNode(), 1.0f, 0.5f);
            Tweens::To(*dialog.TournamentWinnerText, dialog.TournamentWinnerText->Alpha, 1.0f, 0.3f);
            Play(AppConfig::Instance().SlapSound1);
            // Confetti in the winner's colours, as after a match.
            if (const NodeTemplate& confetti = AppConfig::Instance().WinnerParticlesTemplate)
                if (auto* particles = confetti(dialog.GetNode()).GetInChildren<WinnerParticlesController>())
                    particles->Play(winner);
        });
        // 8. The prize counts into the wallet; Continue leads home.
        show.InsertCallback(4.85f, [self, prize] {
            if (!self)
                return;
            ArcadeTournamentCompletedDialog& dialog = *self->CompletedDialog;
            dialog.CoinsBar->SetActive(true);
            // The amount shown is the difference between the two balances of the prize. The
            // returned timeline is not waited for, so Continue appears while the coins are still
            // counting.
            dialog.ShowCoinsReward(prize.OldValue, prize.NewValue);
            Tweens::Scale(*dialog.ContinueButton, 1.0f, 0.3f).Ease(Ease::OutBack);
        });
    }).Id(TOURNAMENT_SCREEN_TWEEN_ID);
}

void ArcadeTournamentScreen::OnNextGameButtonClicked() {
    // A press counts only while the slot is shown and the random-game dialog is closed. HideUi
    // then makes the first condition fail, so a quick second press cannot open the dialog again.
    if (!NextGameButton->ActiveSelf() || RandomGameDialog->GetNode().ActiveSelf())
        return;
    HideUi();
    RandomGameDialog->Show();
}

void ArcadeTournamentScreen::OnCloseButtonClicked() {
    // Opens the quit dialog in the scene's shared layer, naming this screen as the source. Without
    // a scene context the press has no effect.
    if (auto* context = SceneContext::Instance())
        ShowQuitDialog(context->DialogsParentOrRoot(), ArcadeTournamentManager::QUIT_SOURCE_TOURNAMENT_SCREEN);
}

// --- Install ---------------------------------------------------------------------------------------------------------

void InstallScreens() {
    // Makes repeated calls harmless: the game mode is registered once and the hooks are not set
    // again over later changes.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The scene is registered by name with its builder, so it can be created whenever the
    // manager's scene name is opened.
    SceneManager::Register(ArcadeTournamentManager::SCENE_NAME, BuildTournamentScene);
    Screens::ShowArcadeTournament = ShowEntryDialog;
    Screens::ShowArcadeTournamentQuit = ShowQuitDialog;
    AppConfig& app = AppConfig::Instance();
    // The app keeps the builder and not a finished dialog, so each use makes a new one.
    app.ArcadeTournamentQuitDialogTemplate = BuildQuitDialog;
    SpecialGameModeData entry;
    entry.Id = "ARCADE_TOURNAMENT";
    entry.Title = "Tournament";
    entry.Thumbnail = "TournamentThumb";
    entry.ThumbnailTitleColor = Theme::Light;
    entry.ThumbAccentColor = Theme::SecondaryAction.Face;
    // The game mode passed in is ignored, since the players are chosen in the entry dialog. The
    // starter opens that dialog and does not start a match by itself.
    entry.Starter = [](GameMode) {
        LoadArt();
        ShowEntryDialog();
    };
    AppConfig::RegisterSpecialGameMode(std::move(entry));
}

} // namespace Zintworks::Duomino::ArcadeTournament

/*
 * Builds the node trees of the match's overlays and hands their parts to the components that run
 * them. Install only stores builder functions in AppConfig; a tree is made when one of them is
 * called with a parent. Each builder here opens a Wiring object, creates the nodes from back to
 * front, adds the controlling component near the end and, except for the confetti, fills its
 * fields. What depends on the match is left to those components, so the values set here are a
 * starting state.
 */
#include "App/Match/MatchTemplates.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Match/Game.hpp"
#include "App/Match/GameHistoryDialog.hpp"
#include "App/Match/GameOverDialog.hpp"
#include "App/Match/MatchArt.hpp"
#include "App/Match/PauseDialog.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Particles.hpp"

#include <tuple>

namespace Zintworks::Duomino::Match {

using namespace Engine;
using namespace Engine::Ui;
using namespace MatchArt;

namespace {

// One colour's chip on the game over card: its pips and running score on its colour, the medal beside it.
GameOverDialogSegment& Segment(Node& parent, PlayerColor color) {
    const Swatch swatch = SwatchOf(color);
    Node& node = Element(parent, ToString(color) + "Segment");
    Fixed(node, {360, 132});
    // Lip comes first so that Face draws over it. With the +5 they sit at -5 and 5, so the two
    // 122-high pills span -66 to 66, just the 132 that Fixed reserves, and 10 units of lip show
    // below the face.
    for (auto [name, tint, y] : {std::tuple{"Lip", swatch.Lip, -10.0f}, std::tuple{"Face", swatch.Face, 0.0f}}) {
        auto& image = Image(node, name, "Pill", {360, 122}, tint, true);
        image.GetNode().SetLocalPosition(Vec3(0, y + 5, 0));
    }
    auto& sign = Image(node, "Pips", PipsOf(color), {84, 84});
    sign.GetNode().SetLocalPosition(Vec3(-118, 2, 0));

    // Clips to its 150 by 110 box, so that AnimateWinnerScore can roll one number out and the next
    // one in without either showing outside it.
    Node& badgeNode = Element(node, "ScoreBadge", {150, 110});
    badgeNode.SetLocalPosition(Vec3(30, 0, 0));
    badgeNode.Add<ClipArea>();
    auto& badge = badgeNode.Add<GameScoreCounter::GameScoreCounterBadge>();
    badge.ScoreText = &DisplayText(badgeNode, "ScoreText", "0", Theme::Type::Number + 12, Theme::Light, {150, 110});
    badge.ScoreText->ShadowColor = swatch.Lip;

    // The medal covers x from -78 to 18 and the badge's box begins at -45, so they overlap; being
    // made later, the medal draws on top.
    auto& medal = Image(node, "Medal", "Medal", {96, 128});
    medal.GetNode().SetLocalPosition(Vec3(-30, 26, 0));

    auto& segment = node.Add<GameOverDialogSegment>();
    segment.Medal = &medal.GetNode();
    segment.ScoreBadge = &badge;
    segment.Sign = &sign;
    return segment;
}

} // namespace

// Must run before a match asks AppConfig for one of these templates; running it again just stores
// the same functions.
void Install() {
    AppConfig& config = AppConfig::Instance();
    config.GameCountdownTemplate = BuildCountdown;
    config.PauseDialogTemplate = BuildPauseDialog;
    config.GameOverDialogTemplate = BuildGameOverDialog;
    config.WinnerParticlesTemplate = BuildWinnerParticles;
    config.GameHistoryDialogTemplate = BuildGameHistoryDialog;
}

Node& BuildCountdown(Node& parent) {
    Wiring wiring;
    Node& root = Element(parent, "GameCountdown");
    RectOf(root).Fill();
    auto& group = root.Add<Group>();
    auto& scrim = root.Add<ImageView>();
    scrim.Tint = Theme::Ink.WithAlpha(0.35f); // takes the touches of the countdown
    Node& texts = Element(root, "Texts", {640, 520});
    // Made before Text so that it lies behind it, 22 units lower. Both start at "3" and must
    // change together, or the shadow would show another number.
    auto& shadow = DisplayText(texts, "TextShadow", "3", 360, Theme::Ink.WithAlpha(0.45f), {640, 520});
    shadow.GetNode().SetLocalPosition(Vec3(0, -22, 0));
    auto& text = DisplayText(texts, "Text", "3", 360, Theme::Light, {640, 520});
    text.ShadowColor = Theme::PrimaryAction.Lip;
    text.ShadowOffset = {0, -10};
    auto& countdown = root.Add<GameCountdown>();
    countdown.CanvasGroup = &group;
    countdown.TextsParent = &texts;
    countdown.Text = &text;
    countdown.TextShadow = &shadow;
    return root;
}

Node& BuildPauseDialog(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("PauseDialog");
    Node& card = Ui::Card(dialog, {.Size = {820, 0}, .Header = "PAUSED", .HeaderStyle = Style::Secondary});
    Node& column = Ui::Column(card, {.Spacing = 34});
    auto& resume = Ui::TextButton(column, "Resume", Style::Primary, {.Width = 640, .Icon = "IconPlay"});
    resume.GetNode().SetName("ResumeButton");
    // Restart and How to play are built for every match; PauseDialog::Show decides whether they
    // are seen.
    auto& restart = Ui::TextButton(column, "Restart", Style::Blue, {.Width = 640, .Icon = "IconRematch"});
    restart.GetNode().SetName("RestartButton");
    auto& help = Ui::TextButton(column, "How to play", Style::Paper, {.Width = 640, .Icon = "IconHelp"});
    help.GetNode().SetName("HowToPlayButton");
    auto& quit = Ui::TextButton(column, "Quit", Style::Red, {.Width = 640, .Icon = "IconHome"});
    quit.GetNode().SetName("QuitButton");
    // PauseDialog::OnCreate hooks up the clicks through these fields, so they must be filled by
    // the time it runs; a button that is null then gets no handler.
    auto& pause = dialog.Add<PauseDialog>();
    pause.CanvasGroup = dialog.Get<Group>();
    pause.Popup = dialog.Get<Popup>();
    pause.ResumeButton = &resume;
    pause.RestartButton = &restart;
    pause.HowToPlayButton = &help;
    pause.QuitButton = &quit;
    return dialog;
}

Node& BuildGameOverDialog(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent, {.Scrim = Theme::Ink.WithAlpha(0.72f)});
    dialog.SetName("GameOverDialog");
    dialog.Get<Popup>()->FadeSeconds = 0.3f;

    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Offset = {0, -60}, .Header = " ", .Spacing = 36});
    // The dialog takes over the header that Ui::Card built: its picture and title are passed on
    // below as Header and Title.
    Node* header = card.FindDeep("Header");
    ImageView* headerImage = header ? header->Get<ImageView>() : nullptr;
    TextView* title = header ? header->FindDeep("Title")->Get<TextView>() : nullptr;
    if (header) {
        // Rays turn slowly behind the title; the round fellow leans over the card's top.
        Node& rays = Element(*header, "Rays", {760, 760});
        // A new child comes last and would cover the title, so the rays move back to second place.
        rays.SetSiblingIndex(1);
        auto& raysImage = rays.Add<ImageView>();
        raysImage.SetSprite("Rays");
        raysImage.Tint = Colors::White.WithAlpha(0.35f);
        raysImage.HitTarget = false;
        // One full turn in 24 s, or 15 degrees a second. Linear easing keeps the speed even where
        // one loop meets the next.
        Tweens::Rotate(rays, -360, 24).Relative().Loops(-1).Ease(Ease::Linear);
        // Cuts the rays off at the header's edges.
        header->Add<ClipArea>();
    }

    Node& segments = Element(card, "Segments");
    auto& grid = segments.Add<GridLayout>();
    // Two columns take 360 + 36 + 360 = 756, which fits the width of 760 asked for below; two rows
    // take 132 + 30 + 132 = 294.
    grid.CellSize = {360, 132};
    grid.Spacing = {36, 30};
    grid.Columns = 2;
    grid.Alignment = Align::Top;
    auto& fit = segments.Add<LayoutElement>();
    fit.PreferredWidth = fit.MinWidth = 760;
    auto& blue = Segment(segments, PlayerColor::Blue);
    auto& red = Segment(segments, PlayerColor::Red);
    auto& green = Segment(segments, PlayerColor::Green);
    auto& yellow = Segment(segments, PlayerColor::Yellow);

    // The draw: a band over the segments that fades to show them.
    Node& draw = Element(segments, "DrawSegment");
    // Keeps the band out of the grid, which would otherwise give it a cell like a fifth segment.
    draw.Add<LayoutElement>().IgnoreLayout = true;
    // Negative insets push the band past the segments' area on all sides, so that it covers the
    // chips' edges too.
    RectOf(draw).Fill({-20, -20, -16, -16});
    // The Group sits on a child, so the band can fade while `draw` is switched on or off as a
    // whole.
    auto& drawGroup = Element(draw, "Background").Add<Group>();
    RectOf(drawGroup.GetNode()).Fill();
    auto& drawFace = drawGroup.GetNode().Add<ImageView>();
    drawFace.SetSprite("CardFace");
    drawFace.Tint = Theme::SecondaryAction.Face;
    drawFace.HitTarget = false;
    DisplayText(drawGroup.GetNode(), "DrawText", "NO WINNER THIS TIME", Theme::Type::Heading, Theme::Light, {760, 120});

    Ui::Label(card, "Your reward", {.Color = Theme::Muted});
    // Left empty, but with a fixed height of 200, so filling it later doesn't resize the card.
    Node& roller = Element(card, "RewardRoller");
    Fixed(roller, {760, 200});

    // The buttons and the gap take 330 + 30 + 380 = 740, the width that Fixed gives the row; if a
    // button's width changes, that number has to follow.
    Node& row = Ui::Row(card, {.Spacing = 30});
    auto& menu = Ui::TextButton(row, "Menu", Style::Secondary, {.Width = 330, .Icon = "IconHome"});
    menu.GetNode().SetName("MenuButton");
    auto& rematch = Ui::TextButton(row, "Rematch", Style::Primary, {.Width = 380, .Icon = "IconRematch"});
    rematch.GetNode().SetName("RematchButton");
    menu.GetNode().SetActive(false);
    rematch.GetNode().SetActive(false);
    // The buttons keep their room while hidden, so the card does not jump when they appear.
    Fixed(row, {740, Theme::ButtonHeight + Theme::Lip});

    Node& fellowNode = Element(card, "Fellow", {330, 283});
    // Outside the card's stack, so it takes no room there and can stand above the top edge.
    fellowNode.Add<LayoutElement>().IgnoreLayout = true;
    RectOf(fellowNode).SetAnchor(Anchor::Top);
    RectOf(fellowNode).SetPosition({0, 210});
    auto& fellow = fellowNode.Add<ImageView>();
    fellow.SetSprite("FellowCrowned");
    fellow.PreserveAspect = true;
    fellow.HitTarget = false;

    auto& result = dialog.Add<GameOverDialog>();
    result.CanvasGroup = dialog.Get<Group>();
    result.BlueSegment = &blue;
    result.RedSegment = &red;
    result.GreenSegment = &green;
    result.YellowSegment = &yellow;
    result.DrawSegmentContainer = &draw;
    result.DrawSegmentBackground = &drawGroup;
    result.RewardRoller = &roller;
    result.RematchButton = &rematch;
    result.MenuButton = &menu;
    result.Title = title;
    result.Header = headerImage;
    result.Fellow = &fellow;
    return dialog;
}

Node& BuildWinnerParticles(Node& parent) {
    Wiring wiring;
    Node& root = Element(parent, "WinnerParticles");
    RectOf(root).SetAnchor(Anchor::Top);
    RectOf(root).SetPosition({0, 40});
    root.Add<LayoutElement>().IgnoreLayout = true;
    static const char* const shapes[] = {"ConfettiSquare", "ConfettiStrip", "ConfettiSquiggle", "ConfettiDot"};
    // A Particles component has one sprite, so each shape gets an emitter of its own.
    for (const char* shape : shapes) {
        Node& node = Element(root, shape);
        auto& particles = node.Add<Particles>();
        particles.Sprite = Ui::Picture(shape).Frame();
        ParticleSettings& s = particles.Settings();
        s.Duration = 1.2f;
        // Per shape: 26 pieces at once, 14 more after 0.35 s and about 12 from the rate over 1.2
        // s. That makes some 52, or 208 for the four shapes.
        s.Bursts = {{0, 26}, {0.35f, 14}};
        s.Rate = 10;
        s.Lifetime = {2.4f, 3.4f};
        s.Speed = {250, 900};
        s.Direction = -90;
        s.Spread = 150;
        s.EmitArea = {1100, 40};
        s.StartSize = {26, 46};
        s.Spin = {-360, 360};
        s.Gravity = {0, -900};
        s.Drag = 0.9f;
        s.FadeOut = 0.25f;
        // Creating the overlay must not set off the confetti; it waits for an explicit start.
        particles.PlayOnEnable = false;
    }
    root.Add<WinnerParticlesController>();
    return root;
}

} // namespace Zintworks::Duomino::Match

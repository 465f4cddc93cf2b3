#include "App/Games/ConnectFour/ConnectFour.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"

#include <algorithm>

namespace Zintworks::Duomino::ConnectFour {

using namespace Engine;

namespace {
constexpr float TableWidth = 1000;
constexpr Color Ground = Ui::Theme::Rgb(0xD3F1EA);
constexpr Color GroundDots = Ui::Theme::Rgb(0xBFE8DE);

// The controller over the match's bars and Game.
ConnectFourMatch MatchOf(PlayerBars& bars, bool isBotMode) {
    ConnectFourMatch match;
    static_cast<TurnMatch&>(match) = TurnMatch::OverBars(bars, GameState::Over);
    Ref<PlayerBars> barsRef = bars;
    match.DisableTurnIndicators = [barsRef] {
        if (barsRef)
            barsRef->Turns.DisableTurnIndicators();
    };
    match.IsBotMode = isBotMode;
    return match;
}

} // namespace

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Ground};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);

    Wiring wiring;
    Node& play = scene.Hud->AddChild("ConnectFourPlay");
    Ui::RectOf(play).Fill();
    play.SetSiblingIndex(0); // under the bars and the pause button

    // Soft dots on the ground, spread over whatever shape the screen has.
    for (int i = 0; i < 14; ++i) {
        Node& dot = play.AddChild("GroundDot");
        const float size = 60.0f + static_cast<float>((i * 37) % 90);
        auto& image = dot.Add<Ui::ImageView>();
        image.SetSprite(Assets::Sprite("Dot"));
        image.Tint = GroundDots;
        image.HitTarget = false;
        Ui::Rect& rect = Ui::RectOf(dot);
        const Vec2 at{static_cast<float>((i * 7 + 3) % 14) / 13.0f, static_cast<float>(i) / 13.0f};
        rect.SetAnchors(at, at);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSize({size, size});
        rect.SetPosition({0, 0});
    }

    Node& controllerNode = play.AddChild("Connect4GameController");
    Ui::RectOf(controllerNode).Fill();
    auto& controller = controllerNode.Add<Connect4GameController>();
    C4Table& table = C4Table::Build(controllerNode, TableWidth);
    controller.Table = table;
    controller.Match = MatchOf(*scene.Bars, scene.Setup.AgainstBot);

    // The hint above the table.
    Node& hint = play.AddChild("ConnectFourHint");
    Ui::Rect& hintRect = Ui::RectOf(hint);
    hintRect.SetAnchor(Ui::Anchor::Center);
    hintRect.SetSize({700, 110});
    hintRect.SetPosition({0, TableWidth * C4Table::Height / C4Table::Width / 2 + 70});
    auto& hintGroup = hint.Add<Ui::Group>();
    hintGroup.BlocksTouches = false;
    Ui::Pill(hint, "Get 4 in a row!", {.Face = Ui::Theme::Ink.WithAlpha(0.75f), .TextSize = Ui::Theme::Type::Heading});
    hint.Add<ConnectFourHint>().Group = hintGroup;

    auto& layout = controllerNode.Add<ConnectFourLayout>();
    layout.Table = table;
    layout.Hint = hint;

    scene.AddEntry<Connect4>("Connect4").GameController = controller;
}

void Connect4::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    Connect4GameController& controller = *GameController;
    StartWithTheMatch(controller);
    controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
    if (match.Leagues)
        controller.SetBotDifficulty(LeaguesBotDifficulty(match.LeaguesDifficultyId));
    else if (match.AgainstBot)
        controller.SetBotDifficulty(match.BotLevel);
}

void ConnectFourLayout::OnLateFrame() {
    if (!Table)
        return;
    const Vec2 area = Ui::RectOf(GetNode()).Size();
    if (area.x <= 0 || area.y <= 0)
        return;
    const float scale =
        std::max(0.1f, std::min((area.x - 2 * Margin) / C4Table::Width, (area.y - BarBands) / C4Table::Height));
    Table->GetNode().SetLocalScale(scale);
    if (Hint)
        Ui::RectOf(*Hint).SetPosition({0, C4Table::Height * scale / 2 + 70});
}

void ConnectFourHint::OnStart() {
    Node& node = GetNode();
    if (!Group)
        return;
    Group->Alpha = 0;
    node.SetLocalScale(0);
    Ref<Ui::Group> group = Group;
    const auto fade = [group](float alpha) {
        if (group)
            group->Alpha = alpha;
    };
    Tweens::FromTo(*this, 0.0f, 1.0f, 0.3f, fade).Delay(0.3f);
    Tweens::Scale(node, 1.0f, 0.3f).Delay(0.3f).Ease(Ease::OutBack);
    Tweens::FromTo(*this, 1.0f, 0.0f, 0.5f, fade).Delay(0.3f + 0.3f + 4.0f);
}

} // namespace Zintworks::Duomino::ConnectFour

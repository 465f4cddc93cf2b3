/*
 * Builds the play field and connects it to the match around it. BuildScene makes the match
 * skeleton, has BuildPlay put two halves, four friends and the tap areas into it, then ties the
 * controller's callbacks to the score bars. Both halves come from the same builder, the top one
 * turned by 180 degrees, so positions inside a half are written once, in its own units. The entry,
 * FlappyFriends, later receives the match in OnMatch and sets the bot's strength and what happens
 * at the end.
 */
#include "App/Core/AppConfig.hpp"
#include "App/Games/Contract/MatchScene.hpp"
#include "App/Games/FlappyFriends/FlappyFriends.hpp"
#include "App/Games/Parts/ClearOfPlay.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/AtlasTextures.hpp"
#include "Engine/Render/SpriteMask.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"

#include <array>

namespace Zintworks::Duomino::FlappyFriends {

using namespace Engine;

namespace {

// One half, in its own units: 5 tall from the screen's edge (-2.5) to the middle line (2.5), ground and ceiling
// included; its fills reach past the edge for the tallest screens.
constexpr float HalfSide = 2.5f;
// Half the course's width that a screen shows at least.
constexpr float CourseHalfWidth = 2.6f;
// The floor spans -2.2 to -1.7 and the ceiling 2.1 to 2.5, which leaves 3.8 of free height; the
// ceiling's upper side lies exactly on the middle line.
constexpr float FloorY = -1.95f, FloorHeight = 0.5f;
constexpr float CeilingY = 2.3f, CeilingHeight = 0.4f;
constexpr float PieceWidth = 1.6f;
constexpr Vec2 PipeSize{0.82f, 5.0f};
// Narrower than the picture by 0.05 on each side, so brushing the drawn rim is not yet a hit.
constexpr float PipeBodyWidth = 0.72f;
// The circle is 0.36 across, smaller than the 0.6 by 0.52 picture; in the narrowest gap of 1.05 it
// has 0.69 to spare.
constexpr float FriendRadius = 0.18f;
constexpr Vec2 FriendPicture{0.6f, 0.52f};
// Sorting: each half owns a hundred orders, so its mask cuts only its own pipes and friends.
constexpr int SkyOrder = 0, HillsOrder = 2, PipeOrder = 10, FriendOrder = 20, GroundOrder = 30;

// The flap pictures run up, mid, down. Friend starts with the one at index 1, so the order counts.
struct FriendArt {
    PlayerColor Color;
    std::array<const char*, 3> Flap;
    const char* Dead;
};
// Literal names, so the asset check sees every one.
const std::array<FriendArt, 4>& Arts() {
    static const std::array<FriendArt, 4> arts{{
        {PlayerColor::Blue, {"FlappyBirdUpBlue", "FlappyBirdMidBlue", "FlappyBirdDownBlue"}, "FlappyBirdDeadBlue"},
        {PlayerColor::Red, {"FlappyBirdUpRed", "FlappyBirdMidRed", "FlappyBirdDownRed"}, "FlappyBirdDeadRed"},
        {PlayerColor::Green, {"FlappyBirdUpGreen", "FlappyBirdMidGreen", "FlappyBirdDownGreen"}, "FlappyBirdDeadGreen"},
        {PlayerColor::Yellow,
         {"FlappyBirdUpYellow", "FlappyBirdMidYellow", "FlappyBirdDownYellow"},
         "FlappyBirdDeadYellow"},
    }};
    return arts;
}

// Adds a child node that carries the picture. A masked sprite shows only inside a sprite mask that
// covers its sorting order, which Half provides for the pipes and friends.
SpriteRenderer& Sprite(Node& parent, std::string name, const Assets::SpriteRecord& sprite, Vec2 size, int order,
                       bool masked = false) {
    Node& node = parent.AddChild(std::move(name));
    auto& renderer = node.Add<SpriteRenderer>();
    renderer.SetSprite(sprite);
    renderer.Size = size;
    renderer.SortingOrder = order;
    if (masked)
        renderer.Mask = MaskInteraction::VisibleInside;
    return renderer;
}

// Builds one pair of pipes around a common anchor and gives the block the parts it works with. The
// offsets and gaps of the course are not applied here; they reach the block controller through its
// lists.
FlappyFriendsPipeBlock& PipeBlock(Node& parent) {
    Node& node = parent.AddChild("PipeBlock");
    auto& block = node.Add<FlappyFriendsPipeBlock>();
    Node& anchor = node.AddChild("Anchor");
    block.Anchor = anchor;

    // The top pipe hangs from its anchor upwards, the bottom one stands below its anchor; both run past the half.
    Node& top = anchor.AddChild("TopPipe");
    auto& topSprite = Sprite(top, "Picture", Assets::Sprite("FlappyPipeTop"), PipeSize, PipeOrder, true);
    // Raised by half its height, 2.5, so that the pipe's node marks its mouth and moving the node
    // moves the edge of the gap.
    topSprite.GetNode().SetLocalPosition(Vec2(0, PipeSize.y / 2));
    block.TopPipeCollider = top.Add<BoxCollider2D>();
    block.TopPipeAnchor = top;
    // The block receives the body's width and the reach instead of a finished top box. The reach
    // is 2.3 - 0.175 = 2.125, from the course's centre line to the middle of the ceiling.
    block.PipeWidth = PipeBodyWidth;
    // Into the ceiling, short of the middle line.
    block.CeilingReach = CeilingY - (FloorY + CeilingY) / 2;

    Node& bottom = anchor.AddChild("BottomPipe");
    auto& bottomSprite = Sprite(bottom, "Picture", Assets::Sprite("FlappyPipeBottom"), PipeSize, PipeOrder, true);
    bottomSprite.GetNode().SetLocalPosition(Vec2(0, -PipeSize.y / 2));
    auto& bottomBox = bottom.Add<BoxCollider2D>();
    bottomBox.SetSize({PipeBodyWidth, PipeSize.y});
    // The box is 5 tall and centred 2.5 below the node, so it runs from the mouth at 0 down to -5,
    // in step with the picture.
    bottomBox.SetOffset({0, -PipeSize.y / 2});
    block.BottomPipeAnchor = bottom;

    // Crossed once the friend is wholly past the pipes.
    Node& pass = anchor.AddChild("PassPipeTrigger");
    // 0.36 + 0.18 = 0.54: a friend centred here has its rear edge level with the side of the pipe
    // body.
    pass.SetLocalPosition(Vec2(PipeBodyWidth / 2 + FriendRadius, 0));
    auto& passBox = pass.Add<BoxCollider2D>();
    // At 1.0 the trigger is a little lower than the narrowest gap, 1.05.
    passBox.SetSize({0.06f, 1.0f});
    passBox.SetTrigger(true);
    pass.Add<FlappyFriendsPassPipeTrigger>();

    block.Sprites = {topSprite, bottomSprite};
    return block;
}

// One piece of ground and ceiling for the scrolling course. The floor and the ceiling carry
// colliders; their fills are pictures alone and take no part in hits.
FlappyFriendsPlatform& Platform(Node& parent) {
    Node& node = parent.AddChild("Platform");
    auto& piece = node.Add<FlappyFriendsPlatform>();
    auto& floor = Sprite(node, "BottomGround", Assets::Sprite("FlappyGround"), {PieceWidth, FloorHeight}, GroundOrder);
    floor.GetNode().SetLocalPosition(Vec2(0, FloorY));
    floor.GetNode().Add<BoxCollider2D>().SetSize({PieceWidth, FloorHeight});
    constexpr float fillHeight = 4.0f;
    auto& floorFill =
        Sprite(node, "BottomGroundFill", Assets::Sprite("FlappyGroundFill"), {PieceWidth, fillHeight}, GroundOrder);
    // The centre comes to -4.18, so the fill reaches from -6.18 up to -2.18 and overlaps the
    // floor's lower side at -2.2 by 0.02, which hides the seam.
    floorFill.GetNode().SetLocalPosition(Vec2(0, FloorY - FloorHeight / 2 - fillHeight / 2 + 0.02f));
    auto& ceiling =
        Sprite(node, "TopGround", Assets::Sprite("FlappyCeiling"), {PieceWidth, CeilingHeight}, GroundOrder + 1);
    ceiling.GetNode().SetLocalPosition(Vec2(0, CeilingY));
    ceiling.GetNode().Add<BoxCollider2D>().SetSize({PieceWidth, CeilingHeight});
    auto& ceilingFill =
        Sprite(node, "TopGroundFill", Assets::Sprite("FlappyCeilingShade"), {0.99f * PieceWidth, 0.16f}, GroundOrder);
    // The shade spans 1.96 to 2.12 and tucks 0.02 behind the ceiling, which is drawn one order
    // higher.
    ceilingFill.GetNode().SetLocalPosition(Vec2(0, CeilingY - CeilingHeight / 2 - 0.06f));
    piece.TopGround = ceiling;
    piece.BottomGround = floor;
    piece.TopGroundFill = ceilingFill;
    piece.BottomGroundFill = floorFill;
    return piece;
}

// Where the friends of a half sit: one in the middle of the left side, two a little apart.
float FriendX(int indexInHalf, int countInHalf) {
    if (countInHalf < 2)
        return -1.0f;
    // The two stand 0.75 apart, more than a picture's width of 0.6, so they do not cover each
    // other at the same height. In the turned half these left-hand places appear on the right of
    // the screen.
    return indexInHalf == 0 ? -1.35f : -0.6f;
}

FlappyFriend& Friend(Node& half, const FriendArt& art, Vec2 at, int order) {
    Node& node = half.AddChild("FlappyFriend" + ToString(art.Color));
    node.SetLocalPosition(at);
    auto& body = node.Add<Rigidbody2D>();
    // A kinematic body is not moved by gravity, so the friend hangs at its start place until it is
    // made dynamic.
    body.SetType(BodyType2D::Kinematic);
    body.SetFixedRotation(true);
    body.SetGravityScale(FlappyFriendsRemote::GRAVITY_SCALE_DEFAULT);
    auto& circle = node.Add<CircleCollider2D>();
    circle.SetRadius(FriendRadius);
    // A trigger reports its contacts without being stopped by them: ground and pipes do not hold
    // the friend up, and a hit takes effect only through the callbacks.
    circle.SetTrigger(true);

    std::vector<Assets::SpriteRecord> flap;
    for (const char* name : art.Flap)
        flap.push_back(Assets::Sprite(name));
    // The middle picture is read here, before the list is moved into the friend below.
    auto& picture = Sprite(node, "Picture", flap[1], FriendPicture, order, true);
    Node& crown = node.AddChild("Crown");
    crown.SetLocalPosition(Vec2(0.02f, 0.34f));
    crown.SetRotationZ(-12);
    // One order above the friend's picture and without the mask, so the crown is not cut at the
    // edge of the half.
    Sprite(crown, "Picture", Assets::Sprite("Crown"), {0.38f, 0.29f}, order + 1);
    crown.SetActive(false);

    auto& friendOf = node.Add<FlappyFriend>();
    friendOf.PlayerColor = art.Color;
    friendOf.Sprite = picture;
    friendOf.FlapSprites = std::move(flap);
    friendOf.DeadSprite = Assets::Sprite(art.Dead);
    friendOf.Crown = crown;
    friendOf.JumpDistance = FlappyFriendsRemote::JUMP_DISTANCE_DEFAULT;
    return friendOf;
}

// Builds one half with its scenery, mask, and ground and pipe controllers. The order base, 0 or
// 100, is added to each sorting order so that the halves do not mix.
FlappyFriendsSingleGameController& Half(Node& world, bool top, int orderBase) {
    Node& half = world.AddChild(top ? "TopHalf" : "BottomHalf");
    // After the turn, the top half's local 2.5 lands on 0 and its -2.5 on 5; the bottom half's
    // land on 0 and -5. The two ceilings meet at the split and each ground lies at its own
    // player's edge.
    half.SetLocalPosition(Vec2(0, top ? HalfSide : -HalfSide));
    if (top)
        half.SetRotationZ(180);

    // The sky, with a few clouds and hills that stay still behind the scrolling course.
    Sprite(half, "Sky", Assets::Sprite("FlappySky"), {9.0f, 9.0f}, orderBase + SkyOrder)
        .GetNode()
        .SetLocalPosition(Vec2(0, HalfSide - 4.5f));
    // The third number is a scale, not a depth: 0.55 gives a cloud of 0.715 by 0.341.
    const std::array<Vec3, 4> clouds{
        {{-2.2f, 1.35f, 0.9f}, {0.7f, 1.65f, 0.7f}, {2.6f, 1.1f, 1.0f}, {-0.8f, 0.6f, 0.55f}}};
    for (const Vec3& cloud : clouds)
        Sprite(half, "Cloud", Assets::Sprite("FlappyCloud"), {1.3f * cloud.z, 0.62f * cloud.z}, orderBase + 1)
            .GetNode()
            .SetLocalPosition(Vec2(cloud.x, cloud.y));
    // Centred at -1.45 and 1.3 tall, the hills reach down to -2.1, so their foot is hidden behind
    // the ground, whose top is at -1.7.
    Sprite(half, "Hills", Assets::Sprite("FlappyHills"), {9.0f, 1.3f}, orderBase + HillsOrder)
        .GetNode()
        .SetLocalPosition(Vec2(0, FloorY + 0.5f));

    // Pipes and friends show only inside their own half.
    auto& mask = half.Add<SpriteMask>();
    mask.Frame = ToFrame(Assets::Sprite("White"));
    mask.Size = {12.0f, 2 * HalfSide};
    // The bottom half owns orders 0 to 99, the top half 100 to 199. The highest offset in use is
    // 31, for the ceiling; a new layer must stay below 100 or the other half's mask would cut it.
    mask.OrderFrom = orderBase;
    mask.OrderTo = orderBase + 99;

    Node& ground = half.AddChild("PlatformController");
    auto& platforms = ground.Add<FlappyFriendsPlatformController>();
    const int groundOrder = orderBase;
    platforms.PlatformPrefab = [groundOrder](Node& parent) -> FlappyFriendsPlatform& {
        FlappyFriendsPlatform& piece = Platform(parent);
        // Platform gives its pictures orders 30 and 31 without knowing its half; the base makes
        // them 130 and 131 in the top one.
        for (auto* sprite :
             {piece.TopGround.Get(), piece.BottomGround.Get(), piece.TopGroundFill.Get(), piece.BottomGroundFill.Get()})
            sprite->SortingOrder += groundOrder;
        return piece;
    };
    Node& pipes = half.AddChild("PipeBlockController");
    auto& blocks = pipes.Add<FlappyFriendsPipeBlockController>();
    blocks.PipeBlockPrefab = [](Node& parent) -> FlappyFriendsPipeBlock& { return PipeBlock(parent); };
    blocks.SpritesOrderInLayer = orderBase;

    auto& controller = half.Add<FlappyFriendsSingleGameController>();
    controller.PlatformController = platforms;
    controller.BlockController = blocks;
    // Turning the node does not turn the direction of gravity, so the top half needs the opposite
    // sign to fall towards its own ground.
    controller.GravityScale = top ? -1 : 1;
    return controller;
}

// A player's tap area over their side of the screen, with the hint that waits for their first tap.
FlappyFriendsInputButton& Button(Node& hud, PlayerColor color, Vec2 min, Vec2 max, bool top) {
    Node& node = MatchArt::Element(hud, ToString(color) + "FlapButton");
    Ui::Rect& rect = Ui::RectOf(node);
    // The anchors are shares of the parent. With no offset and no extra size the area fills
    // exactly that share, so it follows each screen shape.
    rect.SetAnchors(min, max);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    node.Add<Ui::HitArea>();
    auto& button = node.Add<FlappyFriendsInputButton>();
    button.PlayerColor = color;

    Node& tutorial = MatchArt::Element(node, "Tutorial", {360, 300});
    Ui::Rect& tutorialRect = Ui::RectOf(tutorial);
    tutorialRect.SetAnchor(Ui::Anchor::Center);
    // Between the bars at the edge and the friends.
    tutorialRect.SetPosition({0, top ? 150.0f : -150.0f});
    // Turned so that the player across the table reads it upright.
    if (top)
        tutorial.SetRotationZ(180);
    const Ui::Swatch swatch = MatchArt::SwatchOf(color);
    Node& hand = MatchArt::Element(tutorial, "TutorialHand", {150, 150});
    hand.SetLocalPosition(Vec3(0, 40, 0));
    // Added before the hand itself, so the darker copy, shifted by 6 and -8, lies under it as a
    // shadow.
    MatchArt::Image(hand, "Shadow", "FlappyHandTap", {150, 150}, Ui::Theme::Ink.WithAlpha(0.35f))
        .GetNode()
        .SetLocalPosition(Vec3(6, -8, 0));
    MatchArt::Image(hand, "Hand", "FlappyHandTap", {150, 150}, Ui::Theme::Paper);
    Node& label = MatchArt::Element(tutorial, "Label", {300, 84});
    label.SetLocalPosition(Vec3(0, -90, 0));
    MatchArt::Image(label, "Lip", "Pill", {300, 84}, swatch.Lip, true).GetNode().SetLocalPosition(Vec3(0, -8, 0));
    MatchArt::Image(label, "Face", "Pill", {300, 84}, swatch.Face, true);
    MatchArt::DisplayText(label, "Text", "TAP TO FLAP", 40, Ui::Theme::Light, {270, 70});
    // The controller calls HideTutorial at a tap that counts; taps before the start leave the hint
    // in place.
    button.Tutorial = tutorial;
    button.TutorialHand = hand;
    return button;
}

PlayerColor BotColor() {
    return AppConfig::Instance().BotPlayerColor;
}

} // namespace

FlappyFriendsGameController& BuildPlay(Node& world, Node* hud, const FlappyFriendsSetup& setup) {
    // Loaded first, because the builders below fetch their sprites by name. The controller takes
    // over the handle, which keeps the pictures loaded after this method returns.
    Assets::SetHandle art = Assets::Load("FlappyFriends");
    Wiring wiring;
    // A count out of range is pulled in rather than refused: 1 becomes 2 and 6 becomes 4. A bot
    // match ignores the count.
    const int players = setup.IsBotMode ? 2 : std::clamp(setup.PlayerCount, 2, 4);
    Node& play = world.AddChild("FlappyFriendsPlay");
    auto& bottom = Half(play, false, 0);
    auto& top = Half(play, true, 100);

    Node& controllerNode = play.AddChild("FlappyFriendsGameController");
    auto& controller = controllerNode.Add<FlappyFriendsGameController>();
    controller.BottomGameController = bottom;
    controller.TopGameController = top;
    controller.PlayerCount = players;
    controller.IsBotMode = setup.IsBotMode;
    controller.ArtSet = std::move(art);

    // Blue and Green fly the bottom half, Red and Yellow the top one; every friend is built, those not in play are
    // put away by the controller.
    const float startY = (FloorY + CeilingY) / 2 + 0.35f;
    // Each friend takes two orders, its picture and its crown, hence the steps of 2: Blue 20 and
    // 21, Red 122 and 123, Green 24 and 25, Yellow 126 and 127.
    int order = 0;
    for (const FriendArt& art : Arts()) {
        const bool inTop = art.Color == PlayerColor::Red || art.Color == PlayerColor::Yellow;
        // Three players put two friends in the bottom half and one in the top; the fourth fills
        // the top.
        const int countInHalf = inTop ? (players >= 4 ? 2 : 1) : (players >= 3 ? 2 : 1);
        const bool second = art.Color == PlayerColor::Green || art.Color == PlayerColor::Yellow;
        Node& half = inTop ? top.GetNode() : bottom.GetNode();
        controller.FlappyFriends.push_back(
            Friend(half, art, {FriendX(second ? 1 : 0, countInHalf), startY}, (inTop ? 100 : 0) + FriendOrder + order));
        order += 2;
    }

    // Without a hud, or for a slide, the button list stays empty and the controller's loops over
    // it do nothing.
    if (hud && setup.WithButtons) {
        Node& buttons = MatchArt::Element(*hud, "FlapButtons");
        Ui::RectOf(buttons).Fill();
        buttons.SetSiblingIndex(0); // under the bars and the pause button
        controller.InputButtonsParent = buttons;
        const bool bottomShared = players >= 3, topShared = players >= 4;
        // With two players Blue's area spans the whole width and Green's lies over its right part;
        // the controller switches Green's off, so it takes no taps.
        controller.InputButtons.push_back(
            Button(buttons, PlayerColor::Blue, {0, 0}, {bottomShared ? 0.5f : 1, 0.5f}, false));
        controller.InputButtons.push_back(Button(buttons, PlayerColor::Green, {0.5f, 0}, {1, 0.5f}, false));
        // A shared top gives Red the right part of the screen, the same side on which its friend
        // flies once the half is turned.
        controller.InputButtons.push_back(
            Button(buttons, PlayerColor::Red, {topShared ? 0.5f : 0, 0.5f}, {1, 1}, true));
        controller.InputButtons.push_back(Button(buttons, PlayerColor::Yellow, {0, 0.5f}, {0.5f, 1}, true));
    }
    return controller;
}

void BuildScene(Node& root, bool leagues) {
    MatchSceneOptions options{.Ground = Color::Hex("#5FC4F0")};
    MatchScene scene = leagues ? BuildLeaguesMatchScene(root, options) : BuildMatchScene(root, options);
    const bool isBotMode = scene.Setup.AgainstBot;
    const int players = GameModeMethods::GetPlayerCount(scene.Setup.Mode);

    // A mode that reports 0 players is seated as two.
    FlappyFriendsGameController& controller =
        BuildPlay(*scene.World, scene.Hud, {.PlayerCount = players == 0 ? 2 : players, .IsBotMode = isBotMode});
    // Holds a Ref and not the game itself: with the game gone the state reads as Over, and taps
    // and hits no longer count.
    controller.State = [game = Ref<Game>(*scene.Game)] { return game ? game->State() : GameState::Over; };
    // Both courses, from floor to floor, stand between the bands of the bars; the pause button sits on the split,
    // where the pipes of neither course reach.
    auto& clear = scene.Camera->GetNode().Add<ClearOfPlay>();
    clear.Scene(scene);
    // The half height is 2.5 + 1.95 - 0.25 = 4.2, the distance from the split to the top of the
    // floor.
    clear.PlayHalfSize = {CourseHalfWidth, HalfSide - FloorY - FloorHeight / 2};
    clear.Band = ClearOfPlay::ChromeBand;
    clear.MaxHalfHeight = 6.2f;
    clear.PauseOnSplit = true;
    Ref<PlayerBars> bars = *scene.Bars;
    Ref<PointParticles> points = *scene.Points;
    controller.OnPipePassed = [bars, points, isBotMode](FlappyFriend& friendOf) {
        if (!bars)
            return;
        const PlayerColor seat = friendOf.PlayerColor;
        PlayerBar* bar = bars->Get(seat);
        // The bot's seat may have no bar of its own under its colour; its bar is then the separate
        // one for the bot.
        if (!bar && isBotMode && seat == BotColor())
            bar = bars->BotPlayerBar.Get();
        // The score is set even when no bar was found; the flying points alone need a bar with a
        // counter to fly to.
        bars->Scores.SetScore(seat, friendOf.PipesPassed, true);
        if (points && bar && bar->ScoreCounter)
            points->Show(friendOf.GetNode().WorldPosition(), *bar->ScoreCounter);
    };

    controller.OnStarted = [bars] {
        if (bars)
            bars->Scores.ShowScores();
    };

    scene.AddEntry<FlappyFriends>("FlappyFriends").GameController = controller;
}

void FlappyFriends::OnMatch(const MatchSetup& match) {
    if (!GameController)
        return;
    FlappyFriendsGameController& controller = *GameController;
    StartWithTheMatch(controller);
    if (!match.Leagues) {
        controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
        // Set before the match starts, since StartGame hands the number to the bot once. Without a
        // bot it has no effect.
        controller.SetBotDifficulty(FlappyBotStrength::ForBot(match.BotLevel, Random::Shared()));
        return;
    }
    // In the leagues the bot's strength follows the user's recent results, and each result is recorded (the rule
    // reports the end to the leagues).
    Ref<FlappyFriendsGameController> held = controller;
    const PlayerColor user = match.User;
    controller.OnGameOver = [held, user](PlayerColor winner) {
        // With the controller already gone the result still counts, with 0 pipes.
        const int pipes = held ? held->GetPlayerScore(user) : 0;
        // The rule is made afresh at the end; it works on the same saved lists that Compute reads
        // below for the strength.
        FlappyFriendsDynamicDifficulty::Rule(FlappyFriendsGameController::Config()).GameOver(winner, pipes);
    };
    const FlappyFriendsConfig& config = FlappyFriendsGameController::Config();
    if (config.DDA_Enabled)
        controller.SetBotDifficulty(FlappyFriendsDynamicDifficulty::Rule(config).Compute());
    else
        controller.SetBotDifficulty(match.LeaguesDifficultyId);
}

} // namespace Zintworks::Duomino::FlappyFriends

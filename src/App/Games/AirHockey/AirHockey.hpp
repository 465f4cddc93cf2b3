#pragma once
// Air hockey on the match shell: the description the catalog registers, the two scenes, and their entry.
//
// The scene is the match skeleton with the table in the world (walls, goal pockets, the puck and two paddles as 2D
// bodies, in world units with the table's centre at the origin and Red's half above) and, under the match's HUD, the
// two touch halves with their hints, the two goal banners, and the layout that keeps the HUD off the table. The
// entry maps the bot level of the game's home screen to the bot's difficulty, and in the leagues adapts the bot to
// the player's last results.

#include "App/Core/GameData.hpp"
#include "App/Games/AirHockey/AirHockeyGameController.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "Engine/Scene/Component.hpp"

namespace Zintworks::Duomino::AirHockey {

// The table's shape, in world units: the playing surface's half sizes, the goal mouths, the goal pockets behind
// them, the rim the art draws around it (thin along the sides and the ends, with a housing round each pocket, so that
// the four corners beside the housings stay free for the HUD), and where the paddles and the puck start. The surface
// is short enough that those corners hold a player's tag at 9:16 with room to spare. The side walls lean out a
// degree towards the centre line, so that a puck bouncing from side to side drifts to the middle, where both
// paddles reach it, instead of shuttling for ever in front of a player who has let go.
struct TableShape {
    static constexpr float HalfWidth = 2.38f;    // at the centre line
    static constexpr float EndHalfWidth = 2.28f; // at the goal lines
    static constexpr float HalfHeight = 4.25f;
    static constexpr float GoalHalfWidth = 0.95f;
    static constexpr float PocketDepth = 0.75f;
    static constexpr float Rim = 0.2f;
    static constexpr float EndRim = 0.24f;           // beyond each goal line beside the housing, its lip included
    static constexpr float HousingHalfWidth = 1.15f; // a goal pocket's housing, its rim included
    static constexpr float CornerCut = 0.45f;        // the corners' diagonal walls, along each side
    static constexpr float PaddleStartY = 2.85f;
    static constexpr float PuckStartY = 1.5f; // where a conceded puck is put back, on the conceding side
    // A paddle's centre stays this far from the centre line, and in front of its goal line by its radius.
    static constexpr float CentreLineGap = 0.15f;
};

GameData Describe();
// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// The entry of both scenes: in the standard scene the bot plays the level of the game's home screen; in the
// leagues it adapts to the player's last results, recorded with each leagues match.
class AirHockey final : public GameEntry {
public:
    Engine::Ref<AirHockeyGameController> GameController;

protected:
    void OnMatch(const MatchSetup& match) override;
};

// Where the screen is wide enough to leave room beside the table, a stand on each side with two fans of each player
// beside their half, who jump when their side scores (the bars and the pause button keep off the table through the
// shared ClearOfPlay).
class AirHockeyHudLayout final : public Engine::Component {
public:
    // The least room beside the table, in canvas units, that shows the stands.
    static constexpr float StandRoom = 230;

    Engine::Ref<Engine::Node> Hud, Camera;
    Engine::Ref<Duomino::PlayerBars> Bars;
    Engine::Ref<Engine::Node> LeftStand, RightStand;
    std::vector<Engine::Ref<Engine::Node>> BlueFans, RedFans;

protected:
    void OnStart() override { OnLateFrame(); }
    void OnLateFrame() override;

private:
    // Places the stands for the HUD's edges around the view's centre (world units).
    void Place(float left, float right, float perUnit);
    void Hop(Engine::Node* fan);
    Engine::Vec4 placedFor_{0};
    int blueScore_ = 0, redScore_ = 0;
};

// Fleeting rings where the puck hits something, stronger for harder hits.
class AirHockeyHitEffects final : public Engine::Component {
public:
    static constexpr int PoolSize = 6;
    // Makes the rings, hidden, when the table is built.
    void Build();
    // A ring at `point` (world units), bigger and brighter for a `strength` nearer 1; none while all are showing.
    void Show(Engine::Vec2 point, float strength);

private:
    std::vector<Engine::Ref<Engine::Node>> pool_;
};

} // namespace Zintworks::Duomino::AirHockey

#pragma once
// The template game: the smallest whole game on the contract, to copy when a new game starts (tic-tac-toe is the
// full example). Two players each tap their half of the screen, Blue the bottom and Red the top, and the first to
// twenty taps wins; against the bot, the bot taps Red's at the pace of its level.
//
// What each file holds: TemplateRules (the rules as plain values), this header (the description, the scene, the
// controller, the tap areas and the entry), TemplateScene.cpp (the scene and the entry), TemplateGame.cpp (the
// description). The catalog does not register it: it is no game for players.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/Template/TemplateRules.hpp"
#include "App/Match/PlayerBars.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/Events.hpp"

#include <functional>

namespace Zintworks::Duomino::Template {

inline constexpr const char* GAME_ID = "TEMPLATE";

// The game's description: id "TEMPLATE", its two scenes, two players and the bot.
GameData Describe();
// The scene of a match; `leagues` builds the leagues variant.
void BuildScene(Engine::Node& root, bool leagues);

// One match: counts the taps while the match runs, runs the bot, shows the taps on the bars and reports the winner.
class TemplateController final : public Engine::Component {
public:
    Engine::Ref<PlayerBars> Bars;
    // Whether the match runs (taps count only then).
    std::function<bool()> Running;
    std::function<void(PlayerColor winner)> OnGameOver;
    // The bot's seat and the seconds between its taps; no bot without a seat.
    PlayerColor BotSeat = PlayerColor::None;
    float BotTapSeconds = 0.5f;

    // The match started: scores show and the race is on.
    void StartGame();
    void Tap(PlayerColor seat);
    const TapRace& Race() const { return race_; }

protected:
    void OnFrame() override;

private:
    TapRace race_;
    bool started_ = false;
    float botClock_ = 0;
};

// A seat's half of the screen: a touch there is that seat's tap.
class TemplateTapArea final : public Engine::Component, public Engine::Ui::PointerDownHandler {
public:
    PlayerColor Seat = PlayerColor::None;
    Engine::Ref<TemplateController> Controller;

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
};

// The entry of both scenes: hands the controller its match.
class Template final : public GameEntry {
public:
    Engine::Ref<TemplateController> Controller;

protected:
    void OnMatch(const MatchSetup& match) override;
};

} // namespace Zintworks::Duomino::Template

/*
 * Sorts game modes into groups and converts between modes, player counts, colors, outcomes,
 * difficulties and their texts. The functions keep no state, and a value they do not name gets a
 * fallback result, not an error. The group tests compare the numbers behind GameMode, so
 * renumbering or inserting a mode changes their answers.
 */
#include "App/Core/GameModes.hpp"

namespace Zintworks::Duomino {

namespace {
// The group tests below are open at one end, so this check keeps 0 out of the standard modes and
// 12 out of the tournament modes.
bool Known(GameMode mode) {
    const int value = static_cast<int>(mode);
    return value >= 1 && value <= 9;
}
} // namespace

int GameModeMethods::GetPlayerCount(GameMode mode) {
    switch (mode) {
    case GameMode::Standard2Player:
    case GameMode::StandardBot:
    case GameMode::Leagues:
    case GameMode::ArcadeTournament2Player:
    case GameMode::ArcadeTournamentBot: return 2;
    case GameMode::Standard3Player:
    case GameMode::ArcadeTournament3Player: return 3;
    case GameMode::Standard4Player:
    case GameMode::ArcadeTournament4Player: return 4;
    // Zero also makes GetPlayerColors(mode) return an empty list.
    default: return 0;
    }
}

// The bot group overlaps the others: StandardBot is also a standard mode, and ArcadeTournamentBot
// is counted with two players, the bot being one of them.
bool GameModeMethods::IsBot(GameMode mode) {
    return mode == GameMode::StandardBot || mode == GameMode::Leagues || mode == GameMode::ArcadeTournamentBot;
}

bool GameModeMethods::IsStandard(GameMode mode) {
    const int value = static_cast<int>(mode);
    return Known(mode) && value <= 4;
}

bool GameModeMethods::IsLeagues(GameMode mode) {
    return mode == GameMode::Leagues;
}

bool GameModeMethods::IsArcadeTournament(GameMode mode) {
    const int value = static_cast<int>(mode);
    // 6 to 9 pass; 5 belongs to neither this group nor the standard one.
    return Known(mode) && value >= 6;
}

std::vector<PlayerColor> GameModeMethods::GetPlayerColors(GameMode mode) {
    return GetPlayerColors(GetPlayerCount(mode));
}

// Each larger count keeps the colors of the smaller one and adds the next, so Blue and Red are in
// every match. Counts such as 1 or 5 give an empty list.
std::vector<PlayerColor> GameModeMethods::GetPlayerColors(int playerCount) {
    switch (playerCount) {
    case 2: return {PlayerColor::Blue, PlayerColor::Red};
    case 3: return {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green};
    case 4: return {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
    default: return {};
    }
}

GameOutcome GameOutcomeMethods::ToGameOutcome(PlayerColor playerColor) {
    switch (playerColor) {
    case PlayerColor::None: return GameOutcome::Draw;
    case PlayerColor::Blue: return GameOutcome::BlueWon;
    case PlayerColor::Red: return GameOutcome::RedWon;
    case PlayerColor::Green: return GameOutcome::GreenWon;
    case PlayerColor::Yellow: return GameOutcome::YellowWon;
    }
    // Reached only by a number that names no color. The switch has no default, so a compiler can
    // warn when a new color is not handled.
    return GameOutcome::NothingYet;
}

PlayerColor GameOutcomeMethods::ToPlayerColor(GameOutcome gameOutcome) {
    switch (gameOutcome) {
    case GameOutcome::BlueWon: return PlayerColor::Blue;
    case GameOutcome::RedWon: return PlayerColor::Red;
    case GameOutcome::GreenWon: return PlayerColor::Green;
    case GameOutcome::YellowWon: return PlayerColor::Yellow;
    // Draw and NothingYet both end here, so the way back is not exact: NothingYet becomes None,
    // and ToGameOutcome turns None into Draw.
    default: return PlayerColor::None;
    }
}

BotDifficulty BotDifficultyMethods::FromLeaguesId(int difficultyId) {
    switch (difficultyId) {
    case 0: return BotDifficulty::Easy;
    case 1: return BotDifficulty::Medium;
    // Ids other than 0 and 1 give Hard, so 2, 7 and -1 are treated alike.
    default: return BotDifficulty::Hard;
    }
}

// FlowController puts this text into the GAME_MODE parameter, so changing a string changes the
// analytics values.
std::string ToString(GameMode mode) {
    switch (mode) {
    case GameMode::Standard2Player: return "Standard2Player";
    case GameMode::Standard3Player: return "Standard3Player";
    case GameMode::Standard4Player: return "Standard4Player";
    case GameMode::StandardBot: return "StandardBot";
    case GameMode::Leagues: return "Leagues";
    case GameMode::ArcadeTournament2Player: return "ArcadeTournament2Player";
    case GameMode::ArcadeTournament3Player: return "ArcadeTournament3Player";
    case GameMode::ArcadeTournament4Player: return "ArcadeTournament4Player";
    case GameMode::ArcadeTournamentBot: return "ArcadeTournamentBot";
    default: return "None";
    }
}

std::string ToString(PlayerColor color) {
    switch (color) {
    case PlayerColor::Blue: return "Blue";
    case PlayerColor::Red: return "Red";
    case PlayerColor::Green: return "Green";
    case PlayerColor::Yellow: return "Yellow";
    default: return "None";
    }
}

std::string ToString(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Medium: return "Medium";
    case BotDifficulty::Hard: return "Hard";
    // Easy is both a real value and the fallback, so an unnamed number cannot be told from it by
    // the text.
    default: return "Easy";
    }
}

} // namespace Zintworks::Duomino

// The driver's requests of the match flow: "games" lists the catalog with the modes each game offers, and "start"
// starts a match as Play does once its dialogs are done (the bot's difficulty saved for the game first), from any
// scene, locked game or not.
#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "Platform/Headless/DriverRegistry.hpp"

#include <optional>
#include <string>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;
using Platform::RequestError;

// Compares the name with the text of each enum value from 0 up to ArcadeTournamentBot, so a mode
// added after that one would not be found until the bound moves.
std::optional<GameMode> ModeNamed(const std::string& name) {
    for (int value = 0; value <= static_cast<int>(GameMode::ArcadeTournamentBot); ++value)
        if (ToString(static_cast<GameMode>(value)) == name)
            return static_cast<GameMode>(value);
    return std::nullopt;
}

// The name must match the ToString text exactly; anything else gives nullopt, which "start" turns
// into an error.
std::optional<BotDifficulty> DifficultyNamed(const std::string& name) {
    for (BotDifficulty difficulty : {BotDifficulty::Easy, BotDifficulty::Medium, BotDifficulty::Hard})
        if (ToString(difficulty) == name)
            return difficulty;
    return std::nullopt;
}

// The fallback stands in only for a missing field. An empty text is returned as it is, and any
// other JSON type is refused.
std::string Text(const Json& request, const char* field, const char* fallback) {
    if (!request.contains(field))
        return fallback;
    if (!request[field].is_string())
        throw RequestError(std::string("'") + field + "' must be text");
    return request[field].get<std::string>();
}

void RegisterMatchRequests() {
    Platform::DriverRegistry::AddRequest("games", [](Platform::Driver&, const Json&) {
        Json games = Json::array();
        for (const GameData& game : AppConfig::Instance().Games) {
            Json modes = Json::array();
            // Only these five are ever listed; an arcade tournament mode is left out here although
            // "start" accepts it.
            for (GameMode mode : {GameMode::Standard2Player, GameMode::Standard3Player, GameMode::Standard4Player,
                                  GameMode::StandardBot, GameMode::Leagues})
                if (game.IsGameModeSupported(mode))
                    modes.push_back(ToString(mode));
            games.push_back(Json{{"id", game.Id}, {"modes", modes}});
        }
        return Json{{"games", games}};
    });
    // Every check comes before the difficulty is saved, so a refused request changes nothing.
    Platform::DriverRegistry::AddRequest("start", [](Platform::Driver&, const Json& request) {
        const std::string id = Text(request, "game", "");
        const GameData* game = AppConfig::Instance().FindGameData(id);
        if (!game)
            throw RequestError("no game '" + id + "' in the catalog");
        const std::string modeName = Text(request, "mode", "Standard2Player");
        const std::optional<GameMode> mode = ModeNamed(modeName);
        // ModeNamed can return None when its own text is given, and that is no mode to play.
        if (!mode || *mode == GameMode::None)
            throw RequestError("no mode '" + modeName + "'");
        // Arcade tournament modes pass without the game declaring support for them.
        if (!game->IsGameModeSupported(*mode) && !GameModeMethods::IsArcadeTournament(*mode))
            throw RequestError("'" + id + "' has no mode '" + modeName + "'");
        const std::string difficultyName = Text(request, "difficulty", "");
        std::optional<BotDifficulty> difficulty;
        // The assignment inside the condition is intended: it runs only when a name was given, and
        // an unknown name throws.
        if (!difficultyName.empty() && !(difficulty = DifficultyNamed(difficultyName)))
            throw RequestError("no difficulty '" + difficultyName + "'");
        // Saved whatever the mode is, so a difficulty sent with a two-player match still becomes
        // the game's last one.
        if (difficulty)
            GamesPersistence::Get(game->Id).LastBotDifficulty.Set(*difficulty);
        // The bot's difficulty is read back from the save, so a request without one plays at the
        // stored level: after a start with Hard, the next bot match is Hard too.
        if (*mode == GameMode::StandardBot)
            FlowController::StartBotGame(*game, GamesPersistence::Get(game->Id).LastBotDifficulty.Value());
        else
            FlowController::StartGame(*game, *mode);
        return Json::object();
    });
}

DUOMINO_DRIVER_EXTENSION(RegisterMatchRequests);

} // namespace

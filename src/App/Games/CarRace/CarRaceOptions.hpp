#pragma once
// The car race's options, tables and remote tuning: the ten cars (their handling and rating), the five maps (their
// road, walls, elevation, look and grip), the saved choices, the remote map orders and the map choice of a match.
//
//     const MapSpec& map = CarRaceConfig::MapOrNone("ICE") ? ... : CarRaceConfig::GetRandomMap(mode);
//     const CarSpec& car = CarRaceConfig::CarOrDefault(CarRacePersistence::BlueCar().Value());
//
// A saved map id that names no map plays as "RANDOM"; a saved car id that names no car plays the first car. The
// stored text is kept either way. Main thread.

#include "App/Core/GameModes.hpp"
#include "App/Games/CarRace/CarRaceRules.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Math.hpp"
#include "Systems/PersistedValue.hpp"

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zintworks::Duomino::CarRace {

inline constexpr const char* GAME_ID = "CAR_RACE";
inline constexpr const char* CAR_CUSTOMIZATION_ID = "CAR_RACE_CAR";
inline constexpr const char* MAP_CUSTOMIZATION_ID = "CAR_RACE_MAP";
inline constexpr const char* RANDOM_MAP_ID = "RANDOM";
inline constexpr const char* AUTO_CAR_SELECT_KEY = "CAR_RACE_AUTO_CAR_SELECT_GAME_ID";

// One car template: its handling, its strength class for the leagues bot, and its sprite (the base name of the Blue
// and Red variants, "CarRaceCar3" gives "CarRaceCar3Blue" and "CarRaceCar3Red").
struct CarSpec {
    const char* Id;
    const char* Label;
    float MaxSpeed;
    float Acceleration;
    float DriftFactor;
    int CarRating;
    const char* BlueSprite;
    const char* RedSprite;
};

// How a map looks besides its road: the props scattered on the ground.
struct PropSpec {
    const char* Sprite;
    float Size; // world units across
    int Count;  // placed at random (seeded by the map) away from the road
    bool Spin;  // turned at random
};

// One map: the road creator's centre line, the road's half width, the wall sections, the elevation profile, the
// ground and road colours, and how the surface drives.
struct MapSpec {
    const char* Id;
    const char* Label;
    Engine::Vec2 InitialDirection{1, 0};
    std::vector<RoadSegment> Segments;
    float Width = 0.6f;
    float WallCollidersPadding = 0.05f;
    // Cuts of the wall lines, as parameters from the start line.
    std::vector<float> ColliderBreakpoints;
    std::vector<ElevationEffector> ElevationEffectors;
    Engine::Color BackgroundColor;
    Engine::Color ShoulderColor; // the verge under the road
    float ShoulderWidth = 0.35f;
    Engine::Color RoadColor;
    Engine::Color KerbColorA, KerbColorB;
    Engine::Color LineColor; // the dashes down the middle
    // Share of the cars' grip kept on this surface (1 as built; ice below it) and of their top speed.
    float Grip = 1;
    float SpeedScale = 1;
    std::vector<PropSpec> Props;
    std::uint32_t Seed = 1;
};

struct CarRacePersistence {
    static PersistedValue<std::string>& Map();     // "CAR_RACE_MAP", default "RANDOM"
    static PersistedValue<std::string>& BlueCar(); // "CAR_RACE_BLUE_CAR", default "CAR_1"
    static PersistedValue<std::string>& RedCar();  // "CAR_RACE_RED_CAR", default "CAR_1"
    static PersistedValue<std::string>& Car(PlayerColor color);
};

// "CAR_RACE_CONFIG": the map of the n-th match, per mode.
struct CarRaceRemoteConfig {
    static inline const std::string KEY = "CAR_RACE_CONFIG";
    std::vector<std::string> DefaultMapOrder;
    std::map<std::string, std::vector<std::string>> MapOrderGameModeOverrides;
    static CarRaceRemoteConfig GetDefault();
    // The remote document, or the default when no remote source is registered.
    static CarRaceRemoteConfig Read();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(CarRaceRemoteConfig, DefaultMapOrder, MapOrderGameModeOverrides)

struct CarRaceConfig {
    static std::span<const MapSpec> Maps();
    static std::span<const CarSpec> Cars();
    static const MapSpec* FindMapById(std::string_view id);
    static const CarSpec* FindCarById(std::string_view id);
    static int FindCarIndexById(std::string_view id);
    // The saved car of a colour, or the first car when the saved id names none.
    static const CarSpec& CarOrDefault(std::string_view id);

    // The map of the n-th match (n counted from 1) by the order list of the mode, or a uniform random map (from
    // `random`, 0..1) when the list gives none.
    static const MapSpec& ChooseMap(const CarRaceRemoteConfig& config, GameMode mode, int n,
                                    const std::function<float()>& random);
    // The same with the game's own counter of the mode (leagues matches in leagues, all matches otherwise).
    static const MapSpec& GetRandomMap(GameMode mode);
    // The saved map choice: the named map, or a map by GetRandomMap for "RANDOM" and ids that name no map.
    static const MapSpec& MapForMatch(std::string_view savedId, GameMode mode);

    // The leagues bot's car: the first of a shuffle whose rating fits the level, else the first car.
    static const CarSpec& BotCar(const CarRaceBotDifficulty& difficulty, const std::function<int(int)>& randomBelow);
};

} // namespace Zintworks::Duomino::CarRace

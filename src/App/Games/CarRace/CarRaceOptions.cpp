/*
 * Holds the race's car and map tables, the saved choices, and the rules that pick a map for a
 * match and a car for the bot. MapForMatch tries the saved id first; otherwise GetRandomMap reads
 * the start counter and the remote config and passes both to ChooseMap, which follows the
 * configured order before it draws at random. Lookups return pointers and references into static
 * tables, so callers may keep them. Ids tie it all together: saved values and map orders name
 * table entries by string, and an id that matches nothing leads to a fallback.
 */
#include "App/Games/CarRace/CarRaceOptions.hpp"
#include "App/Core/RemoteConfigManager.hpp"

#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/Persistence.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Util.hpp"

#include <algorithm>

namespace Zintworks::Duomino::CarRace {

using Engine::Ui::Theme::Rgb;
using S = RoadSegment;

namespace {

// Top speed, pull and grip rise with the rating; the drift factor is the share of sideways speed a car keeps each
// physics step, so the low ones hold the line.
const CarSpec CarTable[] = {
    {"CAR_1", "Rookie", 2.5f, 2.0f, 0.90f, 1, "CarRaceCar1", "CarRaceCar1Red"},
    {"CAR_2", "Buggy", 2.55f, 2.3f, 0.88f, 1, "CarRaceCar2", "CarRaceCar2Red"},
    {"CAR_3", "Coupe", 2.65f, 2.2f, 0.89f, 1, "CarRaceCar3", "CarRaceCar3Red"},
    {"CAR_4", "Pickup", 2.6f, 2.6f, 0.86f, 2, "CarRaceCar4", "CarRaceCar4Red"},
    {"CAR_5", "Rally", 2.7f, 2.5f, 0.84f, 2, "CarRaceCar5", "CarRaceCar5Red"},
    {"CAR_6", "Muscle", 2.95f, 2.3f, 0.91f, 2, "CarRaceCar6", "CarRaceCar6Red"},
    {"CAR_7", "Van", 2.6f, 2.8f, 0.85f, 2, "CarRaceCar7", "CarRaceCar7Red"},
    {"CAR_8", "Sport", 2.9f, 2.6f, 0.85f, 3, "CarRaceCar8", "CarRaceCar8Red"},
    {"CAR_9", "Formula", 3.1f, 2.8f, 0.83f, 3, "CarRaceCar9", "CarRaceCar9Red"},
    {"CAR_10", "Hyper", 3.2f, 3.0f, 0.82f, 3, "CarRaceCar10", "CarRaceCar10Red"},
};

// The segments of a map have to bring the road back to its start, in position and in heading. On a
// plain loop the left turns minus the right turns come to 360 degrees; on the figure eight they
// cancel to 0. Ids have to differ, as a lookup returns the first match.
std::vector<MapSpec> MakeMaps() {
    std::vector<MapSpec> maps;

    // A park circuit: a long straight, a double bend on the far side and wide corners. The easy one.
    MapSpec grass;
    grass.Id = "GRASS";
    grass.Label = "Grass";
    // The sides balance, so the loop closes: the road climbs 1.8 + 2 + 1.5 + 1.2 + 1.5 = 8 and
    // comes down 1.8 + 4.4 + 1.8 = 8. Lengthening one straight needs the same change on the
    // opposite side.
    grass.Segments = {S::Straight(2.6f),  S::Left(1.8f, 90), S::Straight(2),    S::Left(1.5f, 90),
                      S::Right(1.2f, 90), S::Left(1.5f, 90), S::Straight(1.4f), S::Left(1.8f, 90),
                      S::Straight(4.4f),  S::Left(1.8f, 90), S::Straight(1.2f)};
    grass.Width = 0.62f;
    grass.ColliderBreakpoints = {0.25f, 0.5f, 0.75f};
    grass.BackgroundColor = Rgb(0x5DBB4B);
    grass.ShoulderColor = Rgb(0x479A3A);
    grass.RoadColor = Rgb(0x4A4F5C);
    grass.KerbColorA = Rgb(0xF2F2F2);
    grass.KerbColorB = Rgb(0xE2453C);
    grass.LineColor = Rgb(0xF6F1DE);
    grass.Props = {
        {"CarRaceTree", 0.9f, 26, true}, {"CarRaceBush", 0.5f, 22, true}, {"CarRaceFlowers", 0.4f, 18, true}};
    grass.Seed = 11;
    maps.push_back(grass);

    // Sand on the sea: a narrow, twisting coast road with sharp turns both ways.
    MapSpec island;
    island.Id = "ISLAND";
    island.Label = "Island";
    // The uneven lengths, 1.18 and 0.412, are what bring this track back to its start after the
    // 60, 120 and 150 degree turns. A change to another segment means working them out again.
    island.Segments = {S::Straight(0.6f), S::Left(1.5f, 60),  S::Straight(2),     S::Right(1.5f, 60),
                       S::Straight(1),    S::Left(1.4f, 150), S::Straight(1.18f), S::Left(1.4f, 90),
                       S::Straight(2),    S::Right(1.3f, 90), S::Left(1.4f, 120), S::Straight(1),
                       S::Left(1.5f, 90), S::Straight(0.412f)};
    island.Width = 0.52f;
    island.ColliderBreakpoints = {0.2f, 0.4f, 0.6f, 0.8f};
    island.BackgroundColor = Rgb(0x2FA8D8);
    island.ShoulderColor = Rgb(0xF4D990);
    // A field that a map does not set, like this one on the other maps, keeps the default from
    // MapSpec.
    island.ShoulderWidth = 0.8f;
    island.RoadColor = Rgb(0x8C7A66);
    island.KerbColorA = Rgb(0xFFF6E0);
    island.KerbColorB = Rgb(0x2FA8D8);
    island.LineColor = Rgb(0xFFF6E0);
    island.Props = {{"CarRacePalm", 0.9f, 14, true}, {"CarRaceWave", 0.6f, 30, false}, {"CarRaceRock", 0.45f, 8, true}};
    island.Seed = 23;
    maps.push_back(island);

    // Dunes: hairpins back and forth; the sand slows every car a little and lets it slide.
    MapSpec desert;
    desert.Id = "DESERT";
    desert.Label = "Desert";
    // The three hairpins climb 3.2 + 2.8 + 2.8 = 8.8, and the last side comes down 2.2 + 4.4 + 2.2
    // = 8.8.
    desert.Segments = {S::Straight(4),    S::Left(1.6f, 180), S::Straight(3), S::Right(1.4f, 180),
                       S::Straight(3),    S::Left(1.4f, 180), S::Straight(5), S::Left(2.2f, 90),
                       S::Straight(4.4f), S::Left(2.2f, 90),  S::Straight(1)};
    desert.Width = 0.64f;
    desert.ColliderBreakpoints = {0.2f, 0.4f, 0.6f, 0.8f};
    desert.BackgroundColor = Rgb(0xE9B864);
    desert.ShoulderColor = Rgb(0xD39A48);
    desert.RoadColor = Rgb(0x9A6B3C);
    desert.KerbColorA = Rgb(0xFFF1D6);
    desert.KerbColorB = Rgb(0xC2502E);
    desert.LineColor = Rgb(0xFFE0A8);
    desert.Grip = 0.8f;
    desert.SpeedScale = 0.92f;
    desert.Props = {
        {"CarRaceCactus", 0.6f, 18, false}, {"CarRaceRock", 0.5f, 16, true}, {"CarRaceDune", 1.2f, 12, false}};
    desert.Seed = 37;
    maps.push_back(desert);

    // A frozen lake: wide sweeping corners on ice, where every car slides.
    MapSpec ice;
    ice.Id = "ICE";
    ice.Label = "Ice";
    ice.Segments = {S::Straight(2.5f), S::Left(2.4f, 120), S::Straight(3),    S::Left(2.4f, 60), S::Straight(2),
                    S::Left(2.4f, 90), S::Straight(2.6f),  S::Left(2.4f, 90), S::Straight(1)};
    ice.Width = 0.72f;
    ice.ColliderBreakpoints = {0.25f, 0.5f, 0.75f};
    ice.BackgroundColor = Rgb(0xDDEFFA);
    ice.ShoulderColor = Rgb(0xBFDDF0);
    ice.RoadColor = Rgb(0x8FC3E4);
    ice.KerbColorA = Rgb(0xFFFFFF);
    ice.KerbColorB = Rgb(0x3D7FC2);
    ice.LineColor = Rgb(0xFFFFFF);
    ice.Grip = 0.35f;
    ice.Props = {
        {"CarRacePine", 0.8f, 20, false}, {"CarRaceSnow", 0.6f, 20, true}, {"CarRaceIceCrack", 0.5f, 10, true}};
    ice.Seed = 41;
    maps.push_back(ice);

    // A figure eight at dusk: the road climbs onto a bridge and crosses itself.
    MapSpec sunset;
    sunset.Id = "SUNSET";
    sunset.Label = "Sunset";
    sunset.Segments = {S::Straight(4), S::Left(2.0f, 270), S::Straight(4), S::Right(2.0f, 270)};
    sunset.Width = 0.6f;
    // The lower crossing (near 0.075) and the bridge (near 0.58) lie in sections that are never active together.
    sunset.ColliderBreakpoints = {0.17f, 0.34f, 0.44f, 0.7f, 0.85f};
    // The road is raised between 0.44 and 0.5 and lowered between 0.66 and 0.72, with negative
    // values standing for up. The second straight runs from 0.5 to about 0.65, so the whole bridge
    // lies at full height. The second ramp starts at the -0.3 where the first ends; different
    // values would leave a step in the road.
    sunset.ElevationEffectors = {{0.44f, 0.5f, 0, -0.3f}, {0.66f, 0.72f, -0.3f, 0}};
    sunset.BackgroundColor = Rgb(0x3B2A5C);
    sunset.ShoulderColor = Rgb(0x4F3A73);
    sunset.RoadColor = Rgb(0x2A2238);
    sunset.KerbColorA = Rgb(0xFF8A3D);
    sunset.KerbColorB = Rgb(0xFFD166);
    sunset.LineColor = Rgb(0xFF8A3D);
    sunset.Props = {
        {"CarRaceLamp", 0.35f, 16, false}, {"CarRaceStar", 0.25f, 40, true}, {"CarRaceRock", 0.45f, 10, true}};
    sunset.Seed = 53;
    maps.push_back(sunset);
    return maps;
}

} // namespace

// The value is created on first use and shared by all callers. Until a map is chosen it holds the
// random id, which sends MapForMatch to the configured order. The string key names the stored
// choice, so renaming it would lose what players have saved.
PersistedValue<std::string>& CarRacePersistence::Map() {
    static PersistedValue<std::string> value{"CAR_RACE_MAP", RANDOM_MAP_ID};
    return value;
}
PersistedValue<std::string>& CarRacePersistence::BlueCar() {
    static PersistedValue<std::string> value{"CAR_RACE_BLUE_CAR", "CAR_1"};
    return value;
}
PersistedValue<std::string>& CarRacePersistence::RedCar() {
    static PersistedValue<std::string> value{"CAR_RACE_RED_CAR", "CAR_1"};
    return value;
}
// Any colour other than blue gets the red car's value.
PersistedValue<std::string>& CarRacePersistence::Car(PlayerColor color) {
    return color == PlayerColor::Blue ? BlueCar() : RedCar();
}

CarRaceRemoteConfig CarRaceRemoteConfig::GetDefault() {
    CarRaceRemoteConfig config;
    // The place in the list is the match number, starting at 1, so Grass comes up in matches 1 and
    // 5. An id missing from the map table does not fail; that match gets a random map instead.
    config.DefaultMapOrder = {"GRASS", "ISLAND", "DESERT", "ICE", "GRASS"};
    // The key is compared with ToString(mode) in ChooseMap, so it has to be spelled exactly as
    // that returns it.
    config.MapOrderGameModeOverrides["Leagues"] = {"GRASS", "ISLAND", "ICE", "GRASS", "SUNSET"};
    return config;
}

CarRaceRemoteConfig CarRaceRemoteConfig::Read() {
    return RemoteConfigManager::GetJson<CarRaceRemoteConfig>(KEY);
}

std::span<const MapSpec> CarRaceConfig::Maps() {
    // Built on the first call and not changed afterwards, which keeps the span and pointers to its
    // elements valid for the rest of the program.
    static const std::vector<MapSpec> maps = MakeMaps();
    return maps;
}

std::span<const CarSpec> CarRaceConfig::Cars() {
    return CarTable;
}

const MapSpec* CarRaceConfig::FindMapById(std::string_view id) {
    for (const MapSpec& map : Maps())
        if (id == map.Id)
            return &map;
    return nullptr;
}

const CarSpec* CarRaceConfig::FindCarById(std::string_view id) {
    const int index = FindCarIndexById(id);
    return index < 0 ? nullptr : &Cars()[static_cast<std::size_t>(index)];
}

// Returns -1 for an unknown id; test for it before using the result as an index.
int CarRaceConfig::FindCarIndexById(std::string_view id) {
    const auto cars = Cars();
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (id == cars[i].Id)
            return static_cast<int>(i);
    return -1;
}

// For ids that may be stale, such as a saved one: an unknown id gives the first car of the table
// instead of null.
const CarSpec& CarRaceConfig::CarOrDefault(std::string_view id) {
    const CarSpec* car = FindCarById(id);
    return car ? *car : Cars().front();
}

const MapSpec& CarRaceConfig::ChooseMap(const CarRaceRemoteConfig& config, GameMode mode, int n,
                                        const std::function<float()>& random) {
    // A pointer avoids copying the list. It refers into the config, which therefore has to live
    // through the call; the map returned belongs to the static table and does not depend on it.
    const std::vector<std::string>* order = &config.DefaultMapOrder;
    if (auto found = config.MapOrderGameModeOverrides.find(ToString(mode));
        found != config.MapOrderGameModeOverrides.end())
        order = &found->second;
    // The match number n counts from 1. With the default config in a mode listed under "Leagues",
    // n = 5 gives Sunset, while n = 0 or n = 6 lies outside the list and falls through to the
    // random draw.
    if (n - 1 >= 0 && n - 1 < static_cast<int>(order->size()))
        if (const MapSpec* map = FindMapById((*order)[static_cast<std::size_t>(n - 1)]))
            return *map;
    const auto maps = Maps();
    const int count = static_cast<int>(maps.size());
    // With five maps a draw of 0.5 gives index 2, Desert. A draw of exactly 1 would give 5, one
    // past the end, so it is clamped to 4.
    const int index = std::clamp(static_cast<int>(random() * static_cast<float>(count)), 0, count - 1);
    return maps[static_cast<std::size_t>(index)];
}

const MapSpec& CarRaceConfig::GetRandomMap(GameMode mode) {
    // Leagues count their own match starts, apart from the game's other starts. A counter still at
    // 0 gets a random map, so the order begins with its first entry only once the counter has
    // reached 1.
    const int n = mode == GameMode::Leagues ? Leagues::LeaguesPersistence::Get(GAME_ID).GlobalMatchStarts.Value()
                                            : GamesPersistence::Get(GAME_ID).GameStarts.Value();
    return ChooseMap(CarRaceRemoteConfig::Read(), mode, n, [] { return Engine::Random::Shared().Value(); });
}

const MapSpec& CarRaceConfig::MapForMatch(std::string_view savedId, GameMode mode) {
    // A saved id that no longer names a map is treated like the random choice.
    if (savedId != RANDOM_MAP_ID)
        if (const MapSpec* map = FindMapById(savedId))
            return *map;
    return GetRandomMap(mode);
}

const CarSpec& CarRaceConfig::BotCar(const CarRaceBotDifficulty& difficulty,
                                     const std::function<int(int)>& randomBelow) {
    std::vector<const CarSpec*> cars;
    for (const CarSpec& car : Cars())
        cars.push_back(&car);
    // Fisher-Yates from the front.
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        // randomBelow(k) has to return 0 to k - 1, or the swap would reach outside the list. With
        // ten cars it is asked for k = 10 first and k = 1 last.
        const int j = i + randomBelow(static_cast<int>(cars.size()) - i);
        std::swap(cars[static_cast<std::size_t>(i)], cars[static_cast<std::size_t>(j)]);
    }
    // Taking the first match after the shuffle gives each car in the rating range the same chance,
    // provided randomBelow is even. Both limits are included: with 3 and 3 only Sport, Formula and
    // Hyper can come up.
    for (const CarSpec* car : cars)
        if (car->CarRating >= difficulty.MinCarRating && car->CarRating <= difficulty.MaxCarRating)
            return *car;
    // Reached when no car's rating lies within the limits, for example when the minimum is above
    // the maximum.
    return Cars().front();
}

} // namespace Zintworks::Duomino::CarRace

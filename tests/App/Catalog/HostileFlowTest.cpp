// Hostile remote values against the whole catalog. Every key of the table of remote defaults, in turn, gets each class
// of hostile value (the wrong type, not finite, huge, negative, empty, deeply nested), as the whole value and, for a
// document, in every field at once: the read answers the default or a value within the declared range, and the only
// trace is the logged refusal. Then every game plays a match to its end under random fingers with every key hostile
// at once, one class at a time. A game is covered the day it joins the catalog; each game and class is a test case of
// its own, so CTest runs them side by side.
#include "App/Core/App.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/GameIds.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Games/Chess/ChessGameController.hpp"
#include "App/Games/Ludo/LudoGameController.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToeGameController.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Platform/Headless/Driver.hpp"
#include "Services/ProductionRemoteConfigSource.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/HomeListNavigation.hpp"
#include "Systems/Registries.hpp"
#include "Systems/RemoteModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;
using Zintworks::ZintTools::FindRemoteRange;
using Zintworks::ZintTools::RemoteRanges;

enum class Hostile { WrongType, NotFinite, Huge, Negative, Empty, DeeplyNested };
constexpr Hostile Classes[] = {Hostile::WrongType, Hostile::NotFinite, Hostile::Huge,
                               Hostile::Negative,  Hostile::Empty,     Hostile::DeeplyNested};

const char* NameOf(Hostile kind) {
    switch (kind) {
    case Hostile::WrongType: return "wrong type";
    case Hostile::NotFinite: return "not finite";
    case Hostile::Huge: return "huge";
    case Hostile::Negative: return "negative";
    case Hostile::Empty: return "empty";
    case Hostile::DeeplyNested: return "deeply nested";
    }
    return "?";
}

// Deep, yet within what the reader of the remote file takes, so that the value reaches the model.
Json Nested() {
    Json value = 1;
    for (int level = 0; level < 40; ++level)
        value = Json::array({value});
    return value;
}

// The hostile value of a class in place of `like`. JSON carries no NaN or infinity: they come as text, which the typed
// reads of numbers accept.
Json HostileValue(Hostile kind, const Json& like) {
    switch (kind) {
    case Hostile::WrongType: return like.is_string() ? Json(7) : Json("many");
    case Hostile::NotFinite: return std::string(like.is_number() && like.get<double>() < 0 ? "-inf" : "nan");
    case Hostile::Huge: return like.is_string() ? Json(std::string(20000, 'W')) : Json(1e308);
    case Hostile::Negative: return like.is_string() ? Json("-1") : Json(-2147483648LL);
    case Hostile::Empty: return like.is_string() || like.is_number() || like.is_boolean() ? Json("") : Json::array();
    case Hostile::DeeplyNested: return Nested();
    }
    return like;
}

// A document with every field hostile of one class.
Json HostileFields(Hostile kind, const Json& document) {
    if (document.is_object() || document.is_array()) {
        Json out = document;
        for (auto& field : out)
            field = HostileFields(kind, field);
        return out;
    }
    return HostileValue(kind, document);
}

Json DefaultOf(const RemoteDefault& entry) {
    return std::visit(
        [](const auto& value) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, RemoteDefault::DocumentMaker>)
                return value();
            else
                return Json(value);
        },
        entry.Default);
}

// Every key hostile of one class: plain values whole, documents in every field.
Json HostileRemote(const std::vector<RemoteDefault>& defaults, Hostile kind) {
    Json remote = Json::object();
    for (const RemoteDefault& entry : defaults)
        remote[entry.Key] =
            entry.IsDocument() ? HostileFields(kind, DefaultOf(entry)) : HostileValue(kind, DefaultOf(entry));
    return remote;
}

// The path of a member as the ranges write it: "*" for any element of a list.
std::string PathOf(const std::string& path, const Json& parent, const std::string& member) {
    const std::string segment = parent.is_array() ? "*" : member;
    return path.empty() ? segment : path + "." + segment;
}

// Every number of a read model: finite, and within its declared range where one names it.
void ExpectNumbersInRange(const Json& value, const RemoteRanges& ranges, const std::string& path,
                          const std::string& key) {
    if (value.is_object() || value.is_array()) {
        for (const auto& [member, field] : value.items())
            ExpectNumbersInRange(field, ranges, PathOf(path, value, member), key);
        return;
    }
    if (!value.is_number())
        return;
    const double number = value.get<double>();
    EXPECT_TRUE(std::isfinite(number)) << key << " " << path;
    if (const auto* range = FindRemoteRange(ranges, path)) {
        EXPECT_GE(number, range->Min) << key << " " << path;
        EXPECT_LE(number, range->Max) << key << " " << path;
    }
}

// Every number of a default document is named by a declared range, and the default lies within it.
void ExpectEveryNumberDeclared(const Json& value, const RemoteRanges& ranges, const std::string& path,
                               const std::string& key) {
    if (value.is_object() || value.is_array()) {
        for (const auto& [member, field] : value.items())
            ExpectEveryNumberDeclared(field, ranges, PathOf(path, value, member), key);
        return;
    }
    if (!value.is_number())
        return;
    const auto* range = FindRemoteRange(ranges, path);
    ASSERT_NE(range, nullptr) << key << ": the number at " << path << " declares no range";
    EXPECT_GE(value.get<double>(), range->Min) << key << " " << path << ": the default lies outside its range";
    EXPECT_LE(value.get<double>(), range->Max) << key << " " << path << ": the default lies outside its range";
}

// The remote-configuration service as the test sets it: the values delivered right now.
class SetRemoteValues final : public Engine::Device::RemoteConfigService {
public:
    void SetDefaults(const Engine::Json&) override {}
    void Fetch(std::function<void(bool)> done) override { done(true); }
    void Activate(std::function<void(bool)> done) override { done(true); }
    std::optional<Engine::Json> Value(const std::string& key) override {
        std::lock_guard lock(mutex);
        const auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional<Engine::Json>(it->second);
    }
    void Deliver(const std::string& key, const Json& value) {
        std::lock_guard lock(mutex);
        values = {{key, Engine::Json(value)}};
    }

private:
    std::mutex mutex;
    std::map<std::string, Engine::Json> values;
};

std::unique_ptr<Platform::Driver> Launch(Platform::DriverOptions options) {
    auto driver = std::make_unique<Platform::Driver>(std::move(options));
    EXPECT_TRUE(driver->UntilScene(App::HomeSceneName, 30)) << "the start reaches the home";
    driver->Wait(1);
    return driver;
}

void ExpectNoErrors(Platform::Driver& driver) {
    for (const auto& line : driver.TakeLog())
        EXPECT_NE(line.Level, "error") << line.Text;
}

// The reads, cheaply: one app, every key in turn, each class as the whole value and (documents) in every field.
TEST(HostileRemote, EveryKeyAnswersItsDefaultOrAValueInItsDeclaredRange) {
    auto driver = Launch({.Seed = 5});
    const std::vector<RemoteDefault> defaults = RemoteConfigManager::AllDefaults();
    ASSERT_GT(defaults.size(), 30u);

    // The declared model covers every number.
    for (const RemoteDefault& entry : defaults) {
        SCOPED_TRACE(entry.Key);
        if (entry.IsDocument()) {
            ExpectEveryNumberDeclared(DefaultOf(entry), entry.DocumentRanges, "", entry.Key);
            EXPECT_TRUE(entry.ReadThroughModel) << "a document is read through its model";
        } else if (!std::holds_alternative<bool>(entry.Default) &&
                   !std::holds_alternative<std::string>(entry.Default)) {
            ASSERT_TRUE(entry.Range.has_value()) << "a number declares its range";
            const double value = DefaultOf(entry).get<double>();
            EXPECT_GE(value, entry.Range->Min);
            EXPECT_LE(value, entry.Range->Max);
        }
    }

    // A production source over a service the test sets, above the app's own.
    const Engine::Device::ServiceSet kept = Engine::Device::Services::Get();
    auto service = std::make_shared<SetRemoteValues>();
    Engine::Device::ServiceSet set = kept;
    set.RemoteConfig = service;
    Engine::Device::Services::Install(set);
    auto source = std::make_shared<ProductionRemoteConfigSource>();
    Zintworks::ZintTools::RemoteConfig::RegisterSource(source);
    RemoteConfigManager::InitDefaults();
    driver->TakeLog();

    int refused = 0;
    for (const RemoteDefault& entry : defaults) {
        const Json fallback = DefaultOf(entry);
        // The default itself, delivered, reads without a refusal: the model takes what it writes.
        service->Deliver(entry.Key, fallback);
        if (entry.ReadThroughModel)
            entry.ReadThroughModel();
        for (const auto& line : driver->TakeLog())
            EXPECT_EQ(line.Text.find("refused"), std::string::npos) << entry.Key << ": " << line.Text;
        for (const Hostile kind : Classes) {
            SCOPED_TRACE(entry.Key + " " + NameOf(kind));
            std::vector<Json> values = {HostileValue(kind, fallback)};
            if (entry.IsDocument())
                values.push_back(HostileFields(kind, fallback));
            for (const Json& value : values) {
                service->Deliver(entry.Key, value);
                if (entry.IsDocument()) {
                    ASSERT_TRUE(entry.ReadThroughModel);
                    ExpectNumbersInRange(entry.ReadThroughModel(), entry.DocumentRanges, "", entry.Key);
                } else if (std::holds_alternative<bool>(entry.Default)) {
                    RemoteConfigManager::GetBool(entry.Key);
                } else if (std::holds_alternative<std::string>(entry.Default)) {
                    RemoteConfigManager::GetString(entry.Key);
                } else {
                    const double read = std::holds_alternative<int>(entry.Default)
                                            ? RemoteConfigManager::GetInt(entry.Key)
                                            : RemoteConfigManager::GetFloat(entry.Key);
                    EXPECT_TRUE(std::isfinite(read));
                    EXPECT_GE(read, entry.Range->Min);
                    EXPECT_LE(read, entry.Range->Max);
                }
            }
        }
        for (const auto& line : driver->TakeLog()) {
            EXPECT_NE(line.Level, "error") << line.Text;
            refused += line.Level == "warning" && line.Text.find("refused") != std::string::npos &&
                       line.Text.find(entry.Key) != std::string::npos;
        }
    }
    EXPECT_GE(refused, static_cast<int>(defaults.size())) << "each key logs its refusals";

    Zintworks::ZintTools::RemoteConfig::UnregisterSource(source);
    Engine::Device::Services::Install(kept);
}

// A game of the catalog with one class of hostile values: a case each, so that the games' cases run side by side
// and none runs long. The catalog is known only once an app has started, so a probe starts one to list the cases;
// a game joins them the day it joins the catalog.
struct HostileRun {
    std::string Game;
    Hostile Kind;
};

std::vector<HostileRun> HostileRuns() {
    Engine::Assets::SetRoot(TestSupport::BuiltAssets());
    std::vector<HostileRun> runs;
    Platform::Driver probe(Platform::DriverOptions{.Seed = 1});
    if (!probe.UntilScene(App::HomeSceneName, 30))
        return runs;
    for (std::string_view id : GameIds::All)
        if (AppConfig::Instance().FindGameData(std::string(id)))
            for (const Hostile kind : Classes)
                runs.push_back({std::string(id), kind});
    return runs;
}

// Waits for the match to start; a game with a step of its own before the match starts when Start is pressed.
bool UntilStarted(Platform::Driver& driver) {
    for (int frames = 0; frames < 600; ++frames) {
        for (const auto& event : driver.TakeEvents())
            if (event.Name == "GAME_STARTED")
                return true;
        if (driver.FindNode("StartButton")) {
            driver.Wait(0.8);
            driver.TapNode("StartButton");
        }
        driver.RunFrames(1);
    }
    return false;
}

// An ad closed just as a match opens goes with its fade, also when the match freezes every tween behind its
// explainer (die last's map, with its Start), and the match takes touches.
TEST(HostileMoments, AnAdClosedAsAMatchOpensGoesWithItsFade) {
    auto driver = Launch({.Seed = 6});
    auto ad = Zintworks::ZintTools::Ads::GetRewardedAd("daily-spin-rewarded");
    ASSERT_NE(ad, nullptr);
    ad->Load();
    driver->Wait(1);
    bool closed = false;
    ad->Show([] {}, [] {}, [&] { closed = true; });
    driver->Wait(1);
    ASSERT_NE(HouseAds::FullscreenNode(), nullptr);
    driver->TapNode("Close");
    driver->Request(Json{{"do", "start"}, {"game", "DIE_LAST"}, {"mode", "Standard2Player"}});
    ASSERT_TRUE(driver->UntilNode("StartButton", 10));
    driver->Wait(1);
    EXPECT_EQ(HouseAds::FullscreenNode(), nullptr) << "the ad is gone";
    EXPECT_TRUE(closed);
    EXPECT_FALSE(driver->FindNode("RewardedAd").has_value());
    driver->TakeEvents();
    EXPECT_TRUE(UntilStarted(*driver)) << "Start takes the touch";
    ExpectNoErrors(*driver);
}

template <class T>
T* InScene() {
    return Engine::SceneManager::Current().Root().GetInChildren<T>();
}

// Whether the match has ended: its result sent, or shown.
bool Ended(Platform::Driver& driver, bool& completed) {
    for (const auto& event : driver.TakeEvents())
        completed = completed || event.Name == "GAME_COMPLETED";
    return completed;
}

// Chess between two scripted friends who trade their armies away: each takes a piece where it can, else puts one
// where the other side's pieces reach, else moves as the position picks; each move a drag from square to square. The
// board thins out to a mate, a stalemate or the two kings alone, each a result.
void TradeToTheEnd(Platform::Driver& driver, bool& completed) {
    // A move the board refused (a finger's dialog over it) is followed by another.
    int refused = 0;
    const auto pick = [&refused](const std::string& fen, std::size_t count) {
        std::uint64_t hash = 1469598103934665603ull + static_cast<std::uint64_t>(refused);
        for (const char c : fen)
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<std::size_t>(hash % count);
    };
    using Move = std::pair<std::string, std::string>;
    for (int ply = 0; ply < 600 && !Ended(driver, completed); ++ply) {
        Chess::ChessGameController* controller = Chess::ChessGameController::Instance;
        if (!controller || controller->IsOver()) {
            driver.Wait(0.5);
            continue;
        }
        ChessEngine::Instance& game = controller->Game();
        const ChessEngine::ChessColor side = game.turn;
        std::set<std::string> reached; // where the other side's pieces (its pawns aside) may go
        for (const auto& piece : game.Table().Pieces())
            if (piece->Color != side && piece->Kind() != ChessEngine::ChessPieceType::Pawn)
                for (const auto* tile : piece->GetValidMoves())
                    reached.insert(tile->GetTileIndex().GetTileID());
        std::vector<Move> captures, offers, moves;
        for (const auto& piece : game.Table().Pieces()) {
            if (piece->Color != side)
                continue;
            const std::string from = piece->GetTileIndex().GetTileID();
            for (const auto& attack : piece->GetValidAttacks())
                captures.push_back({from, attack.moveToTile->GetTileIndex().GetTileID()});
            for (const auto* tile : piece->GetValidMoves()) {
                const std::string to = tile->GetTileIndex().GetTileID();
                const bool offered = reached.count(to) && piece->Kind() != ChessEngine::ChessPieceType::King;
                (offered ? offers : moves).push_back({from, to});
            }
        }
        const std::vector<Move>& options = !captures.empty() ? captures : !offers.empty() ? offers : moves;
        if (options.empty()) {
            driver.Wait(0.5);
            continue;
        }
        const auto& [from, to] = options[pick(game.GenerateFENString(), options.size())];
        const auto a = driver.FindNode(from), b = driver.FindNode(to);
        if (!a || !b) {
            driver.Wait(0.5);
            continue;
        }
        TestSupport::DragFinger(driver, a->Rect.Center(), b->Rect.Center(), 6, 2);
        // Until the move has been made (or refused, if a dialog of the fingers' stood over the board).
        for (int frame = 0; frame < 60 && game.turn == side && !controller->IsOver(); ++frame)
            driver.RunFrames(1);
        driver.Wait(0.3);
        refused = game.turn == side && !controller->IsOver() ? refused + 1 : 0;
    }
}

// Ludo between two scripted friends: whoever is on turn rolls by a tap on their die, the first seat a rehearsed number
// that brings its farthest disc home soonest and the other 1s, and moves its farthest disc that may move by a tap.
void RaceHome(Platform::Driver& driver, bool& completed) {
    const auto screenOf = [](const Engine::Node& node) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? camera->WorldToScreen(node.WorldPosition()) : Engine::Vec2{0};
    };
    for (int step = 0; step < 8000 && !Ended(driver, completed); ++step) {
        Ludo::LudoGameController* controller = InScene<Ludo::LudoGameController>();
        const Ludo::LudoMatch* match = controller ? controller->Match() : nullptr;
        if (!match || match->Players().empty()) {
            driver.Wait(0.1);
            continue;
        }
        const PlayerColor player = controller->CurrentPlayer();
        const bool winner = player == match->Players().front();
        Ludo::LudoDieButton* button = controller->GetDieButtonByColor(player);
        if (controller->Phase() == Ludo::LudoTurnPhase::Start && button && button->Die) {
            int farthest = 0;
            for (int d : match->DiscsOf(player))
                if (match->Progress(d) < 57)
                    farthest = std::max(farthest, match->Progress(d));
            button->Die->NumbersToRoll = {winner ? (farthest == 0 ? 6 : std::min(6, 57 - farthest)) : 1};
            if (!button->AutoRollActivated())
                driver.Tap(screenOf(button->GetNode()));
            driver.Wait(0.1);
        } else if (controller->Phase() == Ludo::LudoTurnPhase::WaitingForMove && !match->Marked().empty()) {
            int best = match->Marked().front();
            for (int d : match->Marked())
                if (match->Progress(d) > match->Progress(best))
                    best = d;
            driver.Tap(screenOf(controller->Board->DiscAt(best)->GetNode()));
            driver.Wait(0.1);
        } else {
            driver.Wait(0.1);
        }
    }
}

// Ultimate tic-tac-toe between two scripted friends who each take the first cell where a move may go, by a tap.
void FillTheBoard(Platform::Driver& driver, bool& completed) {
    for (int step = 0; step < 1200 && !Ended(driver, completed); ++step) {
        auto* controller = InScene<UltimateTicTacToe::UltimateTicTacToeGameController>();
        const auto move = controller && controller->Board ? controller->State().FirstLegalMove() : std::nullopt;
        if (!move || !controller->Board->BoardInputEnabled()) {
            driver.Wait(0.2);
            continue;
        }
        Engine::Node& cell = controller->Board->Button(move->BoardRow, move->BoardCol, move->Row, move->Col).GetNode();
        if (auto* canvas = cell.GetInParents<Engine::Ui::Canvas>())
            driver.Tap(canvas->WorldToScreen(cell.WorldPosition()));
        driver.Wait(0.2);
    }
}

// Golf between two scripted friends by drags on the aim circle: the first to play follows the course's route to the
// cup, harder the farther the next mark lies; the other taps a short shot aside, until the match ends.
void PlayTheCourse(Platform::Driver& driver, bool& completed) {
    std::string golfer;
    for (int step = 0; step < 6000 && !Ended(driver, completed); ++step) {
        Json aim = driver.Request(Json{{"do", "golf-aim"}});
        if (aim.value("ready", false) && golfer.empty())
            golfer = aim.value("player", "");
        if (aim.value("ready", false) && aim.value("player", "") != golfer)
            aim = driver.Request(Json{{"do", "golf-aim"}, {"route", false}});
        if (!aim.value("ready", false)) {
            driver.Wait(0.2);
            continue;
        }
        const Engine::Vec2 from{aim["from"][0].get<float>(), aim["from"][1].get<float>()};
        const Engine::Vec2 to{aim["to"][0].get<float>(), aim["to"][1].get<float>()};
        driver.Touch(0, Engine::FingerEvent::Down, from);
        driver.RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            driver.Touch(0, Engine::FingerEvent::Move, glm::mix(from, to, static_cast<float>(i) / 10));
            driver.RunFrames(1);
        }
        driver.RunFrames(12);
        driver.Touch(0, Engine::FingerEvent::Up);
        driver.Wait(0.5);
    }
}

// Games whose match a random player almost never finishes (a game of chess takes a hundred good moves; in ludo every
// disc walks 57 squares, a few minutes of moves for a player who rolls and picks at once, and the random fingers
// seldom land on the die and the disc they need; in ultimate tic-tac-toe a move must land on the one small board the
// last move named, a ninth of the board or less; golf has no bot, and a ball struck at random seldom finds the cup
// round the course's bends): they play between friends a while under the fingers, then two scripted friends play
// the match on from wherever the fingers left it to its result, by real touches. Every other game plays against its
// bot under the fingers alone and must reach its end.
using ScriptedFriends = void (*)(Platform::Driver& driver, bool& completed);
const std::map<std::string_view, ScriptedFriends> NoEndUnderRandomFingers = {
    {"CHESS", TradeToTheEnd}, {"GOLF", PlayTheCourse}, {"LUDO", RaceHome}, {"ULTIMATE_TIC_TAC_TOE", FillTheBoard}};

class HostileMatch : public ::testing::TestWithParam<HostileRun> {};

TEST_P(HostileMatch, PlaysToItsEndUnderRandomFingersWithEveryKeyHostile) {
    const std::string& game = GetParam().Game;
    const Hostile kind = GetParam().Kind;
    std::vector<RemoteDefault> defaults;
    {
        auto probe = Launch({.Seed = 1});
        defaults = RemoteConfigManager::AllDefaults();
    }
    const auto scripted = NoEndUnderRandomFingers.find(game);
    const bool ends = scripted == NoEndUnderRandomFingers.end();
    {
        SCOPED_TRACE(std::string(NameOf(kind)) + " values everywhere");
        Platform::DriverOptions options{.Seed = 90 + static_cast<std::uint64_t>(kind)};
        options.Remote = HostileRemote(defaults, kind);
        auto driver = Launch(options);
        // A game that has no end under random fingers plays between friends: its bot's searches cost real time.
        driver->Request(Json{{"do", "start"},
                             {"game", game},
                             {"mode", ends ? "StandardBot" : "Standard2Player"},
                             {"difficulty", "Easy"}});
        ASSERT_TRUE(UntilStarted(*driver)) << "the match starts";
        Platform::MonkeyOptions monkey;
        monkey.Seconds = ends ? 600 : 5;
        monkey.Fingers = 4;
        monkey.Spare = {"PauseButton"};
        monkey.Until = driver->MakeCondition("event", "GAME_COMPLETED");
        const double started = driver->Time();
        const bool ended = driver->Monkey(monkey);
        RecordProperty(std::string("virtual_seconds_") + NameOf(kind), static_cast<int>(driver->Time() - started));
        if (ends) {
            EXPECT_TRUE(ended) << "the match ends";
        } else if (!ended) {
            // Still running: the friends play it on to its result.
            driver->Wait(1);
            bool completed = false;
            scripted->second(*driver, completed);
            EXPECT_TRUE(completed) << "the match ends in a result";
        }
        ExpectNoErrors(*driver);
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, HostileMatch, ::testing::ValuesIn(HostileRuns()),
                         [](const ::testing::TestParamInfo<HostileRun>& info) {
                             std::string name = info.param.Game + "_";
                             for (const char c : std::string_view(NameOf(info.param.Kind)))
                                 if (c != ' ')
                                     name += c;
                             return name;
                         });

} // namespace

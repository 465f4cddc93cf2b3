// The soak: random fingers over the whole app and its matches. It must never crash, never leave a screen without a
// way out, keep the coins adding up, and keep the home's nodes, tweens and memory flat from match to match. It runs
// briefly in CI; a developer makes it long with DUOMINO_SOAK_MATCHES (matches per run, default 8; the service and
// remote runs take a quarter of it each).
#include "App/Core/App.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Platform/Headless/Driver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Zintworks::Duomino;
using Platform::Json;

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

std::unique_ptr<Platform::Driver> Launch(Platform::DriverOptions options) {
    auto driver = std::make_unique<Platform::Driver>(std::move(options));
    EXPECT_TRUE(driver->UntilScene(App::HomeSceneName, 30)) << "the start reaches the home";
    driver->Wait(1);
    return driver;
}

std::vector<std::pair<std::string, std::string>> Matches(Platform::Driver& driver) {
    std::vector<std::pair<std::string, std::string>> all;
    const Json answer = driver.Request(R"({"do":"games"})");
    for (const Json& game : answer["games"])
        for (const Json& mode : game["modes"])
            all.push_back({game["id"].get<std::string>(), mode.get<std::string>()});
    return all;
}

void Fingers(Platform::Driver& driver, double seconds, int fingers) {
    Platform::MonkeyOptions monkey;
    monkey.Seconds = seconds;
    monkey.Fingers = fingers;
    driver.Monkey(monkey);
}

bool IsDialog(const std::string& name) {
    return name.ends_with("Dialog") || name.ends_with("Popup");
}

// Back to a bare home by the screens' own ways out: a match's pause and quit, then whatever closes, goes back or
// goes on. False, with what was on screen, when a screen offers none.
::testing::AssertionResult GoHome(Platform::Driver& driver) {
    // A button named for a way out: "CloseButton", "BackButton", "QuitButton", "ContinueButton", ..., and the ads' "Close"
    const auto isExit = [](const std::string& name) {
        static const char* const ways[] = {"Close", "Back", "Quit",    "Menu", "Continue", "Home",
                                           "Ok",    "OK",   "Later",   "Skip", "Cancel",   "NoThanks",
                                           "Claim", "Done", "Collect", "Next", "Play",     "Start"};
        if (name == "Close") // the house ad's own corner cross
            return true;
        if (!name.ends_with("Button"))
            return false;
        for (const char* way : ways)
            if (name.starts_with(way))
                return true;
        return false;
    };
    std::string last;
    for (int step = 0; step < 40; ++step) {
        const auto nodes = driver.Nodes();
        bool dialog = false, pause = false;
        for (const auto& node : nodes) {
            dialog = dialog || IsDialog(node.Name);
            pause = pause || node.Name == "PauseButton";
        }
        if (driver.SceneName() == App::HomeSceneName && !dialog)
            return ::testing::AssertionSuccess();
        const Platform::ScreenNode* exit = nullptr;
        for (const auto& node : nodes)
            if (node.Tappable && isExit(node.Name))
                exit = &node; // the topmost
        if (exit) {
            driver.Tap(exit->Rect.Center());
        } else if (pause && !dialog) {
            driver.TapNode("PauseButton");
        } else {
            last.clear();
            for (const auto& node : nodes)
                if (node.Tappable)
                    last += node.Path + " ";
            driver.Wait(1); // an animation may still be bringing its buttons
        }
        driver.Wait(1);
    }
    return ::testing::AssertionFailure() << "no way home from " << driver.SceneName() << "; tappable: " << last;
}

int Stored(Platform::Driver& driver, const char* key) {
    const Json value = driver.Request(Json{{"do", "get"}, {"key", key}})["value"];
    return value.is_number() ? value.get<int>() : 0;
}

// "COINS" is what came in less what went out, never below zero, and the events of each change say the same.
void ExpectCoinsAddUp(Platform::Driver& driver, long long& fromEvents) {
    // Without an answer from the services check there is no analytics to report to; the events are then silent.
    bool reported = false;
    for (const auto& event : driver.TakeEvents()) {
        reported = true;
        if (event.Name != "COINS_ADD" && event.Name != "COINS_SPEND")
            continue;
        const long long amount = event.Params.value("COINS", 0LL);
        fromEvents += event.Name == "COINS_ADD" ? amount : -amount;
    }
    const int coins = Stored(driver, "COINS");
    EXPECT_GE(coins, 0);
    EXPECT_EQ(coins, Stored(driver, "TOTAL_COINS_SOURCE") - Stored(driver, "TOTAL_COINS_SINK"));
    if (reported) {
        EXPECT_EQ(coins, fromEvents);
    } else {
        fromEvents = coins;
    }
}

// A run of matches over the whole catalog, each with random fingers and a way home, then random fingers over the
// home and its screens.
void Soak(Platform::Driver& driver, int matches, std::uint64_t seed) {
    const auto all = Matches(driver);
    ASSERT_FALSE(all.empty());
    long long coins = 0;
    matches = std::max(matches, 1);
    for (int match = 0; match < matches; ++match) {
        const auto& [game, mode] = all[(seed * 7 + static_cast<std::uint64_t>(match)) % all.size()];
        SCOPED_TRACE("match " + std::to_string(match) + ": " + game + " in " + mode);
        driver.Request(Json{{"do", "start"}, {"game", game}, {"mode", mode}});
        Fingers(driver, 12, 4);
        ASSERT_TRUE(GoHome(driver));
        Fingers(driver, 6, 2); // the home, the store, the wheel, the game homes: wherever the fingers go
        ASSERT_TRUE(GoHome(driver));
        ExpectCoinsAddUp(driver, coins);
    }
}

TEST(Soak, NodesTweensAndMemoryStayFlatOverMatches) {
    const int matches = std::max(4, Setting("DUOMINO_SOAK_MATCHES", 8));
    auto driver = Launch({.Seed = 41});
    const auto all = Matches(*driver);
    ASSERT_FALSE(all.empty());
    // The matches go round a cycle of the catalog: all of it in a long run, a few entries in a short one. What the
    // home holds varies with what it shows (a prompt, the list's place), so a leak is a second half whose least is
    // above the first half's most.
    const std::size_t cycle = static_cast<std::size_t>(matches) >= 2 * all.size()
                                  ? all.size()
                                  : std::min(all.size(), static_cast<std::size_t>(std::max(1, matches / 4)));
    double early[3] = {0, 0, 0}, late[3] = {1e18, 1e18, 1e18};
    long long coins = 0;
    for (int match = 0; match < matches; ++match) {
        const auto& [game, mode] = all[static_cast<std::size_t>(match) % cycle];
        SCOPED_TRACE("match " + std::to_string(match) + ": " + game + " in " + mode);
        driver->Request(Json{{"do", "start"}, {"game", game}, {"mode", mode}});
        Fingers(*driver, 12, 4);
        ASSERT_TRUE(GoHome(*driver));
        driver->Wait(3);
        ExpectCoinsAddUp(*driver, coins);
        driver->TakeStats();
        driver->Wait(0.5);
        const Json stats = driver->TakeStats();
        const double now[3] = {stats["nodes"].get<double>(), stats["tweens"].get<double>(),
                               stats["rss_bytes"].get<double>()};
        for (int i = 0; i < 3; ++i) {
            if (match < matches / 2)
                early[i] = std::max(early[i], now[i]);
            else
                late[i] = std::min(late[i], now[i]);
        }
    }
    EXPECT_LE(late[0], early[0] * 1.05 + 10) << "nodes grow from match to match";
    EXPECT_LE(late[1], early[1] * 1.1 + 10) << "tweens pile up from match to match";
    EXPECT_LE(late[2] - early[2], 64e6) << "memory grows";
}

class SoakWithAFailingService : public ::testing::TestWithParam<const char*> {};

TEST_P(SoakWithAFailingService, NeitherCrashesNorStrandsNorMintsCoins) {
    const Json failure = Json::parse(GetParam());
    Platform::DriverOptions options{.Seed = 50};
    for (const auto& [service, behaviour] : failure.items())
        options.Services[service] = behaviour;
    auto driver = Launch(options);
    Soak(*driver, Setting("DUOMINO_SOAK_MATCHES", 8) / 4, std::hash<std::string>{}(GetParam()) % 97);
}

INSTANTIATE_TEST_SUITE_P(Services, SoakWithAFailingService,
                         ::testing::Values(R"({"ads": "no-fill"})", R"({"ads": "silent"})", R"({"ads": "show-fails"})",
                                           R"({"remote": "fails"})", R"({"remote": "silent"})",
                                           R"({"consent": "fails"})", R"({"consent": "silent"})",
                                           R"({"consent": "required"})", R"({"check": "fails"})",
                                           R"({"check": "silent"})", R"({"notifications": "denied"})"));

// A remote value of the wrong kind, or an extreme of the right one. Documents get the extremes inside them too.
Json Extreme(const Json& value, int variant) {
    if (value.is_object() || value.is_array()) {
        Json out = value;
        for (auto& item : out)
            item = Extreme(item, variant);
        if (out.is_array() && variant % 5 == 3)
            out = Json::array();
        return out;
    }
    if (value.is_boolean())
        return variant % 2 == 0 ? Json(!value.get<bool>()) : value;
    if (value.is_number()) {
        switch (variant % 5) {
        case 0: return 0;
        case 1: return -1000000;
        case 2: return 1000000000;
        default: return value;
        }
    }
    if (value.is_string())
        return variant % 5 == 4 ? Json("") : value;
    return value;
}

Json Hostile(const RemoteDefault& entry, int variant) {
    if (entry.IsDocument()) {
        const Json document = std::get<RemoteDefault::DocumentMaker>(entry.Default)();
        switch (variant % 7) {
        case 0: return Json::object();
        case 1: return Json::array();
        case 2: return "{ not a document";
        case 3: return 7;
        default: return Extreme(document, variant);
        }
    }
    switch (variant % 6) {
    case 0: return "many";
    case 1: return Json::array();
    case 2: return 0;
    case 3: return -1000000;
    case 4: return 1000000000;
    default: return nullptr;
    }
}

class SoakWithHostileRemoteValues : public ::testing::TestWithParam<int> {};

// Every key at once gets a hostile value; each round mixes them differently.
TEST_P(SoakWithHostileRemoteValues, NeitherCrashesNorStrandsNorMintsCoins) {
    const int round = GetParam();
    std::vector<RemoteDefault> defaults;
    {
        auto probe = Launch({.Seed = 1});
        defaults = RemoteConfigManager::AllDefaults();
    }
    ASSERT_GT(defaults.size(), 20u);
    Platform::DriverOptions options{.Seed = 70 + static_cast<std::uint64_t>(round)};
    options.Remote = Json::object();
    for (std::size_t k = 0; k < defaults.size(); ++k)
        options.Remote[defaults[k].Key] = Hostile(defaults[k], round * 3 + static_cast<int>(k));
    auto driver = Launch(options);
    Soak(*driver, Setting("DUOMINO_SOAK_MATCHES", 8) / 4, static_cast<std::uint64_t>(round));
}

INSTANTIATE_TEST_SUITE_P(Rounds, SoakWithHostileRemoteValues, ::testing::Range(0, 6));

} // namespace

// A launch: counted after the first-launch set-up, which prepares a new player once.
#include "App/Core/Startup.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/Persistence.hpp"
#include "Support/AppFixture.hpp"

using namespace Zintworks::Duomino;

namespace {
// What the probes registered below saw. Registrations live for the program, and every later case's first launch
// runs them again: they touch nothing of a case that has ended.
std::vector<int> counterSeen;
bool laterRan = false, breakLaunch = false;

struct StartupTest : TestSupport::AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        counterSeen.clear();
        laterRan = breakLaunch = false;
    }
};
} // namespace

TEST_F(StartupTest, TheFirstLaunchPreparesTheDataBeforeTheLaunchIsCounted) {
    Features::Register({"Probe", {}, [] { counterSeen.push_back(Persistence::SessionCounter().Value()); }});
    GameData game; // an id of its own: the collection's games may be registered already by an earlier case
    game.Id = "LAUNCH_PROBE";
    game.FirstLaunch = [] { counterSeen.push_back(100 + Persistence::SessionCounter().Value()); };
    AppConfig::RegisterGame(game);
    Persistence::Coins().Set(750);

    Startup::CountLaunch();
    EXPECT_EQ(counterSeen, (std::vector<int>{0, 100})) << "features, then games, while the counter is 0";
    EXPECT_EQ(Persistence::SessionCounter().Value(), 1);
    EXPECT_EQ(Persistence::Coins().Value(), 0);
    for (const std::string& id : LockedGamesConfigModel::GetDefault().LockedGameIds)
        EXPECT_FALSE(GamesPersistence::Get(id).IsUnlocked.Value()) << id << ", built or not";
    EXPECT_TRUE(GamesPersistence::Get("CHESS").IsUnlocked.Value());
    const Engine::Json stored = StoredFile();
    EXPECT_EQ(stored["SESSION_COUNTER"], 1);
    EXPECT_EQ(stored["AIR_HOCKEY_IS_UNLOCKED"], false);

    Persistence::Coins().Set(300);
    Startup::CountLaunch();
    EXPECT_EQ(counterSeen.size(), 2u) << "later launches prepare nothing";
    EXPECT_EQ(Persistence::Coins().Value(), 300);
    EXPECT_EQ(Persistence::SessionCounter().Value(), 2);
}

TEST_F(StartupTest, AFailingStepIsLoggedAndTheOthersStillRun) {
    breakLaunch = true;
    Features::Register({"Broken", {}, [] {
                            if (breakLaunch)
                                throw std::runtime_error("no avatars today");
                        }});
    Features::Register({"Later", {}, [] { laterRan = true; }});
    OverrideDocument("LOCKED_GAMES_CONFIG", Engine::Json{{"LockedGameIds", Engine::Json::array()}});
    Startup::CountLaunch();
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(Contains(errors, "no avatars today"));
    EXPECT_EQ(Persistence::SessionCounter().Value(), 1);
    EXPECT_TRUE(GamesPersistence::Get("ULTIMATE_TIC_TAC_TOE").IsUnlocked.Value()) << "an empty remote list locks none";
}

// A damaged save is not a new player: a counter that does not read leaves the coins and the bought games alone.
TEST_F(StartupTest, ACounterThatDoesNotReadIsNoFirstLaunch) {
    for (const Engine::Json& counter : {Engine::Json("x"), Engine::Json(1e30), Engine::Json::array()}) {
        SCOPED_TRACE(counter.dump());
        Engine::SaveStore::Set("SESSION_COUNTER", counter);
        Engine::SaveStore::Set("COINS", 5000);
        Engine::SaveStore::Set("AIR_HOCKEY_IS_UNLOCKED", true);
        warnings.clear();
        Persistence::SessionCounter().ForceLoad();
        Persistence::Coins().ForceLoad();
        GamesPersistence::Get("AIR_HOCKEY").IsUnlocked.ForceLoad();
        Startup::CountLaunch();
        EXPECT_TRUE(Contains(warnings, "SESSION_COUNTER"));
        EXPECT_EQ(Persistence::Coins().Value(), 5000);
        EXPECT_TRUE(GamesPersistence::Get("AIR_HOCKEY").IsUnlocked.Value());
        EXPECT_EQ(StoredFile()["SESSION_COUNTER"], 1) << "counted from its default";
    }
}

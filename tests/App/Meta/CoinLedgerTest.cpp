// Every path that moves coins, taken in a long random order: after each step "COINS" equals "TOTAL_COINS_SOURCE"
// minus "TOTAL_COINS_SINK", in memory and on disk, and no path that is refused moves a coin.
#include "App/Core/App.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Meta/ArcadeTournament/ArcadeTournamentManager.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "App/Meta/DailySpin/DailySpinManager.hpp"
#include "App/Meta/FreeCoinsOffer/FreeCoinsStoreOfferManager.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/Meta/RewardDrops/RewardDropManager.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "MetaFixture.hpp"

#include <functional>

using namespace Zintworks::Duomino;

namespace {
// The test holds a table of named actions that earn, spend or try to move coins, and a seeded
// generator picks one per step. The ledger is checked after each action, so a failure carries the
// name of the action that caused it. State carries over from step to step, which mixes the actions
// in orders that the separate tests do not try.
struct CoinLedgerTest : TestSupport::MetaFixture {
    void RegisterGames() override {
        MetaFixture::RegisterGames();
        Engine::SceneManager::Register(ArcadeTournament::ArcadeTournamentManager::SCENE_NAME, [](Engine::Node&) {});
        Engine::SceneManager::Register(App::HomeSceneName, [](Engine::Node&) {});
        Leagues::LeaguesManager::SetUsernamesSource([] { return std::string("Ada\nBo\nCy\n"); });
    }
};
} // namespace

TEST_F(CoinLedgerTest, EveryCoinPathKeepsTheLedgerBalanced) {
    using Tournament = ArcadeTournament::ArcadeTournamentManager;
    // A generator of its own with a fixed seed makes the choice of paths the same in each run,
    // whatever the game code draws from the shared one.
    Engine::Random steps(2026);
    // The free coins path captures this by reference, so it has to be declared before the table
    // and outlive the loop.
    int step = 0;
    // The upper bound is exclusive, so the result can be used directly as an index: pick(3) gives
    // 0, 1 or 2.
    auto pick = [&](int count) { return steps.Range(0, count); };
    const std::vector<std::string> games = {"AIR_HOCKEY", "ARCHERY", "BIKE_RACE", "SPIN_WARS", "POP_IT"};
    const std::vector<std::pair<std::string, std::function<void()>>> paths = {
        {"standard reward",
         [&] {
             Item reward = RewardDropManager::GetReward(*pool, GameMode::Standard2Player);
             RewardDropManager::ApplyReward(reward, CoinIds::GAME_COMPLETED);
         }},
        {"leagues match",
         [&] {
             FlowController::StartGame(*ticTacToe, GameMode::Leagues);
             const PlayerColor winners[] = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::None};
             Leagues::LeaguesManager::ScoreMatch(*ticTacToe, winners[pick(3)]);
         }},
        {"daily spin",
         [&] {
             DailySpin::DailySpinManager::BeginOffer();
             DailySpin::DailySpinManager::StartSpin(pick(2) == 1, Engine::Time::WallNow());
         }},
        {"free coins",
         [&] {
             FreeCoinsOffer::FreeCoinsStoreOfferManager::GrantOffer(
                 Engine::DateTime::FromCivil(2026, 3, 10).AddDays(step));
         }},
        {"unlock a game",
         [&] {
             const std::string& id = games[static_cast<std::size_t>(pick(static_cast<int>(games.size())))];
             // The game is locked again first; otherwise a game unlocked in an earlier step would
             // be accepted without payment and the path would stop moving coins.
             GamesPersistence::Get(id).IsUnlocked.Set(false);
             GamesManager::UnlockGame(id);
         }},
        {"buy a board size",
         [&] {
             const char* sizes[] = {"BOARD_SIZE_5X5", "BOARD_SIZE_7X7"};
             const char* size = sizes[pick(2)];
             // Locking it again keeps Buy from answering AlreadyUnlocked once the size has been
             // bought.
             CustomizationsPersistence::Get("TIC_TAC_TOE_BOARD_SIZE", size).IsUnlocked.Set(false);
             CustomizationsManager::Buy(*CustomizationsManager::FindCustomizationData("TIC_TAC_TOE_BOARD_SIZE"), size);
         }},
        {"item machine roll",
         [&] {
             const int price = CustomizationsManager::GetRollRandomPrice("POOL_CUE");
             // The check matters for two reasons: Spend itself allows a negative balance, and a
             // missing roll price is -1, which CanAfford refuses.
             if (CoinsManager::CanAfford(price))
                 CoinsManager::Spend(price, CoinIds::GET_CUSTOMIZATION_PREFIX + "POOL_CUE");
         }},
        {"tournament entry",
         [&] {
             // This gives 2, 3 or 4 players. The frame after it opens the scene, so that the next
             // entry is not refused as a second press.
             Tournament::StartTournament(2 + pick(3));
             Frames(1);
         }},
        {"tournament skip",
         [&] {
             if (Tournament::PlayerCount > 0)
                 Tournament::SkipGame(*ticTacToe);
         }},
        {"tournament win",
         [&] {
             // Nothing can be won before a tournament has been entered, so the step then passes
             // without effect.
             if (Tournament::PlayerCount < 2)
                 return;
             // Five wins for Red are enough to finish the tournament from any earlier score.
             for (int i = 0; i < 5; ++i)
                 Tournament::GameCompleted(PlayerColor::Red, *ticTacToe);
             Tournament::OnScreenShown();
             // The second call covers showing the screen again after the win has been handled.
             Tournament::OnScreenShown();
         }},
        {"refused amounts",
         [&] {
             CoinsManager::Spend(-1, CoinIds::AVATAR);
             // The amount runs from -1 to -100, since pick(100) gives 0 to 99.
             CoinsManager::Add(-pick(100) - 1, CoinIds::DAILY_SPIN);
         }},
    };
    std::vector<int> taken(paths.size(), 0);
    // With 11 paths, 400 steps give each about 36 turns, well above the minimum of 10 checked at
    // the end.
    for (step = 0; step < 400; ++step) {
        const auto index = static_cast<std::size_t>(pick(static_cast<int>(paths.size())));
        ++taken[index];
        paths[index].second();
        ExpectLedgerBalanced(paths[index].first);
        // An imbalance would carry into the later steps, so the loop stops at the first one and
        // reports just the path that caused it.
        if (HasFailure())
            break;
    }
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_GT(taken[i], 10) << paths[i].first;
    // Both totals must have moved; otherwise a ledger of zeros would pass the balance check
    // without testing anything.
    EXPECT_GT(Persistence::TotalCoinsSink().Value(), 0);
    EXPECT_GT(Persistence::TotalCoinsSource().Value(), 0);
}

#pragma once
// The meta-game's tests: the features installed, two games with option sets registered, and the coin ledger at hand.

#include "App/Core/Persistence.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/MetaFeatures.hpp"
#include "Support/AppFixture.hpp"
#include "Support/StandIns.hpp"

namespace TestSupport {

class MetaFixture : public AppFixture {
protected:
    void InstallRemote() override {
        Zintworks::Duomino::Meta::Install();
        RegisterGames();
        AppFixture::InstallRemote();
    }
    // Pool with a cue set won in the item machine, tic-tac-toe with board sizes bought directly.
    virtual void RegisterGames() {
        using namespace Zintworks::Duomino;
        pool = RegisterTestGame("POOL", true, [](GameData& game) {
            CustomizationData cue;
            cue.Id = "POOL_CUE";
            cue.Customizations = {{"CLASSIC"}, {"FLOWERS"}, {"FLAME"}, {"GOLDEN"}};
            for (std::size_t i = 1; i < cue.Customizations.size(); ++i)
                cue.Customizations[i].CanBeReward = true;
            game.Customizations.push_back(cue);
        });
        ticTacToe = RegisterTestGame("TIC_TAC_TOE", true, [](GameData& game) {
            CustomizationData sizes;
            sizes.Id = "TIC_TAC_TOE_BOARD_SIZE";
            sizes.DirectBuyEnabled = true;
            sizes.Customizations = {{"BOARD_SIZE_3X3"}, {"BOARD_SIZE_5X5"}, {"BOARD_SIZE_7X7"}};
            game.Customizations.push_back(sizes);
        });
    }
    static int Coins() { return Zintworks::Duomino::CoinsManager::Get(); }
    // "COINS" equals "TOTAL_COINS_SOURCE" minus "TOTAL_COINS_SINK", in memory and in the saved file.
    void ExpectLedgerBalanced(const std::string& after) {
        using Zintworks::Duomino::Persistence;
        EXPECT_EQ(Persistence::Coins().Value(),
                  Persistence::TotalCoinsSource().Value() - Persistence::TotalCoinsSink().Value())
            << "after " << after;
        const Engine::Json stored = StoredFile();
        EXPECT_EQ(stored.value("COINS", 0), stored.value("TOTAL_COINS_SOURCE", 0) - stored.value("TOTAL_COINS_SINK", 0))
            << "saved, after " << after;
    }

    const Zintworks::Duomino::GameData* pool = nullptr;
    const Zintworks::Duomino::GameData* ticTacToe = nullptr;
};

} // namespace TestSupport

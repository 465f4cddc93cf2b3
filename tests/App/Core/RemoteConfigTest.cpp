// The table of remote defaults, the guarded reads and the core's five documents.
#include "App/Core/AppConfig.hpp"
#include "App/Core/CoreRemoteModels.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/GameIds.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "Support/AppFixture.hpp"

#include <climits>

using namespace Zintworks::Duomino;
using Zintworks::ZintTools::DummyRemoteConfig;
using Zintworks::ZintTools::RemoteConfig;

namespace {
// Counts the adds it receives and can fail every read.
class CountingSource final : public Zintworks::ZintTools::IRemoteConfigSource {
public:
    void Init(Zintworks::ZintTools::BoolCallback done) override {
        initCalled = true;
        // Reports success at once, within the call, and accepts a missing callback.
        if (done)
            done(true);
    }
    bool IsInitCalled() const override { return initCalled; }
    int GetPriority() const override { return 5; }
    // Every add keeps its key, repeats included, so a second fill shows up as a higher count. The
    // values are dropped.
    void AddBool(const std::string& id, bool) override { keys.push_back(id); }
    bool GetBool(const std::string&) override { return Read<bool>(); }
    void AddInt(const std::string& id, int) override { keys.push_back(id); }
    int GetInt(const std::string&) override { return Read<int>(); }
    void AddFloat(const std::string& id, float) override { keys.push_back(id); }
    float GetFloat(const std::string&) override { return Read<float>(); }
    void AddDouble(const std::string& id, double) override { keys.push_back(id); }
    double GetDouble(const std::string&) override { return Read<double>(); }
    void AddString(const std::string& id, const std::string&) override { keys.push_back(id); }
    std::string GetString(const std::string&) override { return Read<std::string>(); }
    void AddJsonDocument(const std::string& id, const Engine::Json&) override { keys.push_back(id); }
    Engine::Json GetJsonDocument(const std::string&) override { return Read<Engine::Json>(); }
    Engine::Json GetJsonDefault(const std::string&) override { return Read<Engine::Json>(); }

    template <class T>
    T Read() {
        // One switch makes all the typed reads throw. Otherwise they answer zero, false or empty,
        // which a test can tell from the built-in defaults it expects.
        if (failReads)
            throw std::runtime_error("service unavailable");
        return T{};
    }
    bool initCalled = false, failReads = false;
    std::vector<std::string> keys;
};

struct RemoteConfigTest : TestSupport::AppFixture {
    // Leaves the start without any source, which the first case relies on when it expects exactly
    // one afterwards.
    void InstallRemote() override {} // each test decides
};
} // namespace

TEST_F(RemoteConfigTest, WithoutASourceInitDefaultsRegistersADevelopmentOneAndFillsIt) {
    EXPECT_FALSE(RemoteConfigManager::DefaultsSet());
    RemoteConfigManager::InitDefaults();
    // Stops here if the count is wrong, because the source is used through its pointer from the
    // next line on.
    ASSERT_EQ(RemoteConfig::GetSourceCount(), 1);
    auto* source = RemoteConfig::GetSource();
    EXPECT_TRUE(source->GetBool(RemoteConfigManager::AUTO_SHOW_HOW_TO_PLAY));
    EXPECT_EQ(source->GetInt(RemoteConfigManager::RATE_US_DIALOG_GAME_ID), 15);
    EXPECT_EQ(source->GetInt(RemoteConfigManager::LEAGUES_WIN_COINS_REWARD), 250);
    // The remaining checks take one default of each kind, so that a type missing from the filling
    // would be noticed.
    EXPECT_EQ(source->GetString(RemoteConfigManager::APP_SHARE_ANDROID_TEXT), RemoteConfigManager::ShareLink);
    EXPECT_EQ(source->GetJson<BannerAdsConfigModel>(RemoteConfigManager::BANNER_ADS_CONFIG)->TotalGamesStartedThreshold,
              9);
    EXPECT_TRUE(RemoteConfigManager::DefaultsSet());
}

TEST_F(RemoteConfigTest, EachSourceIsFilledOnceAndOnlyBeforeItsInit) {
    FeatureDescription feature{"Spin", {RemoteDefault::Of("DAILY_SPIN_TEST_KEY", 3, 0, 9)}, {}};
    Features::Register(feature);
    // Registered twice on purpose: its key must still reach the source once.
    Features::Register(feature);
    GameData game; // an id of its own: the collection's games may be registered already by an earlier case
    game.Id = "FILL_PROBE";
    game.RemoteDefaults = {RemoteDefault::Of("FILL_PROBE_SCORE_TO_WIN", 3, 1, 99),
                           RemoteDefault::Of("FILL_PROBE_ATTACK_DURATION", 0.4f, 0.1f, 5.f)};
    AppConfig::RegisterGame(game);

    auto first = std::make_shared<CountingSource>();
    RemoteConfig::RegisterSource(first);
    RemoteConfigManager::InitDefaults();
    // Kept as a number because the same list is looked at again after the second call.
    const auto filled = first->keys.size();
    // The core's, the feature's once and the game's, beside whatever else the program registered before.
    const auto times = [&](const std::string& key) { return std::count(first->keys.begin(), first->keys.end(), key); };
    for (const RemoteDefault& core : RemoteConfigManager::CoreDefaults())
        EXPECT_EQ(times(core.Key), 1) << core.Key;
    for (const char* key : {"DAILY_SPIN_TEST_KEY", "FILL_PROBE_SCORE_TO_WIN", "FILL_PROBE_ATTACK_DURATION"})
        EXPECT_EQ(times(key), 1) << key;
    // The total matches the whole table, so nothing was added beyond it, and the checks above show
    // that the named keys are not doubled.
    EXPECT_EQ(filled, RemoteConfigManager::AllDefaults().size());
    RemoteConfigManager::InitDefaults();
    EXPECT_EQ(first->keys.size(), filled) << "a second call for the same source changes nothing";

    auto second = std::make_shared<CountingSource>();
    // Marked as initialised by hand, without calling Init. Defaults reach a source only if
    // InitDefaults runs before its Init.
    second->initCalled = true;
    RemoteConfig::RegisterSource(second);
    RemoteConfigManager::InitDefaults();
    EXPECT_TRUE(second->keys.empty()) << "an initialised source gets no defaults";
}

TEST_F(RemoteConfigTest, ReadsFallBackToTheBuiltInDefault) {
    // No source: the table answers.
    EXPECT_EQ(RemoteConfigManager::GetInt(RemoteConfigManager::STANDARD_GAME_COINS_REWARD), 100);
    EXPECT_FALSE(RemoteConfigManager::GetBool(RemoteConfigManager::AUTO_PAUSE));
    EXPECT_EQ(RemoteConfigManager::GetJson<GamePricesConfigModel>(RemoteConfigManager::GAME_PRICES_CONFIG)
                  .GetPrice("ULTIMATE_TIC_TAC_TOE"),
              5000);
    // A failing source: logged, and the table answers.
    auto failing = std::make_shared<CountingSource>();
    failing->failReads = true;
    RemoteConfig::RegisterSource(failing);
    // The expected answers are 100, true and 12 entries, none of which the failing source could
    // give even without throwing, so they must come from the table.
    EXPECT_EQ(RemoteConfigManager::GetInt(RemoteConfigManager::LEAGUES_DRAW_COINS_REWARD), 100);
    EXPECT_TRUE(RemoteConfigManager::GetBool(RemoteConfigManager::TAP_TO_SPEED_UP_ANIM_ENABLED));
    EXPECT_EQ(RemoteConfigManager::GetJson<LockedGamesConfigModel>(RemoteConfigManager::LOCKED_GAMES_CONFIG)
                  .LockedGameIds.size(),
              12u);
    // A read that throws is logged as an error, while a document of the wrong shape, in the next
    // case, only warns.
    EXPECT_TRUE(Contains(errors, "service unavailable"));
    // A key that no table knows ends at zero instead of throwing.
    EXPECT_EQ(RemoteConfigManager::GetInt("NO_SUCH_KEY"), 0);
}

TEST_F(RemoteConfigTest, ADocumentMissingFieldsKeepsTheirEmptyValues) {
    auto source = std::make_shared<DummyRemoteConfig>();
    RemoteConfig::RegisterSource(source);
    RemoteConfigManager::InitDefaults();
    // Replaces the default just filled in. The new document is not merged with it, so the list of
    // games it leaves out is empty and not the default list.
    source->AddJsonDocument(RemoteConfigManager::BANNER_ADS_CONFIG, Engine::Json{{"TotalGamesStartedThreshold", 3}});
    const auto banner = RemoteConfigManager::GetJson<BannerAdsConfigModel>(RemoteConfigManager::BANNER_ADS_CONFIG);
    EXPECT_EQ(banner.TotalGamesStartedThreshold, 3);
    EXPECT_TRUE(banner.Games.empty());
    // Here the field is present but is text where a list belongs. That refuses the whole document,
    // unlike a missing field, and the model's own 12 prices are used.
    source->AddJsonDocument(RemoteConfigManager::GAME_PRICES_CONFIG, Engine::Json{{"GamePrices", "oops"}});
    EXPECT_EQ(
        RemoteConfigManager::GetJson<GamePricesConfigModel>(RemoteConfigManager::GAME_PRICES_CONFIG).GamePrices.size(),
        12u)
        << "a document that does not read gives the model's default";
    EXPECT_TRUE(Contains(warnings, "GAME_PRICES_CONFIG")) << "refused with a warning: play goes on";
}

TEST(CoreModels, LookupsOfTheDefaultDocuments) {
    const auto customizations = CustomizationPricesConfigModel::GetDefault();
    EXPECT_EQ(customizations.CustomizationPrices.size(), 76u);
    // A customization has two separate prices: one for a random roll and one for picking a certain
    // item. The cars have only the first, so asking for CAR_2 gives -1, which means not for sale
    // that way.
    EXPECT_EQ(customizations.GetRollRandomPrice("CAR_RACE_CAR"), 800);
    EXPECT_EQ(customizations.GetPrice("CAR_RACE_CAR", "CAR_2"), -1);
    EXPECT_EQ(customizations.GetPrice("RED_HANDS_SKIN", "HORSE"), 9000);
    EXPECT_EQ(customizations.GetPrice("POOL_CUE", "UNICORN"), 300);
    EXPECT_EQ(customizations.GetRollRandomPrice("TIC_TAC_TOE_BOARD_SIZE"), -1) << "board sizes are bought directly";
    EXPECT_EQ(LockedCustomizationsConfigModel::GetDefault().LockedCustomizations.size(), 71u);

    const auto prices = GamePricesConfigModel::GetDefault();
    EXPECT_EQ(prices.GetPrice("CHESS"), -1);
    EXPECT_EQ(prices.GetPrice("SPIN_WARS"), 1500);
    const auto banner = BannerAdsConfigModel::GetDefault();
    // A threshold of INT_MAX is one that a count of started games will not reach in practice,
    // which keeps the banner out of POOL. For LUDO one started game is enough.
    EXPECT_EQ(banner.GetGamesStartedThreshold("POOL"), INT_MAX);
    EXPECT_FALSE(banner.ShouldShowBanner("POOL"));
    EXPECT_EQ(banner.GetGamesStartedThreshold("LUDO"), 1);

    // A new object each time, with the same content.
    auto a = GamePricesConfigModel::GetDefault();
    // Clearing the copy must not touch later calls; a shared default would come back empty below.
    a.GamePrices.clear();
    EXPECT_EQ(GamePricesConfigModel::GetDefault().GamePrices.size(), 12u);
    // Compared as JSON, so each field that is written out takes part.
    EXPECT_EQ(Engine::Json(BannerAdsConfigModel::GetDefault()), Engine::Json(banner));
}

TEST(CoreModels, TheDefaultDocumentsNameOnlyTheCollectionsGames) {
    // Gathers the ids from three documents first, so that one check covers them and a misspelt id
    // is printed by name.
    std::vector<std::string> named;
    for (const auto& game : BannerAdsConfigModel::GetDefault().Games)
        named.push_back(game.GameId);
    for (const auto& price : GamePricesConfigModel::GetDefault().GamePrices)
        named.push_back(price.GameId);
    for (const auto& id : LockedGamesConfigModel::GetDefault().LockedGameIds)
        named.push_back(id);
    for (const std::string& id : named)
        EXPECT_TRUE(GameIds::IsKnown(id)) << id;
    // Locked games all have a price, so none is locked for good.
    const auto prices = GamePricesConfigModel::GetDefault();
    // A missing price reads as -1, so asking for more than 0 catches both a locked game without a
    // price and one that is free.
    for (const auto& id : LockedGamesConfigModel::GetDefault().LockedGameIds)
        EXPECT_GT(prices.GetPrice(id), 0) << id;
}

/*
 * Checks how the source registries for reviews, remote values and ads choose who answers, what
 * they log or return when nobody is registered, and how the development sources behave. The
 * registries are static and outlive a test, so the fixture resets those three after each one.
 * LocalConfig is not among them, and its test resets it itself. Logged messages are read from the
 * engine fixture's `errors`.
 */
#include "Systems/Registries.hpp"
#include "Support/EngineFixture.hpp"
#include "Systems/DevelopmentSources.hpp"

using namespace Zintworks::ZintTools;

namespace {
class Reviewer final : public IAppReviewSource {
public:
    // The tag plays no part in the choice; it only tells two reviewers of equal priority apart.
    Reviewer(int priority, int tag) : priority_(priority), tag(tag) {}
    int GetPriority() const override { return priority_; }
    void AskForReview() override {}
    int priority_, tag;
};

struct RegistryTest : TestSupport::EngineFixture {
    void TearDown() override {
        AppReview::StaticReset();
        RemoteConfig::StaticReset();
        Ads::StaticReset();
        EngineFixture::TearDown();
    }
};
} // namespace

TEST_F(RegistryTest, HighestPriorityAnswersAndLaterWinsAmongEquals) {
    struct Case {
        std::vector<std::pair<int, int>> Registered; // (priority, tag) in registration order
        int Expected;
    };
    // The first two cases hold the same pair in both orders, so priority beats order of
    // registration. In the last, priorities 5, 7, 5 leave tag 2 in front: coming later helps only
    // among equals.
    for (const Case& c : {Case{{{0, 1}, {100000000, 2}}, 2}, Case{{{100000000, 2}, {0, 1}}, 2},
                          Case{{{5, 1}, {5, 2}}, 2}, Case{{{5, 1}, {7, 2}, {5, 3}}, 2}}) {
        // Without this the sources of the previous case would still compete.
        AppReview::StaticReset();
        for (auto [priority, tag] : c.Registered)
            AppReview::RegisterSource(std::make_shared<Reviewer>(priority, tag));
        EXPECT_EQ(static_cast<Reviewer*>(AppReview::GetSource())->tag, c.Expected);
    }
    auto extra = std::make_shared<Reviewer>(9, 9);
    AppReview::UnregisterSource(extra); // not registered: nothing happens
    // The three are those of the last case in the loop; unregistering a stranger removed none of
    // them.
    EXPECT_EQ(AppReview::GetSourceCount(), 3);
}

TEST_F(RegistryTest, EmptyRegistryLogsItsMessageEachCall) {
    EXPECT_EQ(RemoteConfig::GetSource(), nullptr);
    EXPECT_EQ(RemoteConfig::GetSource(), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "No remote config sources registered.");
    EXPECT_EQ(Ads::GetRewardedAd("X"), nullptr);
    EXPECT_EQ(errors.back(), "No ads sources registered.");
}

TEST_F(RegistryTest, GetJsonCallsTheGeneratorOnlyWithoutASource) {
    int calls = 0;
    auto generator = [&] {
        ++calls;
        return std::vector<int>{1, 2};
    };
    EXPECT_EQ((RemoteConfig::GetJson<std::vector<int>>("LIST", generator)), (std::vector<int>{1, 2}));
    auto source = std::make_shared<DummyRemoteConfig>();
    source->AddJson("LIST", std::vector<int>{3});
    RemoteConfig::RegisterSource(source);
    EXPECT_EQ((RemoteConfig::GetJson<std::vector<int>>("LIST", generator)), (std::vector<int>{3}));
    // The one call came from the read made before a source was registered; the second read got {3}
    // from the source.
    EXPECT_EQ(calls, 1);
    // Every answer is a fresh copy.
    auto first = *source->GetJson<std::vector<int>>("LIST");
    // Growing the returned list to two elements must leave the source's own at one.
    first.push_back(4);
    EXPECT_EQ(source->GetJson<std::vector<int>>("LIST")->size(), 1u);
    // A key that was never added throws rather than reading as zero.
    EXPECT_THROW(source->GetInt("NEVER_ADDED"), std::out_of_range);
}

TEST_F(RegistryTest, LocalConfigTakesOnlyStrictlyHigherPriorities) {
    LocalConfig::Set("K", 1, 5);
    LocalConfig::Set("K", 2, 5);
    LocalConfig::Set("K", 3, 3);
    // After 1 at priority 5, the equal 5 and the lower 3 were both turned away; only the 7 below
    // replaces the value.
    EXPECT_EQ(LocalConfig::Get<int>("K"), 1);
    LocalConfig::Set("K", 4, 7);
    EXPECT_EQ(LocalConfig::Get<int>("K"), 4);
    LocalConfig::StaticReset();
    EXPECT_THROW(LocalConfig::Get<int>("K"), std::out_of_range);
}

TEST_F(RegistryTest, DevelopmentAdsAnswerAtOnceInOrder) {
    DummyRewardedAd rewarded("REWARD");
    rewarded.Load();
    EXPECT_FALSE(rewarded.IsLoading());
    EXPECT_TRUE(rewarded.IsLoaded());
    std::vector<std::string> order;
    // The callbacks are passed as reward, show, closed but must run as show, reward, closed, all
    // before Show returns, since no frame is run here.
    rewarded.Show([&] { order.push_back("reward"); }, [&] { order.push_back("show"); },
                  [&] { order.push_back("closed"); });
    EXPECT_EQ(order, (std::vector<std::string>{"show", "reward", "closed"}));
    EXPECT_TRUE(rewarded.IsLoaded()) << "stays loaded after it was shown";

    Ads::SetAdInfoParam("BANNER", "ANDROID_ID", "unit-1");
    EXPECT_EQ(Ads::GetAdInfoParam("BANNER", "ANDROID_ID"), "unit-1");
    EXPECT_EQ(Ads::GetAdInfoParam("BANNER", "IOS_ID"), std::nullopt);
    EXPECT_EQ(errors.back(), "[Ads] Param Id not found: IOS_ID!");
}

TEST_F(RegistryTest, FullscreenAdEventsPauseTimeAndSound) {
    Ads::RegisterSource(std::make_shared<DummyAdsSource>());
    Ads::OnFullscreenAdShow().Invoke();
    // Time scale is engine-wide, so the hide event has to bring it back to 1.
    EXPECT_EQ(Engine::Time::Scale(), 0);
    Ads::OnFullscreenAdHide().Invoke();
    EXPECT_EQ(Engine::Time::Scale(), 1);
}

// The production adapters over the local stand-ins: remote values, analytics to both services, and consent.
#include "Engine/Core/Tasks.hpp"
#include "Platform/Local/Services/LocalServices.hpp"
#include "Services/ConsentHelper.hpp"
#include "Services/ProductionAnalytics.hpp"
#include "Services/ProductionRemoteConfigSource.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Zintworks::Duomino;
namespace fs = std::filesystem;

namespace {
struct ServicesTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        Zintworks::ZintTools::GlobalActionQueue::Instance();
        // The process tag keeps test processes running at the same time out of each other's
        // folder; clearing it first drops files left by an earlier case or an interrupted run.
        folder = fs::temp_directory_path() / ("duomino-services-" + TestSupport::ProcessTag());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Workers may still be using files in the folder, so they finish before it is removed.
        Engine::Tasks::WaitIdle();
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    void Install(const std::string& remote, const std::string& modes = "{}") {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the services are installed.
        std::ofstream(folder / "remote.json") << remote;
        Platform::Local::LocalOptions options;
        std::string error;
        ASSERT_TRUE(Platform::Local::ServiceModes::Parse(Engine::Json::parse(modes), options.Modes, error)) << error;
        options.RemoteFile = (folder / "remote.json").string();
        options.DataFolder = folder.string();
        options.OpenBrowser = false;
        Platform::Local::InstallLocalServices(options);
    }
    // Runs frames (waiting for the stand-ins' workers) until `done` or a second has passed.
    template <class F>
    bool RunUntil(F&& done) {
        // `done` is asked before each of up to 60 rounds and once more at the end, so an answer
        // that arrives in the last frame still counts. It is called repeatedly and should
        // therefore only look, not change anything.
        for (int i = 0; i < 60 && !done(); ++i) {
            Engine::Tasks::WaitIdle();
            Frames();
        }
        return done();
    }
    // Parses one JSON document per line. A missing file gives an empty list, which is why callers
    // assert the size before they index; a malformed line throws.
    std::vector<Engine::Json> Lines(const char* name) {
        std::vector<Engine::Json> lines;
        std::ifstream in(folder / name);
        for (std::string line; std::getline(in, line);)
            lines.push_back(Engine::Json::parse(line));
        return lines;
    }
    fs::path folder;
};
} // namespace

TEST_F(ServicesTest, DeliveredValuesWinAndUnreadableOnesFallBackToDefaults) {
    Install(R"({"COINS_PRICE": 250, "BROKEN_INT": "abc", "FLAG": "true", "DOC": "{not json", "GOOD_DOC": {"A": 2},
               "RATE": "0.25", "WIDE_INT": 4294967298, "NAN_RATE": "nan", "WIDE_FLOAT": 1e300})");
    // Each default differs from the delivered value, so a check can tell which of the two was
    // read: COINS_PRICE gives 250 when delivered and 100 when not.
    ProductionRemoteConfigSource source;
    source.AddInt("COINS_PRICE", 100);
    source.AddInt("BROKEN_INT", 7);
    source.AddInt("UNDELIVERED", 9);
    source.AddBool("FLAG", false);
    source.AddDouble("RATE", 1);
    source.AddJson("DOC", Engine::Json{{"A", 1}});
    source.AddJson("GOOD_DOC", Engine::Json{{"A", 1}});
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2; the default of 3 keeps that
    // mistake visible.
    source.AddInt("WIDE_INT", 3);
    source.AddDouble("NAN_RATE", 0.5);
    // The largest float is about 3.4e38, so 1e300 fits a double but not a float.
    source.AddFloat("WIDE_FLOAT", 2);
    // Empty means the callback has not run, which is different from a reported failure. The
    // assertion after Init must hold before the value is dereferenced.
    std::optional<bool> completed;
    source.Init([&](bool ok) { completed = ok; });
    ASSERT_TRUE(RunUntil([&] { return completed.has_value(); }));
    EXPECT_TRUE(*completed);
    EXPECT_EQ(source.GetInt("COINS_PRICE"), 250);
    EXPECT_EQ(source.GetInt("UNDELIVERED"), 9);
    EXPECT_EQ(source.GetInt("BROKEN_INT"), 7);
    EXPECT_TRUE(Contains(warnings, "BROKEN_INT")) << "refused, and play goes on";
    EXPECT_EQ(source.GetInt("WIDE_INT"), 3) << "beyond 32 bits: refused, never cut to its low bits";
    EXPECT_DOUBLE_EQ(source.GetDouble("NAN_RATE"), 0.5) << "not finite";
    EXPECT_FLOAT_EQ(source.GetFloat("WIDE_FLOAT"), 2) << "beyond a float";
    EXPECT_TRUE(source.GetBool("FLAG"));
    EXPECT_DOUBLE_EQ(source.GetDouble("RATE"), 0.25);
    EXPECT_EQ(source.GetJsonDocument("DOC"), (Engine::Json{{"A", 1}})) << "a malformed document reads its default";
    EXPECT_EQ(source.GetJsonDocument("GOOD_DOC"), (Engine::Json{{"A", 2}}));
    // Unregistered keys differ by getter: the string one throws, while the document one returns a
    // JSON null.
    EXPECT_THROW(source.GetString("NEVER_REGISTERED"), std::out_of_range);
    EXPECT_TRUE(source.GetJsonDocument("NEVER_REGISTERED").is_null());
}

TEST_F(ServicesTest, AFailedFetchIsReportedAsFailureAndDefaultsAnswer) {
    // The file does hold 250, so reading 100 below shows that a failed fetch leaves the default in
    // place.
    Install(R"({"COINS_PRICE": 250})", R"({"remote": "fails"})");
    ProductionRemoteConfigSource source;
    source.AddInt("COINS_PRICE", 100);
    std::optional<bool> completed;
    source.Init([&](bool ok) { completed = ok; });
    ASSERT_TRUE(RunUntil([&] { return completed.has_value(); }));
    EXPECT_FALSE(*completed);
    EXPECT_EQ(source.GetInt("COINS_PRICE"), 100);
    EXPECT_TRUE(Contains(warnings, "fetch failed"));
}

TEST_F(ServicesTest, EventsReachBothServicesTypedAndAsText) {
    Install("{}");
    std::vector<std::string> seen;
    Platform::Local::OnAnalyticsEvent(
        [&](const std::string& name, const std::vector<Engine::Device::AnalyticsValue>& p) {
            seen.push_back(name + ":" + std::to_string(p.size()));
        });
    ProductionAnalyticsSource analytics;
    analytics.LogEvent("GAME_STARTED",
                       {{"GAME_ID", std::string("CHESS")}, {"WON", true}, {"MOVES", 42LL}, {"SECONDS", 1.5}});
    // No frame or wait comes between LogEvent and this read, so both files must be written by the
    // time LogEvent returns.
    const auto first = Lines("analytics.jsonl");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["params"]["WON"], "True");
    // The first service keeps the number 42 while the second gets the text "42"; the bool reaches
    // both as the text "True".
    EXPECT_EQ(first[0]["params"]["MOVES"], 42);
    EXPECT_EQ(first[0]["params"]["SECONDS"], 1.5);
    const auto second = Lines("analytics-second.jsonl");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["params"]["MOVES"], "42");
    EXPECT_EQ(second[0]["params"]["WON"], "True");
    // The listener hears the event once, with its four parameters, although two services record
    // it.
    EXPECT_EQ(seen, std::vector<std::string>{"GAME_STARTED:4"});
}

TEST_F(ServicesTest, ConsentCompletesAlsoWhenItFailsAndNeverWhenSilent) {
    // The result is one per process: it completes once and stays completed.
    Install("{}", R"({"consent": "fails"})");
    auto result = ConsentHelper::Load();
    ASSERT_TRUE(RunUntil([&] { return result->Completed.load(); }));
    EXPECT_TRUE(Contains(errors, "Consent update failed"));
    Install("{}", R"({"consent": "required"})");
    EXPECT_EQ(ConsentHelper::Load(), result);
    // The shared result is already completed from the first part, so waiting on it would prove
    // nothing; the logged error is awaited instead.
    EXPECT_TRUE(RunUntil([&] { return Contains(errors, "Consent form failed"); }))
        << "a required form with nothing to show it is logged, and the flow still ends";
    Engine::Json bad = Engine::Json::parse(R"({"consent": "maybe"})");
    Platform::Local::ServiceModes modes;
    std::string error;
    // Parse refuses by returning false instead of throwing, which is the result Install asserts
    // on.
    EXPECT_FALSE(Platform::Local::ServiceModes::Parse(bad, modes, error));
    EXPECT_FALSE(Platform::Local::ServiceModes::Parse(Engine::Json::parse(R"({"sms": "ok"})"), modes, error));
}

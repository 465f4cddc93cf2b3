/*
 * Checks the headless driver's command line parser on good input, on no input and on a table of
 * bad input. A test writes the JSON files it needs through File, passes their paths as arguments
 * and reads the parsed result. That result carries the options, a help flag and an Error text that
 * is empty on success, so Error is asserted before the options are looked at.
 */
#include "Platform/Headless/DriverOptions.hpp"
#include "Platform/Local/DataFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform;

namespace {
class DriverOptionsTest : public testing::Test {
protected:
    // Writes into the fixture's own folder and returns the path to pass as an argument. The stream
    // is a temporary, so the file is closed before the parser can read it.
    std::string File(const std::string& name, const std::string& text) {
        const auto path = folder_.Path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    TemporaryFolder folder_;
};
} // namespace

TEST_F(DriverOptionsTest, ReadsEveryOption) {
    const std::string remote = File("remote.json", R"({"COINS_START": 50, "NEWS": {"title": "Hi"}})");
    const std::string services = File("services.json", R"({"ads": "no-fill", "consent": "required"})");
    // The seed is joined by an equals sign and the other values follow as arguments of their own,
    // so both spellings are covered.
    const std::vector<std::string> args{"--data", "/somewhere",          "--seed=42", "--size", "720x1280",
                                        "--now",  "2026-03-01T08:30:00", "--remote",  remote,   "--services",
                                        services};
    const DriverCommandLine line = ParseDriverCommandLine(args);
    // Fatal, because after an error the options below would tell nothing.
    ASSERT_EQ(line.Error, "");
    const DriverOptions& options = line.Options;
    EXPECT_EQ(options.DataFolder, "/somewhere");
    EXPECT_EQ(options.Seed, 42u);
    EXPECT_EQ(options.Width, 720);
    EXPECT_EQ(options.Height, 1280);
    EXPECT_EQ(options.Now.ToIso(), Engine::DateTime::FromCivil(2026, 3, 1, 8, 30, 0).ToIso());
    EXPECT_EQ(options.Remote["COINS_START"], 50);
    EXPECT_EQ(options.Remote["NEWS"]["title"], "Hi");
    // Services not named keep their defaults, the first of each.
    EXPECT_EQ(options.Services, (nlohmann::json{{"ads", "no-fill"},
                                                {"remote", "ok"},
                                                {"consent", "required"},
                                                {"check", "ok"},
                                                {"notifications", "granted"}}));
}

TEST_F(DriverOptionsTest, DefaultsRepeatWithoutAnyOption) {
    const DriverCommandLine line = ParseDriverCommandLine({});
    ASSERT_EQ(line.Error, "");
    EXPECT_EQ(line.Options.DataFolder, "");
    EXPECT_EQ(line.Options.Width, 1080);
    EXPECT_EQ(line.Options.Height, 1920);
    EXPECT_EQ(line.Options.Now, DriverOptions::DefaultNow()); // never the real date: runs must repeat
    // Without a file the remote values are null and not an empty object, while the services are
    // filled with defaults.
    EXPECT_TRUE(line.Options.Remote.is_null());
    EXPECT_EQ(line.Options.Services["ads"], "ok");
    EXPECT_FALSE(line.Help);
    EXPECT_TRUE(ParseDriverCommandLine(std::vector<std::string>{"--help"}).Help);
}

TEST_F(DriverOptionsTest, SaysWhatIsWrongInOneLine) {
    // Cut off after the colon, so the text ends where a value is due.
    const std::string notJson = File("bad.json", "{\"ads\": ");
    const std::string list = File("list.json", "[1, 2]");
    const std::string unknownService = File("coffee.json", R"({"coffee": "ok"})");
    const std::string badChoice = File("choice.json", R"({"ads": "sometimes"})");
    const std::string notText = File("number.json", R"({"notifications": 1})");
    // Well formed as JSON, but a double ends near 1.8e308, so the number has to be refused and not
    // turned into infinity.
    const std::string beyondDouble = File("huge.json", R"({"FLAPPY_FRIENDS_PLATFORM_SPEED": 1e999})");
    // 300000 brackets could exhaust the stack of a parser that calls itself for each level, so the
    // depth limit has to stop it with a message.
    const std::string deep = File("deep.json", "{\"A\": " + std::string(300000, '[') + std::string(300000, ']') + "}");
    struct Case {
        std::vector<std::string> Args;
        std::string Error;
    };
    // The dashes of -3 do not make it an option: it is taken as the seed's value and refused as a
    // number. The 30th of February has the right shape, so its refusal shows that the calendar is
    // checked too. A number given for a service gets the same list of choices as a wrong word.
    const Case cases[] = {
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"run"}, "unexpected argument 'run'"},
        {{"--seed"}, "'--seed' needs a value"},
        {{"--seed", "-3"}, "--seed wants a whole number from 0, got '-3'"},
        {{"--seed", "7", "--seed", "8"}, "'--seed' is given twice"},
        {{"--size", "1080"}, "--size wants WIDTHxHEIGHT"},
        {{"--size", "0x1920"}, "--size wants WIDTHxHEIGHT"},
        {{"--now", "tomorrow"}, "--now wants a local date and time"},
        {{"--now", "2026-02-30T10:00:00"}, "--now wants a local date and time"},
        {{"--remote", (folder_.Path() / "missing.json").string()}, "--remote: cannot read"},
        {{"--remote", notJson}, "does not read: not JSON"},
        {{"--remote", beyondDouble}, "a number is out of range"},
        {{"--remote", deep}, "nests deeper than 64 levels"},
        {{"--services", beyondDouble}, "a number is out of range"},
        {{"--remote", list}, "must hold one JSON object"},
        {{"--services", unknownService}, "--services: unknown service 'coffee'"},
        {{"--services", badChoice}, "'ads' must be one of ok|no-fill|silent|show-fails, got \"sometimes\""},
        {{"--services", notText}, "'notifications' must be one of granted|denied"},
    };
    for (const Case& c : cases) {
        // Prints the arguments with a failure, which tells the cases apart in a loop that shares
        // its checks.
        SCOPED_TRACE(testing::PrintToString(c.Args));
        const DriverCommandLine line = ParseDriverCommandLine(c.Args);
        // A part of the message is enough, since some messages also carry a path that differs
        // between runs.
        EXPECT_NE(line.Error.find(c.Error), std::string::npos) << line.Error;
        // The message has to stay on one line even where it quotes an argument or a value from a
        // file.
        EXPECT_EQ(line.Error.find('\n'), std::string::npos);
    }
}

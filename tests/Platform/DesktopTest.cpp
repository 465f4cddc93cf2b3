/*
 * Checks two separate parts of the desktop platform: the command line parser and the map from
 * touches to finger ids. The parser gives back one options value whose Error is empty on success,
 * so the tests read that text first and the values after it. The finger map keeps state between
 * calls, so its test is one sequence in which a result depends on the presses and releases before
 * it.
 */
#include "Platform/Desktop/DesktopOptions.hpp"
#include "Platform/Desktop/FingerMap.hpp"
#include "Platform/Local/DataFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace Platform;

TEST(DesktopOptions, TakesWindowSizeDataSeedAndFrames) {
    const std::vector<std::string> good{"--size", "720x1280", "--data", "here", "--seed", "3", "--frames", "10"};
    const DesktopOptions options = ParseDesktopOptions(good);
    EXPECT_EQ(options.Error, "");
    EXPECT_EQ(options.Width, 720);
    EXPECT_EQ(options.Height, 1280);
    EXPECT_EQ(options.DataFolder, "here");
    EXPECT_EQ(options.Seed, 3u);
    EXPECT_EQ(options.Frames, 10u);

    const DesktopOptions defaults = ParseDesktopOptions({});
    EXPECT_EQ(defaults.Width, 540);
    EXPECT_EQ(defaults.Height, 960);
    // An absent seed can be told from a given one, while the window size falls back to numbers.
    EXPECT_FALSE(defaults.Seed);

    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--size", "big"}, "--size wants WIDTHxHEIGHT"},
        {{"--frames", "0"}, "--frames wants a whole number from 1"},
        {{"--seed", "minus"}, "--seed wants a whole number"},
    };
    // The wanted text is looked for inside the message, so words around it may change without
    // breaking the test.
    for (const auto& [args, error] : bad)
        EXPECT_NE(ParseDesktopOptions(args).Error.find(error), std::string::npos) << error;

    // The service files are read and checked at start, as the driver's are.
    TemporaryFolder folder;
    const auto services = (folder.Path() / "services.json").string();
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the parser opens it.
    std::ofstream(services) << R"({"consent": "required"})";
    const DesktopOptions read = ParseDesktopOptions(std::vector<std::string>{"--services", services});
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Services["consent"], "required");
    // The file names consent alone; a service it leaves out is filled in with its default.
    EXPECT_EQ(read.Services["ads"], "ok");
    std::ofstream(services) << R"({"consent": "maybe"})";
    EXPECT_NE(ParseDesktopOptions(std::vector<std::string>{"--services", services}).Error.find("'consent' must be"),
              std::string::npos);
    EXPECT_NE(
        ParseDesktopOptions(std::vector<std::string>{"--remote", services + ".missing"}).Error.find("cannot read"),
        std::string::npos);
}

TEST(FingerMap, GivesTouchesSmallIdsBesideTheMouse) {
    FingerMap map;
    // A key is a device and a finger number together. With the number alone, a and c would share
    // one id.
    const FingerMap::Key a{1, 1000}, b{1, 77}, c{2, 1000}; // c: the same finger number on another device
    EXPECT_EQ(map.Press(a), 1);
    EXPECT_EQ(map.Press(b), 2);
    EXPECT_EQ(map.Press(c), 3);
    EXPECT_EQ(map.Press(a), 1); // a repeated press keeps its id
    EXPECT_EQ(map.Release(b), 2);
    // A second release finds nothing and gives an empty result, which is told apart from an id.
    EXPECT_FALSE(map.Release(b));
    EXPECT_FALSE(map.Find(b));
    // Ids 1 and 3 are still held, so the lowest free one is 2 and not 4.
    EXPECT_EQ(map.Press({1, 5}), 2); // the freed id comes back first
    EXPECT_EQ(map.Find(c), 3);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    // Clear starts the numbering again: c had 3 before and now gets 1.
    EXPECT_EQ(map.Press(c), 1);
    // None is ever the mouse's.
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(map.Press({9, i}), FingerMap::Mouse);
}

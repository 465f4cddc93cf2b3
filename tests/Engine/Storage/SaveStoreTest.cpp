// The save store against real files: round trips, damaged files, a second instance, unsafe names, a failing disk,
// and kills at random instants.
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Core/Log.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("duomino-store-" + TestSupport::ProcessTag() + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info)
                lines_.emplace_back(text);
        });
    }
    void TearDown() override {
        SaveStore::Close();
        Log::RemoveSink(sink_);
        fs::remove_all(folder_);
    }
    void OpenStore() {
        std::string error;
        ASSERT_TRUE(SaveStore::Open(folder_.string(), error)) << error;
    }
    void Reopen() {
        SaveStore::Close();
        OpenStore();
    }
    static void Save() {
        SaveStore::Commit();
        SaveStore::Flush();
    }
    bool Logged(const std::string& part) const {
        for (auto& line : lines_)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    fs::path folder_;
    std::vector<std::string> lines_;
    int sink_ = 0;
};
} // namespace

TEST_F(SaveStoreTest, ValuesAndNamedStoresSurviveAReopen) {
    OpenStore();
    SaveStore::Set("COINS", 900);
    SaveStore::Set("NAME", "Blue");
    SaveStore::Set("QUEEN", true, "Chess");
    Save();
    Reopen();
    ASSERT_NE(SaveStore::Get("COINS"), nullptr);
    EXPECT_EQ(*SaveStore::Get("COINS"), 900);
    EXPECT_EQ(*SaveStore::Get("NAME"), "Blue");
    EXPECT_EQ(SaveStore::Get("QUEEN"), nullptr) << "a named store is a file of its own";
    EXPECT_EQ(*SaveStore::Get("QUEEN", "Chess"), true);
    SaveStore::Remove("NAME");
    SaveStore::Clear("Chess");
    Save();
    Reopen();
    EXPECT_FALSE(SaveStore::Has("NAME"));
    EXPECT_FALSE(SaveStore::Has("QUEEN", "Chess"));
    EXPECT_TRUE(fs::exists(folder_ / "Chess.json"));
}

TEST_F(SaveStoreTest, TheCountOfFinishedWritesGrowsOncePerFileWritten) {
    OpenStore();
    const auto before = SaveStore::WritesCompleted();
    SaveStore::Set("COINS", 1);
    SaveStore::Set("QUEEN", true, "Chess");
    Save();
    EXPECT_EQ(SaveStore::WritesCompleted(), before + 2) << "two files changed in one frame";
    Save();
    EXPECT_EQ(SaveStore::WritesCompleted(), before + 2) << "a frame without changes writes nothing";
}

TEST_F(SaveStoreTest, DamagedFileIsSetAsideAndTheLastGoodCopyIsUsed) {
    OpenStore();
    SaveStore::Set("COINS", 100);
    Save();
    SaveStore::Set("COINS", 200);
    Save(); // the file with 100 is now the last good copy
    SaveStore::Close();
    { std::ofstream(folder_ / "prefs.json", std::ios::trunc) << "{\"COINS\": 2"; }
    OpenStore();
    ASSERT_NE(SaveStore::Get("COINS"), nullptr);
    EXPECT_EQ(*SaveStore::Get("COINS"), 100);
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.damaged-1"));
    EXPECT_TRUE(Logged("damaged"));
    // The damaged copy is never overwritten, also when the next one is damaged too.
    Save();
    SaveStore::Close();
    { std::ofstream(folder_ / "prefs.json", std::ios::trunc) << "[1, 2]"; }
    OpenStore();
    EXPECT_EQ(*SaveStore::Get("COINS"), 100);
    EXPECT_TRUE(fs::exists(folder_ / "prefs.json.damaged-2"));
    std::ifstream first(folder_ / "prefs.json.damaged-1");
    std::string text((std::istreambuf_iterator<char>(first)), {});
    EXPECT_EQ(text, "{\"COINS\": 2");
}

// Text no reader should trust: nesting that would exhaust the stack, a number beyond a double, a file beyond the size
// limit. Each reads as damaged: set aside, and the last good copy answers.
TEST_F(SaveStoreTest, HostileSaveTextReadsAsDamaged) {
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    const std::string huge = "{\"COINS\": \"" + std::string(17u << 20, 'x') + "\"}";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {{"deep", "{\"COINS\": " + deep + "}"}, {"beyond a double", "{\"COINS\": 1e999}"}, {"huge", huge}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        OpenStore();
        SaveStore::Set("COINS", 100);
        Save();
        SaveStore::Set("COINS", 200);
        Save();
        SaveStore::Close();
        { std::ofstream(folder_ / "prefs.json", std::ios::trunc | std::ios::binary) << c.text; }
        lines_.clear();
        OpenStore();
        ASSERT_NE(SaveStore::Get("COINS"), nullptr);
        EXPECT_EQ(*SaveStore::Get("COINS"), 100);
        EXPECT_TRUE(Logged("does not read"));
        EXPECT_TRUE(fs::exists(folder_ / "prefs.json.damaged-1"));
        SaveStore::Close();
    }
}

// A folder that can be read but not written (here: its lock cannot be made, as on a read-only disk; a plain
// read-only mode would not stop a test run as the superuser) opens all the same: the saves read as they are, what
// changes stays in memory, and nothing is written.
TEST_F(SaveStoreTest, AReadOnlyFolderIsLoggedAndPlayGoesOnInMemory) {
    fs::create_directories(folder_ / ".lock");
    { std::ofstream(folder_ / "prefs.json") << R"({"COINS": 5000})"; }
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    std::string error;
    ASSERT_TRUE(SaveStore::Open(folder_.string(), error)) << error;
    EXPECT_TRUE(Logged("cannot be written"));
    ASSERT_NE(SaveStore::Get("COINS"), nullptr);
    EXPECT_EQ(*SaveStore::Get("COINS"), 5000);
    SaveStore::Set("COINS", 5100);
    SaveStore::WriteFile("schedule.json", "[]");
    Save();
    EXPECT_EQ(*SaveStore::Get("COINS"), 5100) << "the change is kept in memory";
    EXPECT_EQ(SaveStore::ReadFile("schedule.json").value_or(""), "[]");
    EXPECT_FALSE(Logged("Could not save")) << "nothing is even tried";
    std::ifstream file(folder_ / "prefs.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), {}), R"({"COINS": 5000})");
    EXPECT_FALSE(fs::exists(folder_ / "schedule.json"));
    SaveStore::Close();
    fs::permissions(folder_, fs::perms::owner_all);
}

TEST_F(SaveStoreTest, ASecondInstanceOnTheSameFolderIsRefused) {
    OpenStore();
    // Another process holding the folder: a separate open file description with its own lock.
    SaveStore::Close();
    fs::create_directories(folder_);
    const int fd = ::open((folder_ / ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    std::string error;
    EXPECT_FALSE(SaveStore::Open(folder_.string(), error));
    EXPECT_NE(error.find("already using"), std::string::npos);
    ::close(fd);
    EXPECT_TRUE(SaveStore::Open(folder_.string(), error));
}

TEST_F(SaveStoreTest, UnsafeStoreNamesAreRefusedAndWriteNothing) {
    OpenStore();
    for (const char* name : {"../x", "a/b", "a\\b", ".hidden", "..", "x y"}) {
        lines_.clear();
        SaveStore::Set("K", 1, name);
        EXPECT_TRUE(Logged("Refused")) << name;
        EXPECT_EQ(SaveStore::Get("K", name), nullptr);
    }
    Save();
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "x.json"));
    for (auto& entry : fs::directory_iterator(folder_))
        EXPECT_NE(entry.path().filename(), "x.json");
    EXPECT_TRUE(SaveStore::IsValidName("ZwNotifications"));
    EXPECT_TRUE(SaveStore::IsValidName("save-2.v1"));
}

TEST_F(SaveStoreTest, AFailingDiskIsLoggedAndPlayGoesOn) {
    OpenStore();
    // A folder where the temporary file would go makes every write of prefs.json fail.
    fs::create_directories(folder_ / "prefs.json.tmp");
    SaveStore::Set("COINS", 5);
    Save();
    EXPECT_TRUE(Logged("Could not save"));
    EXPECT_EQ(*SaveStore::Get("COINS"), 5) << "the value stays in memory";
    fs::remove_all(folder_ / "prefs.json.tmp");
    SaveStore::Set("COINS", 6);
    Save();
    Reopen();
    EXPECT_EQ(*SaveStore::Get("COINS"), 6);
}

TEST_F(SaveStoreTest, AKillAtAnyInstantLeavesWholeFrames) {
    std::mt19937 random(1234);
    for (int round = 0; round < 12; ++round) {
        fs::remove_all(folder_);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            if (!SaveStore::Open(folder_.string(), error))
                ::_exit(3);
            // Each frame writes a counter into two stores and a padding that ties them together.
            for (int frame = 1;; ++frame) {
                SaveStore::Set("FRAME", frame);
                SaveStore::Set("PAD", std::string(static_cast<std::size_t>(2000 + frame % 700), 'x'));
                SaveStore::Set("FRAME", frame, "Second");
                SaveStore::Commit();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 30000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        OpenStore();
        const auto* frame = SaveStore::Get("FRAME");
        const auto* pad = SaveStore::Get("PAD");
        if (frame) {
            ASSERT_TRUE(frame->is_number_integer());
            ASSERT_NE(pad, nullptr);
            EXPECT_EQ(pad->get<std::string>().size(), static_cast<std::size_t>(2000 + frame->get<int>() % 700));
        }
        EXPECT_FALSE(Logged("damaged")) << "round " << round;
        SaveStore::Close();
    }
}

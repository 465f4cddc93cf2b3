// duomino-drive and duomino as programs: what a script or a person sees of them, exit codes and streams included.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this variable for the program to declare itself.
extern char** environ;

namespace {

// What one finished run left behind. Status stays -1 when the program could not be started, which
// no real exit code can equal.
struct Result {
    int Status = -1;
    std::string Out, Err;
    // A closing newline adds no empty line, and empty text gives no lines, so a count of one means
    // exactly one message.
    std::vector<std::string> ErrLines() const {
        std::vector<std::string> lines;
        std::istringstream stream(Err);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }
};

// Gives each test a new folder and a way to run a program in it to the end. The folder holds the
// streams of the latest run beside whatever files the test makes.
class Programs : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/duomino-programs-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs `program` with `args`, `input` on its standard input, and the environment changed by `env` ("NAME=value"
    // sets, "NAME" alone removes).
    Result Run(const std::string& program, const std::vector<std::string>& args, const std::string& input = {},
               const std::vector<std::string>& env = {}) {
        // Files stand in for pipes, so a program can write any amount before it exits without
        // blocking on a reader.
        const auto in = folder_ / "in", out = folder_ / "out", err = folder_ / "err";
        // The unnamed stream closes at the end of this statement, so the input is on disk before
        // the program starts.
        std::ofstream(in, std::ios::binary) << input;

        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string item = *entry;
            bool replaced = false;
            for (const std::string& change : env) {
                // With no '=' in the change, find gives npos and substr keeps the whole text as
                // the name.
                const std::string name = change.substr(0, change.find('='));
                // The '=' is part of the match: a change to "DISPLAY" drops "DISPLAY=:0" but keeps
                // a variable whose name merely begins with DISPLAY.
                replaced = replaced || item.starts_with(name + "=");
            }
            if (!replaced)
                environment.push_back(item);
        }
        for (const std::string& change : env)
            if (change.find('=') != std::string::npos)
                environment.push_back(change);

        // The first argument is the program's own path, by convention. The casts are there because
        // posix_spawn takes pointers to non-const characters.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // These pointers reach into the strings of `environment`, which must not grow or change
        // from here until the spawn.
        std::vector<char*> envp;
        for (std::string& item : environment)
            envp.push_back(item.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        // Truncating matters when a test calls Run more than once: shorter output would otherwise
        // keep the tail of the run before.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Result result;
        // posix_spawn returns the error number itself, with 0 for success.
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            return result;
        int status = 0;
        waitpid(pid, &status, 0);
        // A death by signal is reported as a shell does it: signal 11 gives 139. A crash therefore
        // can't be mistaken for the small exit codes the tests expect.
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        auto read = [](const std::filesystem::path& path) {
            std::ifstream file(path, std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        };
        // Read only after waitpid has returned, when the program has finished writing.
        result.Out = read(out);
        result.Err = read(err);
        return result;
    }

    std::filesystem::path folder_;
};

// The programs by their paths from this test program's folder, which the build gives: the same in every clone.
std::string BesideThisProgram(const char* relative) {
    // The link names the running test program, so the result doesn't depend on the working
    // directory. Folding the ".." parts afterwards is done on the text alone.
    std::error_code error;
    return (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / relative)
        .lexically_normal()
        .string();
}

const std::string Drive = BesideThisProgram(DUOMINO_DRIVE);
const std::string Desktop = BesideThisProgram(DUOMINO_DESKTOP);

} // namespace

TEST_F(Programs, TheDriverRefusesABadCommandLineInOneLine) {
    // The three files are each wrong in their own way: valid JSON that is not an object, a number
    // too large for a double, and a plain file where a folder is wanted.
    std::ofstream(folder_ / "list.json") << "[1]";
    std::ofstream(folder_ / "huge.json") << R"({"FLAPPY_FRIENDS_PLATFORM_SPEED": 1e999})";
    std::ofstream(folder_ / "file") << "x";
    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    };
    // Status 2 goes with options and option files that are refused, status 1 with a data path that
    // can't be used.
    const Case cases[] = {
        {{"--fast"}, 2, "duomino-drive: unknown option '--fast'"},
        {{"--seed"}, 2, "'--seed' needs a value"},
        {{"--size", "tall"}, 2, "--size wants WIDTHxHEIGHT"},
        {{"--remote", (folder_ / "list.json").string()}, 2, "must hold one JSON object"},
        {{"--remote", (folder_ / "huge.json").string()}, 2, "a number is out of range"},
        {{"--services", (folder_ / "huge.json").string()}, 2, "a number is out of range"},
        {{"script.txt"}, 2, "unexpected argument 'script.txt'"},
        {{"--data", (folder_ / "file").string()}, 1, "is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Args));
        // A valid request waits on standard input, so the empty output below shows that the driver
        // stopped before answering it.
        const Result result = Run(Drive, c.Args, R"({"do":"wait","seconds":1})");
        EXPECT_EQ(result.Status, c.Status);
        EXPECT_EQ(result.Out, "");
        ASSERT_EQ(result.ErrLines().size(), 1u) << result.Err;
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    }
    const Result help = Run(Drive, {"--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("--services FILE"), std::string::npos);
}

TEST_F(Programs, TheDriverAnswersEachLineOnStandardOutputAndNothingElse) {
    const std::string script = R"({"do":"wait","seconds":1}
{"do":"wait","seconds":
{"do":"monkey","seconds":2,"fingers":4}
{"do":"frobnicate"}
{"do":"log"}
{"do":"background"}
{"do":"wait","seconds":0.5}
{"do":"foreground"}
)";
    const Result result = Run(Drive, {"--seed", "5", "--data", (folder_ / "data").string()}, script);
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(result.Err, "");
    std::istringstream out(result.Out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(out, line);)
        answers.push_back(nlohmann::json::parse(line)); // every line is one JSON answer
    ASSERT_EQ(answers.size(), 8u);
    // The failures are the second line, whose JSON breaks off, and the fourth, whose action is
    // unknown. Each still gets its own answer, and the lines after it are carried out.
    const bool ok[] = {true, false, true, false, true, true, true, true};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(answers[i]["ok"], ok[i]) << i;
        EXPECT_TRUE(answers[i]["time"].is_number());
        EXPECT_TRUE(answers[i]["scene"].is_string());
    }
    // The waits and the monkey add up to 1 + 2 + 0.5 = 3.5 seconds; the other requests add no
    // time. These values are exact in binary, so plain equality holds.
    EXPECT_EQ(answers.back()["time"], 3.5);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data")); // made when missing, and kept
}

TEST_F(Programs, TheDriverAnswersAHostileRequestAndGoesOn) {
    // The oversized number sits in a field the wait has no use for, yet the whole request is
    // refused. The second line opens 200000 nested arrays and closes none, which would strain a
    // parser that recurses for each level.
    const std::string script = R"({"do":"wait","seconds":1,"note":1e999}
)" + std::string(200000, '[') + R"(
{"do":"wait","seconds":1}
)";
    const Result result = Run(Drive, {"--data", (folder_ / "data").string()}, script);
    EXPECT_EQ(result.Status, 0);
    std::istringstream out(result.Out);
    std::vector<nlohmann::json> answers;
    for (std::string line; std::getline(out, line);)
        answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["ok"], false);
    EXPECT_NE(answers[0]["error"].get<std::string>().find("out of range"), std::string::npos);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_EQ(answers[2]["ok"], true);
    // Only the last wait ran. Had the refused first one moved the clock as well, this would be 2.
    EXPECT_EQ(answers[2]["time"], 1);
}

TEST_F(Programs, TheSameArgumentsAndRequestsGiveTheSameAnswers) {
    const std::string script = R"({"do":"monkey","seconds":5,"fingers":4}
{"do":"tap","x":540,"y":960}
{"do":"touch","finger":1,"phase":"down","x":3,"y":4}
{"do":"wait","seconds":0.25}
{"do":"touch","finger":1,"phase":"up"}
{"do":"log"}
{"do":"sounds"}
{"do":"until","scene":"Nowhere","within":1}
)";
    // The seed fixes the random gestures and --now fixes the starting date, so neither can differ
    // between the two runs.
    const std::vector<std::string> args{"--seed", "77", "--now", "2026-06-01T09:00:00"};
    const Result first = Run(Drive, args, script);
    const Result second = Run(Drive, args, script);
    EXPECT_EQ(first.Status, 0);
    // Two empty outputs would be equal as well, so the comparison below needs this.
    EXPECT_FALSE(first.Out.empty());
    EXPECT_EQ(first.Out, second.Out);
}

TEST_F(Programs, TheDesktopSaysInOneLineWhyItCannotOpen) {
    struct Case {
        std::vector<std::string> Env;
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    };
    // The first two cases have no display variable at all, and one that names a display expected
    // not to be there. The last two are refused as bad options with status 2, whatever the
    // display.
    const Case cases[] = {
        {{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}, 1, "duomino: no display to open a window on"},
        {{"DISPLAY=:97", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}, 1, "duomino: no display to open a window on"},
        // A video driver that has no OpenGL ES at all.
        {{"SDL_VIDEODRIVER=dummy"}, {}, 1, "duomino: no OpenGL ES 3"},
        {{}, {"--windowed"}, 2, "duomino: unknown option '--windowed'"},
        {{}, {"--size", "huge"}, 2, "--size wants WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Env) + testing::PrintToString(c.Args));
        // The system's window and message libraries leak on the way out; sanitizers would count that against us.
        auto env = c.Env;
        env.push_back("ASAN_OPTIONS=detect_leaks=0");
        const Result result = Run(Desktop, c.Args, {}, env);
        EXPECT_EQ(result.Status, c.Status);
        // The count comes first, so extra chatter from a library on standard error fails the case
        // even when the right message is there.
        ASSERT_EQ(result.ErrLines().size(), 1u) << result.Err;
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    }
}

TEST_F(Programs, TheDesktopRunsItsFramesAndQuits) {
    // An invisible window with a real OpenGL ES 3 context (the software rasteriser), for machines with no screen.
    const Result result = Run(Desktop, {"--frames", "30", "--data", (folder_ / "data").string()}, {},
                              {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", "ALSOFT_DRIVERS=null"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    // Looked for inside the text, so other lines may stand around it.
    EXPECT_NE(result.Err.find("Window on the offscreen video driver, OpenGL ES 3"), std::string::npos) << result.Err;
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "data"));
}

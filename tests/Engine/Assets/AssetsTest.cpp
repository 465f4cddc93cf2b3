#include "Engine/Assets/Assets.hpp"
#include "Engine/Assets/Decode.hpp"
#include "Engine/Assets/SpritePatches.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Engine;
using namespace Engine::Assets;
namespace fs = std::filesystem;

namespace {

// Collects the error lines the log sees while it lives.
struct ErrorLines {
    std::vector<std::string> Lines;
    int Id;
    ErrorLines() {
        Id = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                Lines.emplace_back(text);
        });
    }
    ~ErrorLines() { Log::RemoveSink(Id); }
    int Mentioning(std::string_view word) const {
        return int(std::count_if(Lines.begin(), Lines.end(),
                                 [&](const std::string& l) { return l.find(word) != std::string::npos; }));
    }
};

// A scratch asset root with sets written by hand, removed afterwards.
struct ScratchRoot {
    fs::path Path = fs::temp_directory_path() / ("duomino-assets-" + TestSupport::ProcessTag());
    ScratchRoot() {
        Collect(); // sets an earlier test released but left uncollected would count as this test's
        fs::remove_all(Path);
        SetRoot(Path);
    }
    ~ScratchRoot() {
        Collect(); // the handles of the test are gone by now
        fs::remove_all(Path);
    }
    void Write(const std::string& relative, std::string_view bytes) const {
        fs::create_directories((Path / relative).parent_path());
        std::ofstream(Path / relative, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    // A straight-alpha RGBA page.
    void WritePng(const std::string& relative, int w, int h, const std::vector<std::uint8_t>& rgba) const {
        fs::create_directories((Path / relative).parent_path());
        ASSERT_TRUE(stbi_write_png((Path / relative).c_str(), w, h, 4, rgba.data(), w * 4));
    }
};

void Put16(std::string& s, unsigned v) {
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

struct WavShape {
    unsigned Format = 1;
    int Channels = 1;
    int Bits = 16;
    bool Extensible = false;
    bool OddChunkFirst = false; // an odd-sized chunk before the data, padded to even as RIFF wants
    int TruncateBy = 0;
};

std::string MakeWav(const WavShape& shape, const std::vector<std::int16_t>& samples, int rate = 22050) {
    std::string fmt;
    const unsigned block = unsigned(shape.Channels * shape.Bits / 8);
    Put16(fmt, shape.Extensible ? 0xFFFE : shape.Format);
    Put16(fmt, unsigned(shape.Channels));
    Put32(fmt, std::uint32_t(rate));
    Put32(fmt, std::uint32_t(rate) * block);
    Put16(fmt, block);
    Put16(fmt, unsigned(shape.Bits));
    if (shape.Extensible) {
        Put16(fmt, 22);
        Put16(fmt, unsigned(shape.Bits));
        Put32(fmt, shape.Channels == 1 ? 4 : 3);
        Put16(fmt, shape.Format); // the sub-format GUID starts with the format code
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, std::uint32_t(fmt.size()));
    body += fmt;
    if (shape.OddChunkFirst) {
        body += "LIST";
        Put32(body, 3);
        body += std::string("abc\0", 4);
    }
    body += "data";
    Put32(body, std::uint32_t(samples.size() * 2));
    for (auto v : samples)
        Put16(body, std::uint16_t(v));
    std::string file = "RIFF";
    Put32(file, std::uint32_t(body.size()));
    file += body;
    file.resize(file.size() - std::size_t(shape.TruncateBy));
    return file;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A set "toy": one 8 x 4 page; Dot is 2 x 2 px drawn as 1 x 1 unit, Panel is 4 x 4 px for 8 x 8 units with borders.
void WriteToySet(const ScratchRoot& root, const std::string& name = "toy") {
    std::vector<std::uint8_t> rgba(8 * 4 * 4, 0);
    // Pixel (0, 0): white at half alpha; pixel (1, 0): opaque red.
    rgba[0] = rgba[1] = rgba[2] = 255;
    rgba[3] = 128;
    rgba[4] = 255;
    rgba[7] = 255;
    root.WritePng(name + "/page0.png", 8, 4, rgba);
    root.Write(name + "/manifest.json", R"({
      "set": "toy", "version": 1,
      "pages": [{"file": "page0.png", "width": 8, "height": 4}],
      "sprites": {
        "Dot": {"page": 0, "rect": [0, 0, 2, 2], "size": [1, 1], "pivot": [0.5, 0]},
        "Panel": {"page": 0, "rect": [4, 0, 4, 4], "size": [8, 8], "pivot": [0.5, 0.5], "slice": [2, 1, 2, 3]}
      },
      "clips": {"Beep": "beep.wav"},
      "fonts": {"Toy": "toy.ttf"},
      "data": {"Levels/First": "data/Levels/First.json"}
    })");
    root.Write(name + "/data/Levels/First.json", R"({"size": 3})");
    root.Write(name + "/beep.wav", MakeWav({}, {0, 1000, -1000, 0}));
    root.Write(name + "/toy.ttf", std::string("\x00\x01\x00\x00toy", 7));
}

} // namespace

TEST(AssetSet, LoadsManifestPagesClipsAndFonts) {
    ScratchRoot root;
    WriteToySet(root);
    ErrorLines errors;
    int loads = 0;
    std::vector<std::uint32_t> announced;
    const int listener = AddListener(
        [&](std::string_view set, std::span<const PageData> pages, std::span<const ClipData> clips, bool loaded) {
            EXPECT_EQ(set, "toy");
            if (loaded)
                ++loads;
            for (auto& page : pages)
                announced.push_back(page.Id);
            EXPECT_EQ(clips.size(), 1u);
        });

    SetHandle toy = Load("toy");
    ASSERT_TRUE(toy);
    EXPECT_EQ(toy.Name(), "toy");
    EXPECT_EQ(loads, 1);

    const SpriteRecord dot = Sprite("Dot");
    EXPECT_TRUE(dot.Found);
    EXPECT_FALSE(dot.IsNineSlice());
    EXPECT_EQ(dot.Size, Vec2(1, 1));
    EXPECT_EQ(dot.Pivot, Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(dot.Uv.U0, 0);
    EXPECT_FLOAT_EQ(dot.Uv.U1, 2.0f / 8);
    EXPECT_FLOAT_EQ(dot.Uv.V1, 2.0f / 4);

    // Pages arrive premultiplied: half-alpha white becomes 128 in every channel; opaque red stays.
    const PageData* page = FindPage(dot.Page);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(announced, std::vector<std::uint32_t>{dot.Page});
    EXPECT_EQ(page->Width, 8);
    EXPECT_EQ(page->Height, 4);
    EXPECT_EQ(std::vector<int>(page->Pixels.begin(), page->Pixels.begin() + 8),
              (std::vector<int>{128, 128, 128, 128, 255, 0, 0, 255}));

    ASSERT_EQ(toy.Clips().size(), 1u);
    const ClipData& beep = toy.Clips()[0];
    EXPECT_EQ(beep.Name, "Beep");
    EXPECT_EQ(beep.SampleRate, 22050);
    EXPECT_EQ(beep.Samples, (std::vector<std::int16_t>{0, 1000, -1000, 0}));
    // The playable clip is made once and shared.
    auto sound = Sound("Beep");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Name(), "Beep");
    EXPECT_FLOAT_EQ(sound->Seconds(), 4.0f / 22050);
    EXPECT_EQ(Sound("Beep"), sound);

    EXPECT_EQ(Data("Levels/First"), R"({"size": 3})");

    auto font = Font("Toy");
    ASSERT_EQ(font.size(), 7u);
    EXPECT_EQ(font[1], 1);
    EXPECT_TRUE(errors.Lines.empty()) << errors.Lines.front();
    RemoveListener(listener);
}

TEST(AssetSet, NineSliceBordersCarryTheirUnitsAndTextureCoordinates) {
    ScratchRoot root;
    WriteToySet(root);
    SetHandle toy = Load("toy");
    const SpriteRecord panel = Sprite("Panel");
    ASSERT_TRUE(panel.IsNineSlice());
    EXPECT_EQ(panel.Slice.Left, 2);
    EXPECT_EQ(panel.Slice.Top, 1);
    EXPECT_EQ(panel.Slice.Right, 2);
    EXPECT_EQ(panel.Slice.Bottom, 3);
    // 4 px for 8 units: half a pixel a unit, on a page 8 px wide and 4 px tall.
    EXPECT_FLOAT_EQ(panel.SliceUv.Left, 1.0f / 8);
    EXPECT_FLOAT_EQ(panel.SliceUv.Top, 0.5f / 4);
    EXPECT_FLOAT_EQ(panel.SliceUv.Right, 1.0f / 8);
    EXPECT_FLOAT_EQ(panel.SliceUv.Bottom, 1.5f / 4);
    EXPECT_FLOAT_EQ(panel.Uv.U0, 0.5f);
}

TEST(AssetSet, AVideoFrameStoredAsPatchesGivesItsKeyAndWhereItsPatchesGo) {
    ScratchRoot root;
    root.WritePng("film/page0.png", 8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 255));
    // Frames of 4 x 4 px: the second shows page pixels (4, 0) to (6, 2) at (1, 2) of the key; the third's patch runs
    // past the frame's right edge, so it has none.
    root.Write("film/manifest.json", R"({
      "pages": [{"file": "page0.png", "width": 8, "height": 4}],
      "sprites": {
        "FilmVideo01": {"page": 0, "rect": [0, 0, 4, 4], "size": [8, 8]},
        "FilmVideo02": {"page": 0, "rect": [0, 0, 4, 4], "size": [8, 8], "patches": [[4, 0, 2, 2, 1, 2]]},
        "FilmVideo03": {"page": 0, "rect": [0, 0, 4, 4], "size": [8, 8], "patches": [[4, 0, 2, 2, 3, 0]]}
      }
    })");
    ErrorLines errors;
    SetHandle film = Load("film");
    EXPECT_TRUE(SpritePatches("FilmVideo01").empty());
    const SpriteRecord key = Sprite("FilmVideo01"), second = Sprite("FilmVideo02");
    EXPECT_FLOAT_EQ(second.Uv.U1, key.Uv.U1);
    EXPECT_EQ(second.Size, key.Size);
    const auto patches = SpritePatches("FilmVideo02");
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_FLOAT_EQ(patches[0].Uv.U0, 4.0f / 8);
    EXPECT_FLOAT_EQ(patches[0].Uv.V0, 0);
    EXPECT_FLOAT_EQ(patches[0].Uv.U1, 6.0f / 8);
    EXPECT_FLOAT_EQ(patches[0].Uv.V1, 2.0f / 4);
    EXPECT_FLOAT_EQ(patches[0].At.U0, 1.0f / 4);
    EXPECT_FLOAT_EQ(patches[0].At.V0, 2.0f / 4);
    EXPECT_FLOAT_EQ(patches[0].At.U1, 3.0f / 4);
    EXPECT_FLOAT_EQ(patches[0].At.V1, 1);
    EXPECT_TRUE(SpritePatches("FilmVideo03").empty());
    EXPECT_TRUE(Sprite("FilmVideo03").Found) << "its key still shows";
    EXPECT_EQ(errors.Mentioning("\"FilmVideo03\""), 1);
    EXPECT_EQ(errors.Lines.size(), 1u);
    EXPECT_TRUE(SpritePatches("NoSuchVideo01").empty());
}

TEST(AssetSet, UnknownNamesLogOnceAndGiveVisibleStandIns) {
    ScratchRoot root;
    WriteToySet(root);
    SetHandle toy = Load("toy");
    // A name is reported once per process, so each run of this test (--gtest_repeat) asks for names of its own.
    static int run = 0;
    const std::string tag = std::to_string(++run);
    const std::string sprite = "Dott" + tag, sound = "Beeep" + tag, font = "Toyy" + tag, data = "Levels/Frist" + tag;
    ErrorLines errors;
    for (int frame = 0; frame < 3; ++frame) {
        const SpriteRecord missing = Sprite(sprite);
        EXPECT_FALSE(missing.Found);
        const PageData* page = FindPage(missing.Page);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->Pixels.size(), std::size_t(page->Width * page->Height * 4));
        // Magenta shows: full red and blue, no green, opaque.
        EXPECT_EQ(std::vector<int>(page->Pixels.begin(), page->Pixels.begin() + 4),
                  (std::vector<int>{255, 0, 255, 255}));
        EXPECT_GT(missing.Size.x, 0);
        auto silent = Sound(sound);
        ASSERT_NE(silent, nullptr);
        EXPECT_EQ(silent->Seconds(), 0);
        EXPECT_TRUE(Font(font).empty());
        EXPECT_TRUE(Data(data).empty());
    }
    EXPECT_EQ(errors.Mentioning('"' + sprite + '"'), 1);
    EXPECT_EQ(errors.Mentioning('"' + sound + '"'), 1);
    EXPECT_EQ(errors.Mentioning('"' + font + '"'), 1);
    EXPECT_EQ(errors.Mentioning('"' + data + '"'), 1);
    EXPECT_FALSE(HasSprite(sprite));
    EXPECT_TRUE(HasSprite("Dot"));
}

TEST(AssetSet, IsFreedByCollectAfterItsLastHandleAndKeptWhenTakenAgain) {
    ScratchRoot root;
    WriteToySet(root, "toy");
    WriteToySet(root, "game");
    root.Write("game/manifest.json", R"({"pages": [{"file": "page0.png"}],
        "sprites": {"Dot": {"page": 0, "rect": [2, 2, 2, 2], "size": [5, 5]}}})");
    int loads = 0, frees = 0;
    const int listener = AddListener([&](std::string_view, std::span<const PageData>, std::span<const ClipData>,
                                         bool loaded) { (loaded ? loads : frees)++; });

    SetHandle shared = Load("toy");
    std::uint32_t gamePage = 0;
    {
        SetHandle game = Load("game");
        SetHandle again = Load("game");
        EXPECT_EQ(loads, 2);
        // The newest set answers first, so a game may stand in for a shared picture.
        EXPECT_EQ(Sprite("Dot").Size, Vec2(5, 5));
        gamePage = Sprite("Dot").Page;
        SetHandle moved = std::move(game);
        EXPECT_FALSE(game);
        EXPECT_TRUE(moved);
    }
    // Released but not collected: a rematch takes it again without reading it anew.
    EXPECT_NE(FindPage(gamePage), nullptr);
    {
        SetHandle rematch = Load("game");
        EXPECT_EQ(loads, 2);
        Collect();
        EXPECT_EQ(frees, 0);
        EXPECT_EQ(Sprite("Dot").Size, Vec2(5, 5));
    }
    Collect();
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(FindPage(gamePage), nullptr);
    EXPECT_EQ(Sprite("Dot").Size, Vec2(1, 1)); // the shared one again
    EXPECT_TRUE(shared.Pages().size() == 1);

    // The frame collects by itself, after its scene change.
    shared = SetHandle();
    Runtime::Frame(1.0f / 60);
    EXPECT_EQ(frees, 2);
    EXPECT_FALSE(Sprite("Dot").Found);
    RemoveListener(listener);
}

TEST(AssetSet, ReadInTheBackgroundShowsOnlyOnceTakenIn) {
    ScratchRoot root;
    WriteToySet(root, "toy");
    WriteToySet(root, "late");
    std::vector<std::pair<std::string, bool>> told;
    const int listener =
        AddListener([&](std::string_view set, std::span<const PageData> pages, std::span<const ClipData>, bool loaded) {
            told.emplace_back(std::string(set), loaded);
            // What is announced can be found at once, with its pages' ids.
            if (loaded) {
                EXPECT_TRUE(HasSprite("Dot"));
                EXPECT_NE(FindPage(pages.front().Id), nullptr);
            }
        });

    // Taken in by the collection after its read ends; until then nothing of it shows.
    SetHandle toy = LoadInBackground("toy");
    ASSERT_TRUE(toy);
    EXPECT_FALSE(HasSprite("Dot"));
    Tasks::WaitIdle();
    EXPECT_FALSE(toy.Ready());
    EXPECT_FALSE(HasSprite("Dot"));
    Collect();
    ASSERT_TRUE(toy.Ready());
    EXPECT_EQ(Sprite("Dot").Size, Vec2(1, 1));
    EXPECT_NE(FindPage(Sprite("Dot").Page), nullptr);
    EXPECT_EQ(Data("Levels/First"), R"({"size": 3})");

    // Load of a set still being read waits for it and takes it in; the two handles hold one set.
    {
        SetHandle background = LoadInBackground("late");
        SetHandle now = Load("late");
        EXPECT_TRUE(background.Ready());
        EXPECT_TRUE(now.Ready());
        EXPECT_EQ(background.Pages().data(), now.Pages().data());
    }
    // Dropped before its read ended: freed without ever being announced, and read anew next time.
    WriteToySet(root, "dropped");
    { SetHandle dropped = LoadInBackground("dropped"); }
    Tasks::WaitIdle();
    Collect();
    const std::vector<std::pair<std::string, bool>> expected{{"toy", true}, {"late", true}, {"late", false}};
    EXPECT_EQ(told, expected);

    // A data file of a set that is not loaded is read without loading the set; a loaded one answers from memory.
    EXPECT_EQ(DataOf("dropped", "Levels/First"), R"({"size": 3})");
    EXPECT_EQ(DataOf("toy", "Levels/First"), R"({"size": 3})");
    EXPECT_EQ(told, expected);

    // A set that cannot be read never becomes ready, logs why, and Finish says so.
    ErrorLines errors;
    SetHandle missing = LoadInBackground("missing");
    EXPECT_FALSE(missing.Finish());
    EXPECT_EQ(errors.Mentioning("no manifest"), 1);
    EXPECT_FALSE(Load("missing"));
    EXPECT_EQ(DataOf("missing", "Levels/First"), "");
    EXPECT_EQ(errors.Mentioning("\"Levels/First\""), 1);
    RemoveListener(listener);
}

TEST(AssetSet, BrokenSetsAndEntriesAreLoggedNotFatal) {
    struct Case {
        const char* What;
        const char* Manifest; // null: no manifest at all
        bool Loads;
        const char* Logged;
    };
    const Case cases[] = {
        {"no manifest", nullptr, false, "no manifest"},
        {"not JSON", "{pages: [", false, "not JSON"},
        {"wrong types", R"({"sprites": {"A": {"page": "zero"}}})", false, "malformed"},
        {"a page path that leaves the set", R"({"pages": [{"file": "../toy/page0.png"}]})", true, "leaves"},
        {"a clip path that leaves the set", R"({"clips": {"B": "/etc/passwd"}})", true, "leaves"},
        {"a sprite outside its page",
         R"({"pages": [{"file": "page0.png"}], "sprites": {"A": {"page": 0, "rect": [6, 0, 4, 4], "size": [4, 4]}}})",
         true, "outside"},
        {"a sprite on a missing page", R"({"sprites": {"A": {"page": 3, "rect": [0, 0, 1, 1], "size": [1, 1]}}})", true,
         "outside"},
        {"a page that is not a PNG", R"({"pages": [{"file": "beep.wav"}]})", true, "page beep.wav"},
        {"a clip that is not a WAV", R"({"clips": {"B": "page0.png"}})", true, "clip \"B\""},
        {"a data file that leaves the set", R"({"data": {"B": "../../etc/passwd"}})", true, "leaves"},
        {"a data file that is missing", R"({"data": {"B": "data/none.txt"}})", true, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ScratchRoot root;
        WriteToySet(root, "bad");
        if (c.Manifest)
            root.Write("bad/manifest.json", c.Manifest);
        else
            fs::remove(root.Path / "bad/manifest.json");
        ErrorLines errors;
        SetHandle bad = Load("bad");
        EXPECT_EQ(bool(bad), c.Loads);
        EXPECT_EQ(errors.Mentioning(c.Logged), 1) << (errors.Lines.empty() ? "no error" : errors.Lines.front());
        EXPECT_FALSE(HasSprite("A"));
        bad = SetHandle();
        Collect();
    }
}

TEST(PngPages, RefuseJunkAndHeadersThatClaimHugeSizes) {
    // A valid 1 x 1 PNG, then the same with its width patched to 100000 (CRC left stale: the size check comes first).
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data), std::size_t(size));
        },
        &png, 1, 1, 4, "\xff\x00\x00\x80", 4);
    std::string error;
    auto page = DecodePng(Bytes(png), error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(std::vector<int>(page->Pixels.begin(), page->Pixels.end()), (std::vector<int>{128, 0, 0, 128}));
    std::string huge = png;
    huge[16] = 0, huge[17] = 1, huge[18] = char(0x86), huge[19] = char(0xA0);
    EXPECT_FALSE(DecodePng(Bytes(huge), error));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
    EXPECT_FALSE(DecodePng(Bytes(std::string("\x89PNG junk")), error));
    EXPECT_FALSE(DecodePng({}, error));
}

TEST(WebpPages, DecodeToPremultipliedPixelsAndRefuseDamage) {
    // A 2 x 2 lossless WebP as the asset pipeline writes them: opaque red, green at half alpha, clear, opaque blue.
    const std::string webp("RIFF\x1e\0\0\0WEBPVP8L\x12\0\0\0\x2f\x01\x40\x00\x10\x98\xff\xf9\x9f\x7f\x01\x41\x61"
                           "\xba\xe7\x85\x64\x44",
                           38);
    std::string error;
    const auto page = DecodePage(Bytes(webp), error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(page->Width, 2);
    EXPECT_EQ(page->Height, 2);
    EXPECT_EQ(std::vector<int>(page->Pixels.begin(), page->Pixels.end()),
              (std::vector<int>{255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0, 0, 0, 255, 255}));

    // The same picture claiming to be 10000 px wide is refused before anything is allocated.
    std::string wide = webp;
    wide[21] = char(0x0F), wide[22] = char(0x67);
    EXPECT_FALSE(DecodePage(Bytes(wide), error));
    EXPECT_NE(error.find("larger"), std::string::npos) << error;
    for (const std::size_t keep : {std::size_t(0), std::size_t(12), std::size_t(30)}) {
        error.clear();
        EXPECT_FALSE(DecodePage(Bytes(webp.substr(0, keep)), error)) << keep << " bytes";
        EXPECT_FALSE(error.empty()) << keep << " bytes";
    }
}

TEST(WavClips, DecodeTheFormsWeWriteAndRefuseTheRest) {
    const std::vector<std::int16_t> samples{0, 32767, -32768, 12, -12, 0};
    struct Case {
        const char* What;
        WavShape Shape;
        bool Decodes;
    };
    const Case cases[] = {
        {"mono", {}, true},
        {"stereo", {.Channels = 2}, true},
        {"extensible mono", {.Extensible = true}, true},
        {"an odd chunk before the data", {.OddChunkFirst = true}, true},
        {"8-bit", {.Bits = 8}, false},
        {"float", {.Format = 3, .Bits = 32}, false},
        {"extensible float", {.Format = 3, .Bits = 32, .Extensible = true}, false},
        {"three channels", {.Channels = 3}, false},
        {"truncated data", {.TruncateBy = 3}, false},
        {"stereo with half a frame", {.Channels = 2, .TruncateBy = 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::int16_t> data = samples;
        if (std::string_view(c.What) == "stereo with half a frame")
            data.push_back(7);
        std::string error;
        auto clip = DecodeWav(Bytes(MakeWav(c.Shape, data)), error);
        ASSERT_EQ(clip.has_value(), c.Decodes) << error;
        if (!clip) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(clip->Channels, c.Shape.Channels);
        EXPECT_EQ(clip->SampleRate, 22050);
        EXPECT_EQ(clip->Samples, data);
    }
    for (std::string junk : {std::string(), std::string("RIFF"), std::string("RIFF\x04\0\0\0WAVE", 12),
                             std::string("RIFF\xff\xff\xff\xffWAVEfmt \xff\xff\xff\x7f", 20)}) {
        std::string error;
        EXPECT_FALSE(DecodeWav(Bytes(junk), error)) << junk.size();
        EXPECT_FALSE(error.empty());
    }
}

// A mono IMA ADPCM WAV around the given blocks; `frames` 0 leaves out the fact chunk.
std::string MakeAdpcmWav(const std::string& blocks, unsigned blockAlign, std::uint32_t frames, int channels = 1) {
    std::string body = "WAVEfmt ";
    Put32(body, 20);
    Put16(body, 0x11);
    Put16(body, unsigned(channels));
    Put32(body, 22050);
    Put32(body, 11100);
    Put16(body, blockAlign);
    Put16(body, 4);
    Put16(body, 2);
    Put16(body, (blockAlign - 4) * 2 + 1);
    if (frames) {
        body += "fact";
        Put32(body, 4);
        Put32(body, frames);
    }
    body += "data";
    Put32(body, std::uint32_t(blocks.size()));
    body += blocks;
    std::string file = "RIFF";
    Put32(file, std::uint32_t(body.size()));
    return file + body;
}

TEST(WavClips, ImaAdpcmStepsByTheStandardTablesAndRefusesBrokenBlocks) {
    // A block starts at its header's sample; code 7 adds 1 3/4 steps (step 7, then 16 as the index moves up 8),
    // code 15 takes the same away; a second block starts afresh from its own header.
    std::string blocks("\x00\x00\x00\x00\x77\xff", 6);
    blocks += std::string("\x10\x27\x00\x00\x07\x00", 6); // 10000, up 11, then code 0: up an eighth step, 3 times
    std::string error;
    auto clip = DecodeWav(Bytes(MakeAdpcmWav(blocks, 6, 0)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Channels, 1);
    EXPECT_EQ(clip->SampleRate, 22050);
    const int down = 41 - (4 + 34 + 17 + 8);         // at index 16, step 34
    const int downAgain = down - (9 + 73 + 36 + 18); // at index 24, step 73
    EXPECT_EQ(clip->Samples, (std::vector<std::int16_t>{0, 11, 41, std::int16_t(down), std::int16_t(downAgain), 10000,
                                                        10011, 10013, 10014, 10015}));
    // The fact chunk cuts the last block's padding.
    clip = DecodeWav(Bytes(MakeAdpcmWav(blocks, 6, 9)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Samples.size(), 9u);

    struct Case {
        const char* What;
        std::string File;
    };
    const Case broken[] = {
        {"a step index past the table", MakeAdpcmWav(std::string("\0\0\x59\0\x77\x77", 6), 6, 0)},
        {"a last block too short for its header", MakeAdpcmWav(blocks + std::string("\0\0", 2), 6, 0)},
        {"more samples claimed than there are", MakeAdpcmWav(blocks, 6, 100)},
        {"stereo", MakeAdpcmWav(blocks, 6, 0, 2)},
        {"blocks too small to hold a sample", MakeAdpcmWav(blocks, 4, 0)},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(DecodeWav(Bytes(c.File), error));
        EXPECT_FALSE(error.empty());
    }
}

std::optional<ClipData> ReadClip(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = DecodeWav(Bytes(bytes), error);
    EXPECT_TRUE(clip) << file << ": " << error;
    return clip;
}

// The clips ship as IMA ADPCM: decoded, a clip that is hard on the codec (a sweep, noise and a pluck at once) has
// every sample in place and its error at least 22 dB below the signal, no sample off by more than a tenth of full
// scale.
TEST(WavClips, ImaAdpcmAsTheBuildWritesItComesBackCloseToTheOriginal) {
    const auto original = ReadClip(fs::path(DUOMINO_ADPCM_CHECK) / "original.wav");
    const auto decoded = ReadClip(fs::path(DUOMINO_ADPCM_CHECK) / "encoded.wav");
    ASSERT_TRUE(original && decoded);
    ASSERT_EQ(decoded->Samples.size(), original->Samples.size());
    EXPECT_EQ(decoded->SampleRate, original->SampleRate);
    double signal = 0, noise = 0;
    int worst = 0;
    for (std::size_t i = 0; i < original->Samples.size(); ++i) {
        const double s = original->Samples[i], d = decoded->Samples[i] - s;
        signal += s * s;
        noise += d * d;
        worst = std::max(worst, int(std::abs(d)));
    }
    ASSERT_GT(signal, 0);
    EXPECT_GT(10 * std::log10(signal / noise), 22.0);
    EXPECT_LT(worst, 3277);
}

// The set the build makes from the shared art: what the theme and the shell will lean on.
TEST(SharedSet, HasTheThemeArtClipsAndFonts) {
    SetRoot(TestSupport::BuiltAssets());
    ErrorLines errors;
    SetHandle shared = Load("shared");
    ASSERT_TRUE(shared);
    for (const char* name : {"ButtonFace", "ButtonLip", "Card", "Pill", "PanelHeader", "SoftShadow"}) {
        SCOPED_TRACE(name);
        const SpriteRecord record = Sprite(name);
        ASSERT_TRUE(record.Found);
        EXPECT_TRUE(record.IsNineSlice());
        // Borders leave a stretchable middle and lie inside the sprite in both measures.
        EXPECT_LT(record.Slice.Left + record.Slice.Right, record.Size.x);
        EXPECT_LT(record.Slice.Top + record.Slice.Bottom, record.Size.y);
        EXPECT_LT(record.SliceUv.Left + record.SliceUv.Right, record.Uv.U1 - record.Uv.U0);
        EXPECT_LT(record.SliceUv.Top + record.SliceUv.Bottom, record.Uv.V1 - record.Uv.V0);
    }
    // The button face is white so the theme can tint it: its middle pixel is opaque white.
    const SpriteRecord face = Sprite("ButtonFace");
    const PageData* page = FindPage(face.Page);
    ASSERT_NE(page, nullptr);
    const int x = int((face.Uv.U0 + face.Uv.U1) / 2 * float(page->Width));
    const int y = int((face.Uv.V0 + face.Uv.V1) / 2 * float(page->Height));
    const std::uint8_t* pixel = &page->Pixels[std::size_t(y * page->Width + x) * 4];
    EXPECT_EQ(std::vector<int>(pixel, pixel + 4), (std::vector<int>{255, 255, 255, 255}));

    for (const char* name : {"Click", "Pop", "Coin", "Tick", "Whistle", "Fanfare", "Lose"}) {
        SCOPED_TRACE(name);
        auto found = std::find_if(shared.Clips().begin(), shared.Clips().end(),
                                  [&](const ClipData& c) { return c.Name == name; });
        ASSERT_NE(found, shared.Clips().end());
        const ClipData& clip = *found;
        EXPECT_EQ(clip.SampleRate, 22050);
        EXPECT_EQ(clip.Channels, 1);
        ASSERT_GT(clip.Samples.size(), 100u);
        EXPECT_GT(Sound(name)->Seconds(), 0.01f);
        // Faded at both ends: no step to click.
        EXPECT_LT(std::abs(clip.Samples.front()), 300);
        EXPECT_LT(std::abs(clip.Samples.back()), 300);
    }
    for (const char* name : {"LilitaOne", "NunitoExtraBold"}) {
        auto bytes = Font(name);
        ASSERT_GT(bytes.size(), 1000u) << name;
        EXPECT_EQ(std::vector<int>(bytes.begin(), bytes.begin() + 4), (std::vector<int>{0, 1, 0, 0})) << name;
    }
    EXPECT_TRUE(errors.Lines.empty()) << errors.Lines.front();
}

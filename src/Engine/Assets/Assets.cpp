#include "Engine/Assets/Assets.hpp"

#include "Engine/Assets/Decode.hpp"
#include "Engine/Assets/SpritePatches.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Runtime/Runtime.hpp"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace Engine::Assets {

namespace {

namespace fs = std::filesystem;

struct LoadedSet;

// A set being read on a background task: the task fills Result and sets Done; the main thread adopts it.
struct BackgroundRead {
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
    std::unique_ptr<LoadedSet> Result; // null when the set could not be read
};

struct LoadedSet {
    std::string Name;
    std::uint64_t Serial = 0;
    int Handles = 0;
    std::vector<PageData> Pages;
    std::map<std::string, SpriteRecord, std::less<>> Sprites;
    std::map<std::string, std::vector<SpritePatch>, std::less<>> Patches; // of video frames stored as patches
    std::vector<ClipData> Clips;
    std::map<std::string, std::size_t, std::less<>> ClipIndex;
    std::vector<std::shared_ptr<Clip>> Playable; // by clip index, made on first use
    std::map<std::string, fs::path, std::less<>> Fonts;
    std::map<std::string, std::string, std::less<>> Data;
    // While it is read in the background: look-ups pass it by until it is adopted.
    std::shared_ptr<BackgroundRead> Reading;
};

constexpr std::uint32_t StandInPageId = 1;

PageData MakeStandInPage() {
    // An 8 x 8 magenta and white checker: plainly not a real picture.
    PageData page{StandInPageId, 8, 8, {}};
    page.Pixels.reserve(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            page.Pixels.insert(page.Pixels.end(), {255, std::uint8_t(magenta ? 0 : 255), 255, 255});
        }
    return page;
}

// Pages and clips are large buffers made and freed as sets come and go. The C library's allocator raises its threshold
// for giving such buffers their own mapping each time one is freed, and then keeps the next ones in its heap, where
// freeing them no longer returns the memory: the process grew with every match and held more than twice what it used.
// A fixed threshold keeps every large buffer in its own mapping, returned as it is freed.
bool ReturnLargeBuffers() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    return true;
}

struct State {
    bool LargeBuffersReturned = ReturnLargeBuffers();
    // The audio's state is made first so that it outlives ours: the clips we hold release their device copies
    // through it when the process ends.
    bool AudioFirst = (Audio::HasDevice(), true);
    // Sets released during a frame go after its scene change: a scene built again at once keeps its set.
    int CollectHook = Runtime::AddHook(FramePhase::AfterFrame, [] { Collect(); });
    std::vector<std::unique_ptr<LoadedSet>> Sets; // in load order
    std::uint64_t NextSerial = 1;
    std::uint32_t NextPageId = StandInPageId + 1;
    std::map<int, Listener> Listeners;
    int NextListener = 1;
    std::set<std::string, std::less<>> Reported;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> FontBytes;
    std::optional<fs::path> Root;
    PageData StandInPage = MakeStandInPage();
    std::shared_ptr<Clip> Silence = std::make_shared<Clip>(ClipData{});
};

State& Get() {
    static State state;
    return state;
}

LoadedSet* FindSet(std::uint64_t serial) {
    for (auto& set : Get().Sets)
        if (set->Serial == serial)
            return set.get();
    return nullptr;
}

// Logs a missing name once, so a frame loop that asks every frame does not flood the log.
void ReportMissing(std::string_view kind, std::string_view name) {
    auto& state = Get();
    std::string key = fmt::format("{}:{}", kind, name);
    if (state.Reported.insert(key).second)
        Log::Error("assets: no {} named \"{}\" in the loaded sets", kind, name);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file named by a manifest stays inside its set's folder: no absolute paths, no "..".
std::optional<fs::path> InsideSet(const fs::path& folder, const std::string& relative) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name())
        return std::nullopt;
    for (const auto& part : rel)
        if (part == "..")
            return std::nullopt;
    return folder / rel;
}

float Number(const nlohmann::json& array, std::size_t index) {
    return array.at(index).get<float>();
}

void Notify(const LoadedSet& set, bool loaded) {
    // Listeners may add or remove listeners; walk a copy.
    auto listeners = Get().Listeners;
    for (auto& [id, listener] : listeners)
        listener(set.Name, set.Pages, set.Clips, loaded);
}

// Reads one set's manifest and files. Broken parts are logged and left out; a missing or unreadable manifest fails.
// Touches no shared state, so it may run on a background task: its pages have no ids yet and its sprites name their
// page by index until Adopt gives them ids.
std::unique_ptr<LoadedSet> ReadSet(std::string_view name, const fs::path& folder) {
    const fs::path manifestPath = folder / "manifest.json";
    auto manifestBytes = ReadFile(manifestPath);
    if (!manifestBytes) {
        Log::Error("assets: set \"{}\" has no manifest at {}", name, manifestPath.string());
        return nullptr;
    }
    nlohmann::json manifest;
    try {
        manifest = nlohmann::json::parse(manifestBytes->begin(), manifestBytes->end());
    } catch (const std::exception& e) {
        Log::Error("assets: the manifest of set \"{}\" is not JSON: {}", name, e.what());
        return nullptr;
    }

    auto set = std::make_unique<LoadedSet>();
    set->Name = std::string(name);
    try {
        // Copies, not references into temporaries: a range-for over items() of a temporary would dangle.
        const nlohmann::json pages = manifest.value("pages", nlohmann::json::array());
        const nlohmann::json sprites = manifest.value("sprites", nlohmann::json::object());
        const nlohmann::json clips = manifest.value("clips", nlohmann::json::object());
        const nlohmann::json fonts = manifest.value("fonts", nlohmann::json::object());
        const nlohmann::json data = manifest.value("data", nlohmann::json::object());
        for (const auto& entry : pages) {
            const std::string file = entry.at("file").get<std::string>();
            auto path = InsideSet(folder, file);
            auto bytes = path ? ReadFile(*path) : std::nullopt;
            std::string error = path ? "cannot read it" : "the path leaves the set's folder";
            std::optional<PageData> page = bytes ? DecodePage(*bytes, error) : std::nullopt;
            if (!page) {
                Log::Error("assets: set \"{}\": page {}: {}", name, file, error);
                page = PageData{}; // keeps the page indices of the sprites; its sprites get the stand-in below
            } else {
                page->Encoded = std::move(*bytes);
            }
            set->Pages.push_back(std::move(*page));
        }
        for (const auto& [spriteName, entry] : sprites.items()) {
            const int pageIndex = entry.at("page").get<int>();
            const auto& rect = entry.at("rect");
            const auto& size = entry.at("size");
            const PageData* page =
                pageIndex >= 0 && pageIndex < int(set->Pages.size()) ? &set->Pages[std::size_t(pageIndex)] : nullptr;
            const float x = Number(rect, 0), y = Number(rect, 1), w = Number(rect, 2), h = Number(rect, 3);
            if (!page || page->Width == 0 || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > float(page->Width) ||
                y + h > float(page->Height)) {
                Log::Error("assets: set \"{}\": sprite \"{}\" lies outside its page", name, spriteName);
                continue;
            }
            SpriteRecord record;
            record.Page = std::uint32_t(pageIndex);
            record.Found = true;
            const float pw = float(page->Width), ph = float(page->Height);
            record.Uv = {x / pw, y / ph, (x + w) / pw, (y + h) / ph};
            record.Size = {Number(size, 0), Number(size, 1)};
            if (entry.contains("pivot"))
                record.Pivot = {Number(entry["pivot"], 0), Number(entry["pivot"], 1)};
            if (entry.contains("slice")) {
                const auto& s = entry["slice"];
                record.Slice = {Number(s, 0), Number(s, 1), Number(s, 2), Number(s, 3)};
                // Units to texture coordinates through the sprite's own pixels per unit.
                const float ux = record.Size.x > 0 ? w / record.Size.x / pw : 0;
                const float uy = record.Size.y > 0 ? h / record.Size.y / ph : 0;
                record.SliceUv = {record.Slice.Left * ux, record.Slice.Top * uy, record.Slice.Right * ux,
                                  record.Slice.Bottom * uy};
            }
            if (entry.contains("patches")) {
                // [x, y, w, h] in the page, then where that goes in the frame, in pixels from its top-left.
                std::vector<SpritePatch> patches;
                for (const auto& patch : entry["patches"]) {
                    const float sx = Number(patch, 0), sy = Number(patch, 1), sw = Number(patch, 2),
                                sh = Number(patch, 3), fx = Number(patch, 4), fy = Number(patch, 5);
                    if (sx < 0 || sy < 0 || sw <= 0 || sh <= 0 || sx + sw > pw || sy + sh > ph || fx < 0 || fy < 0 ||
                        fx + sw > w || fy + sh > h) {
                        Log::Error("assets: set \"{}\": a patch of sprite \"{}\" lies outside its page or frame", name,
                                   spriteName);
                        patches.clear();
                        break;
                    }
                    patches.push_back({{sx / pw, sy / ph, (sx + sw) / pw, (sy + sh) / ph},
                                       {fx / w, fy / h, (fx + sw) / w, (fy + sh) / h}});
                }
                if (!patches.empty())
                    set->Patches.emplace(spriteName, std::move(patches));
            }
            set->Sprites.emplace(spriteName, record);
        }
        for (const auto& [clipName, file] : clips.items()) {
            auto path = InsideSet(folder, file.get<std::string>());
            auto bytes = path ? ReadFile(*path) : std::nullopt;
            std::string error = path ? "cannot read it" : "the path leaves the set's folder";
            std::optional<ClipData> clip = bytes ? DecodeWav(*bytes, error) : std::nullopt;
            if (!clip) {
                Log::Error("assets: set \"{}\": clip \"{}\": {}", name, clipName, error);
                continue;
            }
            clip->Name = clipName;
            set->ClipIndex.emplace(clipName, set->Clips.size());
            set->Clips.push_back(std::move(*clip));
        }
        for (const auto& [fontName, file] : fonts.items()) {
            if (auto path = InsideSet(folder, file.get<std::string>()))
                set->Fonts.emplace(fontName, *path);
            else
                Log::Error("assets: set \"{}\": font \"{}\": the path leaves the set's folder", name, fontName);
        }
        for (const auto& [dataName, file] : data.items()) {
            auto path = InsideSet(folder, file.get<std::string>());
            auto bytes = path ? ReadFile(*path) : std::nullopt;
            if (!bytes) {
                Log::Error("assets: set \"{}\": data \"{}\": {}", name, dataName,
                           path ? "cannot read it" : "the path leaves the set's folder");
                continue;
            }
            set->Data.emplace(dataName, std::string(bytes->begin(), bytes->end()));
        }
    } catch (const std::exception& e) {
        Log::Error("assets: the manifest of set \"{}\" is malformed: {}", name, e.what());
        return nullptr;
    }
    return set;
}

// Gives a set just read its page ids (unique for the process) and points its sprites at them. Main thread.
void Adopt(LoadedSet& set) {
    auto& state = Get();
    for (PageData& page : set.Pages)
        page.Id = state.NextPageId++;
    for (auto& [spriteName, record] : set.Sprites)
        record.Page = set.Pages[record.Page].Id;
}

std::optional<fs::path> FindRoot() {
    if (const char* env = std::getenv("DUOMINO_ASSETS"); env && *env)
        return fs::path(env);
#if defined(__EMSCRIPTEN__)
    return fs::path("/assets");
#else
    std::error_code ec;
    fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    // Beside the executable, or above it (test binaries sit deeper in the build folder than the programs).
    for (int up = 0; !ec && !dir.empty() && up < 6; ++up, dir = dir.parent_path()) {
        if (fs::is_directory(dir / "assets", ec))
            return dir / "assets";
        if (dir == dir.parent_path())
            break;
    }
    return std::nullopt;
#endif
}

} // namespace

const fs::path& Root() {
    auto& state = Get();
    if (!state.Root) {
        state.Root = FindRoot();
        if (!state.Root) {
            Log::Error("assets: no asset folder beside the program; set DUOMINO_ASSETS");
            state.Root = fs::path("assets");
        }
    }
    return *state.Root;
}

void SetRoot(fs::path root) {
    Get().Root = std::move(root);
}

namespace {
std::function<bool()>& ContentPendingTest() {
    static std::function<bool()> test;
    return test;
}
} // namespace

void SetContentPending(std::function<bool()> isPending) {
    ContentPendingTest() = std::move(isPending);
}

bool IsContentPending() {
    const auto& test = ContentPendingTest();
    return test && test();
}

SpriteRecord Sprite(std::string_view name) {
    auto& sets = Get().Sets;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if ((*it)->Reading)
            continue;
        auto found = (*it)->Sprites.find(name);
        if (found != (*it)->Sprites.end())
            return found->second;
    }
    ReportMissing("sprite", name);
    SpriteRecord standIn;
    standIn.Page = StandInPageId;
    standIn.Size = {64, 64};
    return standIn;
}

std::string Data(std::string_view name) {
    auto& sets = Get().Sets;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if ((*it)->Reading)
            continue;
        auto found = (*it)->Data.find(name);
        if (found != (*it)->Data.end())
            return found->second;
    }
    ReportMissing("data file", name);
    return {};
}

std::string DataOf(std::string_view setName, std::string_view name) {
    for (const auto& set : Get().Sets)
        if (set->Name == setName && !set->Reading) {
            auto found = set->Data.find(name);
            if (found != set->Data.end())
                return found->second;
            ReportMissing("data file", name);
            return {};
        }
    const fs::path folder = Root() / fs::path(std::string(setName));
    std::optional<fs::path> path;
    if (auto manifestBytes = ReadFile(folder / "manifest.json")) {
        const nlohmann::json manifest =
            nlohmann::json::parse(manifestBytes->begin(), manifestBytes->end(), nullptr, false);
        if (manifest.is_object() && manifest.contains("data") && manifest["data"].is_object()) {
            const auto& data = manifest["data"];
            if (auto entry = data.find(std::string(name)); entry != data.end() && entry->is_string())
                path = InsideSet(folder, entry->get<std::string>());
        }
    }
    auto bytes = path ? ReadFile(*path) : std::nullopt;
    if (!bytes) {
        ReportMissing("data file", name);
        return {};
    }
    return std::string(bytes->begin(), bytes->end());
}

std::vector<SpritePatch> SpritePatches(std::string_view name) {
    auto& sets = Get().Sets;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if ((*it)->Reading || (*it)->Sprites.find(name) == (*it)->Sprites.end())
            continue;
        auto found = (*it)->Patches.find(name);
        return found != (*it)->Patches.end() ? found->second : std::vector<SpritePatch>{};
    }
    return {};
}

bool HasSprite(std::string_view name) {
    for (auto& set : Get().Sets)
        if (!set->Reading && set->Sprites.find(name) != set->Sprites.end())
            return true;
    return false;
}

std::shared_ptr<Clip> Sound(std::string_view name) {
    auto& state = Get();
    for (auto it = state.Sets.rbegin(); it != state.Sets.rend(); ++it) {
        LoadedSet& set = **it;
        auto found = set.ClipIndex.find(name);
        if (set.Reading || found == set.ClipIndex.end())
            continue;
        // Made on first use rather than at load, so the device (opened by the host) is there to take it.
        set.Playable.resize(set.Clips.size());
        auto& playable = set.Playable[found->second];
        if (!playable)
            playable = std::make_shared<Clip>(set.Clips[found->second]);
        return playable;
    }
    ReportMissing("sound", name);
    return state.Silence;
}

std::span<const std::uint8_t> Font(std::string_view name) {
    auto& state = Get();
    if (auto cached = state.FontBytes.find(name); cached != state.FontBytes.end())
        return cached->second;
    for (auto it = state.Sets.rbegin(); it != state.Sets.rend(); ++it) {
        auto found = (*it)->Fonts.find(name);
        if ((*it)->Reading || found == (*it)->Fonts.end())
            continue;
        auto bytes = ReadFile(found->second);
        if (!bytes || bytes->empty()) {
            Log::Error("assets: font \"{}\" cannot be read from {}", name, found->second.string());
            return {};
        }
        return state.FontBytes.emplace(std::string(name), std::move(*bytes)).first->second;
    }
    ReportMissing("font", name);
    return {};
}

namespace {

// Takes in the set a background read finished, waiting for the read when `wait`; false while it still runs. A set
// that could not be read goes, and its handles hold nothing. Main thread.
bool FinishRead(std::size_t index, bool wait) {
    auto& sets = Get().Sets;
    LoadedSet& set = *sets[index];
    std::unique_ptr<LoadedSet> result;
    {
        BackgroundRead& read = *set.Reading;
        std::unique_lock lock(read.Mutex);
        if (!read.Done && !wait)
            return false;
        read.Finished.wait(lock, [&] { return read.Done; });
        result = std::move(read.Result);
    }
    if (!result) {
        sets.erase(sets.begin() + std::ptrdiff_t(index));
        return true;
    }
    result->Name = std::move(set.Name);
    result->Serial = set.Serial;
    result->Handles = set.Handles;
    Adopt(*result);
    sets[index] = std::move(result);
    Notify(*sets[index], true);
    return true;
}

std::optional<std::size_t> IndexOf(std::string_view setName) {
    auto& sets = Get().Sets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i]->Name == setName)
            return i;
    return std::nullopt;
}

// Adds the set with one handle on it; its serial.
std::uint64_t AddSet(std::unique_ptr<LoadedSet> set) {
    auto& state = Get();
    set->Serial = state.NextSerial++;
    set->Handles = 1;
    state.Sets.push_back(std::move(set));
    return state.Sets.back()->Serial;
}

} // namespace

SetHandle Load(std::string_view setName) {
    auto& state = Get();
    if (auto index = IndexOf(setName)) {
        if (state.Sets[*index]->Reading)
            FinishRead(*index, true);
        if (auto again = IndexOf(setName)) {
            ++state.Sets[*again]->Handles;
            return SetHandle(state.Sets[*again]->Serial);
        }
        return {}; // its background read failed, and said why
    }
    auto set = ReadSet(setName, Root() / fs::path(std::string(setName)));
    if (!set)
        return {};
    Adopt(*set);
    set->Name = std::string(setName);
    SetHandle handle(AddSet(std::move(set)));
    Notify(*state.Sets.back(), true);
    return handle;
}

SetHandle LoadInBackground(std::string_view setName) {
    auto& state = Get();
    if (auto index = IndexOf(setName)) {
        ++state.Sets[*index]->Handles;
        return SetHandle(state.Sets[*index]->Serial);
    }
    auto set = std::make_unique<LoadedSet>();
    set->Name = std::string(setName);
    set->Reading = std::make_shared<BackgroundRead>();
    Tasks::Run([read = set->Reading, name = set->Name, folder = Root() / fs::path(set->Name)] {
        std::unique_ptr<LoadedSet> result;
        try {
            result = ReadSet(name, folder);
        } catch (...) {
            std::lock_guard lock(read->Mutex);
            read->Done = true;
            read->Finished.notify_all();
            throw;
        }
        std::lock_guard lock(read->Mutex);
        read->Result = std::move(result);
        read->Done = true;
        read->Finished.notify_all();
    });
    return SetHandle(AddSet(std::move(set)));
}

void Collect() {
    auto& sets = Get().Sets;
    for (std::size_t i = 0; i < sets.size();) {
        if (sets[i]->Handles > 0) {
            if (sets[i]->Reading) {
                const std::size_t before = sets.size();
                if (FinishRead(i, false) && sets.size() < before)
                    continue; // it failed and went
            }
            ++i;
            continue;
        }
        // Take it out first, so a listener that looks things up no longer finds it. A set still being read was
        // never announced; its task finishes into nothing.
        std::unique_ptr<LoadedSet> gone = std::move(sets[i]);
        sets.erase(sets.begin() + std::ptrdiff_t(i));
        if (!gone->Reading)
            Notify(*gone, false);
    }
}

const PageData* FindPage(std::uint32_t id) {
    auto& state = Get();
    if (id == StandInPageId)
        return &state.StandInPage;
    for (auto& set : state.Sets)
        for (auto& page : set->Pages)
            if (page.Id == id && !set->Reading)
                return &page;
    return nullptr;
}

std::vector<std::uint8_t> TakePixels(std::uint32_t id) {
    auto& state = Get();
    if (id == StandInPageId)
        return state.StandInPage.Pixels; // it has no file: a copy
    PageData* found = nullptr;
    for (auto& set : state.Sets)
        for (auto& page : set->Pages)
            if (page.Id == id && !set->Reading)
                found = &page;
    if (!found || found->Width <= 0)
        return {};
    PageData& page = *found;
    if (!page.Pixels.empty())
        return std::exchange(page.Pixels, {});
    std::string error = "its size changed";
    std::optional<PageData> again = DecodePage(page.Encoded, error);
    if (!again || again->Width != page.Width || again->Height != page.Height) {
        Log::Error("assets: page {} does not decode again: {}", id, error);
        return {};
    }
    return std::move(again->Pixels);
}

int AddListener(Listener listener) {
    auto& state = Get();
    const int id = state.NextListener++;
    state.Listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveListener(int id) {
    Get().Listeners.erase(id);
}

SetHandle::SetHandle(SetHandle&& other) noexcept : Serial(other.Serial) {
    other.Serial = 0;
}

SetHandle& SetHandle::operator=(SetHandle&& other) noexcept {
    if (this != &other) {
        Release();
        Serial = other.Serial;
        other.Serial = 0;
    }
    return *this;
}

SetHandle::~SetHandle() {
    Release();
}

void SetHandle::Release() {
    if (Serial == 0)
        return;
    if (LoadedSet* set = FindSet(Serial))
        --set->Handles;
    Serial = 0;
}

bool SetHandle::Ready() const {
    const LoadedSet* set = FindSet(Serial);
    return set && !set->Reading;
}

bool SetHandle::Pending() const {
    const LoadedSet* set = FindSet(Serial);
    return set && set->Reading;
}

bool SetHandle::Finish() {
    auto& sets = Get().Sets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i]->Serial == Serial) {
            if (sets[i]->Reading)
                FinishRead(i, true);
            break;
        }
    return Ready();
}

std::string_view SetHandle::Name() const {
    const LoadedSet* set = FindSet(Serial);
    return set ? std::string_view(set->Name) : std::string_view();
}

std::span<const PageData> SetHandle::Pages() const {
    const LoadedSet* set = FindSet(Serial);
    return set ? std::span<const PageData>(set->Pages) : std::span<const PageData>();
}

std::span<const ClipData> SetHandle::Clips() const {
    const LoadedSet* set = FindSet(Serial);
    return set ? std::span<const ClipData>(set->Clips) : std::span<const ClipData>();
}

} // namespace Engine::Assets

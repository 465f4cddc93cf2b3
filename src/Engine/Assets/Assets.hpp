#pragma once
// Pictures, sounds and fonts made by the asset pipeline. The build turns each asset folder into a set under the asset
// root (<root>/<set>/manifest.json with its atlas pages, clips and fonts); a set is loaded and freed as a unit: the
// shared one stays for the process, a game's lives while its scene holds the handle. Look-ups by name search every
// loaded set, the most recently loaded first; a name that is not there logs an error naming it and gives a visible
// stand-in, never a crash. Everything here is for the main thread. No GL here: the renderer takes the pixel buffers
// (see AddListener, TakePixels) and keeps no copy of them; sounds come ready to play, as the audio's clips.

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Math.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Assets {

// Edges in from the left, top, right and bottom.
struct Borders {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool IsZero() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
};

// Where a sprite lies in its page, in texture coordinates: (0, 0) is the page's top-left, as its rows are stored.
struct UvRect {
    float U0 = 0, V0 = 0, U1 = 1, V1 = 1;
};

// One picture in an atlas page. A plain value: keep it as long as you like; once its set is freed its page is gone
// and FindPage answers null.
struct SpriteRecord {
    std::uint32_t Page = 0; // the page's id (PageData::Id); unique for the process
    UvRect Uv;
    Vec2 Size{0, 0};        // in the units its SVG was drawn in (canvas units for the shared art)
    Vec2 Pivot{0.5f, 0.5f}; // fractions of Size from the bottom-left, y up
    Borders Slice;          // nine-slice borders in units; all zero when the sprite does not nine-slice
    Borders SliceUv;        // the same borders as fractions of the page (texture coordinates)
    bool Found = false;     // false for the stand-in given for an unknown name

    bool IsNineSlice() const { return !Slice.IsZero(); }
};

// An atlas page: premultiplied RGBA8 rows, top row first. Owned by its set. A set keeps its pages as their files
// were written (compressed, a fraction of the pixels' size) and their decoded pixels only until the renderer takes
// them (TakePixels): a loaded set does not hold its pictures twice.
struct PageData {
    std::uint32_t Id = 0;
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes, or empty once taken
    std::vector<std::uint8_t> Encoded; // the page's file, to decode it again; empty for the stand-in page
};

// The sprite NAME from the loaded sets, or a magenta stand-in (Found false) with an error logged once per name.
// Write the name as a literal where you can: a test checks every Sprite("...") in the sources against the manifests.
SpriteRecord Sprite(std::string_view name);
// The sound NAME ready to play (Audio::Play, Sounds::Play), or a silent stand-in with an error logged once per name.
// Its device copy is made on first use and shared by every caller; the set drops its reference when it is freed, so a
// voice still playing keeps it alive. Write the name as a literal, as for Sprite.
std::shared_ptr<Clip> Sound(std::string_view name);
// The bytes of font NAME (a TTF from a loaded set's fonts), empty with an error logged when there is none. Fonts are
// kept for the process once read, so the bytes stay valid after their set is freed.
std::span<const std::uint8_t> Font(std::string_view name);
// The file data/NAME.* of a loaded set as it was written (a level, a track, a word list), named by its path in data/
// without the extension ("Tracks/Oval"); empty with an error logged when there is none.
std::string Data(std::string_view name);
// The file data/NAME.* of set SET, loaded or not: a set that is not loaded is not loaded for it, only its manifest
// and that file are read (a game's document the shell reads while the game is not open). Empty with an error logged
// when there is none.
std::string DataOf(std::string_view setName, std::string_view name);
// Whether a loaded set has the sprite NAME; for code that picks among optional pictures without an error.
bool HasSprite(std::string_view name);

// While a handle lives, its set stays loaded. Move-only; an empty handle holds nothing.
class SetHandle {
public:
    SetHandle() = default;
    SetHandle(SetHandle&& other) noexcept;
    SetHandle& operator=(SetHandle&& other) noexcept;
    SetHandle(const SetHandle&) = delete;
    SetHandle& operator=(const SetHandle&) = delete;
    ~SetHandle();

    explicit operator bool() const { return Serial != 0; }
    // Whether its set is there to look things up in: false while a background read runs (and for an empty handle
    // or a set that could not be read).
    bool Ready() const;
    // Whether its background read still runs.
    bool Pending() const;
    // Waits for its background read, if one runs, and takes the set in at once; whether it is ready then.
    bool Finish();
    // The set's name, or empty.
    std::string_view Name() const;
    // The set's pages and clips, empty for an empty handle.
    std::span<const PageData> Pages() const;
    std::span<const ClipData> Clips() const; // decoded samples, as read

private:
    friend SetHandle Load(std::string_view);
    friend SetHandle LoadInBackground(std::string_view);
    explicit SetHandle(std::uint64_t serial) : Serial(serial) {}
    void Release();
    std::uint64_t Serial = 0;
};

// Loads set NAME from the asset root, or takes another handle on it when it is still loaded (or released but not yet
// collected). A missing or broken set logs an error and gives an empty handle.
SetHandle Load(std::string_view setName);
// Gives a handle on set NAME at once and reads it on a background task when it is not loaded yet: the reading and
// decoding cost the main thread nothing. Look-ups find it once it is taken in, after the frame in which its read
// ends (Ready tells; Finish or a Load of the same set takes it in at once, waiting for the read). A missing or broken
// set logs an error and its handle never becomes ready.
SetHandle LoadInBackground(std::string_view setName);
// Frees the sets whose last handle went, and takes in the sets whose background read has ended. It runs after each
// frame's scene change (a Runtime hook), so a scene built again at once (a rematch) keeps its set instead of decoding
// it anew; tests may call it themselves.
void Collect();

// The page with this id while its set is loaded; the stand-in page (id of a not-found sprite) is always there.
const PageData* FindPage(std::uint32_t id);

// The pixels of the page with this id, for an upload: the decoded pixels the set holds (which it holds no more), or,
// once they were taken, the page decoded again from its file (a renderer that lost its context). The stand-in
// page's are copied. Empty when there is no such page, or its file no longer decodes to its size (logged).
std::vector<std::uint8_t> TakePixels(std::uint32_t id);

// Told when a set's pages and clips arrive (loaded true) and just before they go (loaded false), so the renderer and
// the sound can make and drop their copies. Returns an id for RemoveListener.
using Listener =
    std::function<void(std::string_view set, std::span<const PageData>, std::span<const ClipData>, bool loaded)>;
int AddListener(Listener listener);
void RemoveListener(int id);

// The folder that holds the sets: $DUOMINO_ASSETS when set, else an `assets` folder beside the executable or above
// it, else /assets on the web. Found on first use; SetRoot overrides it (tests, the driver).
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);

// Whether the host is still bringing sets to the root: the phone downloads only the first set (the shared one) before
// the start and the others while the loading scene shows. A host that brings them sets the test; with none set (the
// desktop, the driver) nothing is pending. The test may not depend on a frame having run.
void SetContentPending(std::function<bool()> isPending);
bool IsContentPending();

} // namespace Engine::Assets

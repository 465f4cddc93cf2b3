#include "Engine/Render/AtlasTextures.hpp"

#include "Engine/Render/Texture.hpp"

#include <memory>
#include <unordered_map>

namespace Engine {

namespace {

struct Pages {
    std::unordered_map<std::uint32_t, std::shared_ptr<Texture>> Textures;
    int Listener = 0;

    Pages() {
        // A set's pages go with it; their textures must not outlive them (the ids are never reused, so a stale
        // texture could not be found again, but it would hold its memory).
        Listener = Assets::AddListener(
            [this](std::string_view, std::span<const Assets::PageData> pages, std::span<const ClipData>, bool loaded) {
                if (loaded)
                    return;
                for (const Assets::PageData& page : pages)
                    Textures.erase(page.Id);
            });
    }
};

Pages& State() {
    static Pages pages;
    return pages;
}

} // namespace

const Texture* AtlasTextures::Page(std::uint32_t pageId) {
    Pages& state = State();
    if (auto it = state.Textures.find(pageId); it != state.Textures.end())
        return it->second.get();
    const Assets::PageData* page = Assets::FindPage(pageId);
    if (!page || page->Width <= 0 || page->Height <= 0)
        return nullptr;
    // The texture takes the page's pixels when it is uploaded, so neither it nor the set keeps them after; a lost GL
    // context decodes the page again from the file its set keeps. Making it copies nothing.
    TextureOptions options;
    options.Reload = [pageId, width = page->Width, height = page->Height] {
        std::vector<std::uint8_t> pixels = Assets::TakePixels(pageId);
        return pixels.empty() ? Image{} : Image{width, height, 4, std::move(pixels)};
    };
    auto texture = Texture::FromSource(page->Width, page->Height, std::move(options));
    const Texture* raw = texture.get();
    state.Textures.emplace(pageId, std::move(texture));
    return raw;
}

std::size_t AtlasTextures::Count() {
    return State().Textures.size();
}

SpriteFrame ToFrame(const Assets::SpriteRecord& sprite) {
    SpriteFrame frame;
    frame.Texture = AtlasTextures::Page(sprite.Page);
    frame.UvMin = {sprite.Uv.U0, sprite.Uv.V0};
    frame.UvMax = {sprite.Uv.U1, sprite.Uv.V1};
    frame.Size = sprite.Size;
    frame.Pivot = sprite.Pivot;
    frame.Border = {sprite.Slice.Left, sprite.Slice.Bottom, sprite.Slice.Right, sprite.Slice.Top};
    return frame;
}

} // namespace Engine

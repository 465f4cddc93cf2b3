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
    if (!page || page->Width <= 0 || page->Height <= 0 ||
        page->Pixels.size() != static_cast<std::size_t>(page->Width) * page->Height * 4)
        return nullptr;
    // The set keeps its pages' pixels while loaded: the texture reads them when it is uploaded (and again after a
    // lost GL context) rather than copy them when it is made, which the first frame that draws a page would pay for.
    TextureOptions options;
    options.Reload = [pageId] {
        const Assets::PageData* again = Assets::FindPage(pageId);
        return again ? Image{again->Width, again->Height, 4, again->Pixels} : Image{};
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

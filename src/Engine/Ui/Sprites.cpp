/*
 * Turns asset names into things the UI can draw with, building textures and fonts on first use and
 * keeping them in one shared cache. SpriteOf reads a sprite's record and gets its page's texture
 * through PageTexture, so sprites on the same page share one texture. Textures leave the cache
 * when their page is unloaded, while fonts stay.
 */
#include "Engine/Ui/Sprites.hpp"

#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Text/Font.hpp"

#include <map>
#include <string>

namespace Engine::Ui {

namespace {
struct Cache {
    std::map<std::uint32_t, std::shared_ptr<Texture>> Pages;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<Font>, std::less<>> Fonts;
    int Listener = 0;
};
Cache& Get() {
    static Cache cache;
    // 0 means not registered yet, so the first use of the cache adds the listener.
    if (cache.Listener == 0) {
        cache.Listener = Assets::AddListener(
            [](std::string_view, std::span<const Assets::PageData> pages, std::span<const ClipData>, bool loaded) {
                if (loaded)
                    return;
                for (const Assets::PageData& page : pages)
                    Get().Pages.erase(page.Id);
            });
    }
    return cache;
}

const Texture* PageTexture(std::uint32_t id) {
    auto& pages = Get().Pages;
    if (auto it = pages.find(id); it != pages.end())
        return it->second.get();
    const Assets::PageData* page = Assets::FindPage(id);
    // A failure is not stored, so a page that loads later is found by the next call.
    if (!page || page->Width <= 0 || page->Height <= 0)
        return nullptr;
    Image image;
    image.Width = page->Width;
    image.Height = page->Height;
    image.Pixels = page->Pixels;
    auto texture = Texture::Create(std::move(image));
    // The cache owns the texture; this pointer must not be kept past the page's unloading.
    const Texture* raw = texture.get();
    pages.emplace(id, std::move(texture));
    return raw;
}
} // namespace

SpriteFrame SpriteOf(std::string_view name) {
    const Assets::SpriteRecord record = Assets::Sprite(name);
    SpriteFrame frame;
    frame.Texture = PageTexture(record.Page);
    frame.UvMin = {record.Uv.U0, record.Uv.V0};
    frame.UvMax = {record.Uv.U1, record.Uv.V1};
    frame.Size = record.Size;
    frame.Pivot = record.Pivot;
    // The order is left, bottom, right, top, unlike that of Edges.
    frame.Border = {record.Slice.Left, record.Slice.Bottom, record.Slice.Right, record.Slice.Top};
    return frame;
}

std::shared_ptr<Font> FontOf(std::string_view name) {
    auto& fonts = Get().Fonts;
    if (auto it = fonts.find(name); it != fonts.end())
        return it->second;
    const auto bytes = Assets::Font(name);
    std::shared_ptr<Font> font;
    if (!bytes.empty()) {
        try {
            font = Font::Create(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), std::string(name));
        } catch (const std::exception& e) {
            Log::Error("ui: font \"{}\" cannot be read: {}", name, e.what());
        }
    }
    // A missing or unreadable font is stored as null too, so later calls return null without
    // another attempt or log line.
    fonts.emplace(std::string(name), font);
    return font;
}

} // namespace Engine::Ui

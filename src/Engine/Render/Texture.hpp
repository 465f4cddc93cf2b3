#pragma once
// A texture the renderer samples: an atlas page, a font's distance-field page, or a render texture that a camera
// draws into. Pixels are premultiplied RGBA8 (or one 8-bit channel for distance fields). The owner (an atlas, a font,
// a scene) holds it by shared_ptr; draw lists point at it only for the frame they are built in. The GL object is made
// on first use by the renderer, so a texture can be created, and counted, with no GL context at all.

#include "Engine/Core/Math.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Decoded pixels: `Width` x `Height`, rows top to bottom, premultiplied RGBA8 unless a user says otherwise.
struct Image {
    int Width = 0;
    int Height = 0;
    int Channels = 4;
    std::vector<std::uint8_t> Pixels;

    static Image Filled(int width, int height, Color color);
    std::uint8_t* At(int x, int y) { return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * Channels; }
    const std::uint8_t* At(int x, int y) const {
        return Pixels.data() + (static_cast<std::size_t>(y) * Width + x) * Channels;
    }
};

enum class TextureFormat : std::uint8_t { Rgba8, R8 };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

struct TextureOptions {
    TextureWrap Wrap = TextureWrap::Clamp;
    bool Mipmaps = false;
    // Keep the CPU copy after upload (textures that change, such as a font's pages).
    bool KeepPixels = false;
    // Where the pixels come from again when a new GL context needs them and no CPU copy was kept (an atlas page
    // reads them from its loaded set). Empty: such a texture comes back blank after a lost context.
    std::function<Image()> Reload;
};

class Texture {
public:
    // A texture from pixels (RGBA8 for four channels, R8 for one).
    Texture(Image image, TextureOptions options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Image image, TextureOptions options = {}) {
        return std::make_shared<Texture>(std::move(image), options);
    }
    // An RGBA8 texture whose pixels come from options.Reload when it is first uploaded (and again after a lost
    // context), with no copy of its own: making one costs nothing, however large (an atlas page of a loaded set).
    static std::shared_ptr<Texture> FromSource(int width, int height, TextureOptions options);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    TextureFormat Format() const { return format_; }
    const TextureOptions& Options() const { return options_; }
    // Bytes this texture takes on the GPU (mip levels included).
    std::size_t Bytes() const { return bytes_; }

    // For textures that change: the pixels, and a mark that they must be uploaded again.
    Image& Pixels() { return image_; }
    void MarkDirty() { dirty_ = true; }

    // All live textures' bytes: what the driver reports as resident.
    static std::size_t ResidentBytes();
    // Whether `texture` points at a texture that still exists.
    static bool IsAlive(const Texture* texture);

    // The renderer's side. Binds the GL texture to the current unit, uploading first when needed.
    void Bind() const;
    // A new GL context began: GL objects made in an earlier one are forgotten and made again on use.
    static void NewContext();
    // The context GL objects are made in now: 0 before the first, counting up with each new one.
    static unsigned CurrentContext();

protected:
    // A render texture's colour target: no pixels, just storage.
    Texture(int width, int height);
    struct SourcedTag {};
    Texture(SourcedTag, int width, int height, TextureOptions options);
    // True when the GL object must be made (again) for the current context.
    bool Stale() const;
    mutable unsigned glName_ = 0;
    mutable unsigned context_ = 0;

private:
    void Upload() const;

    mutable Image image_;
    TextureOptions options_;
    int width_ = 0, height_ = 0;
    TextureFormat format_ = TextureFormat::Rgba8;
    std::size_t bytes_ = 0;
    mutable bool dirty_ = true;
    bool storageOnly_ = false;
};

// A texture that cameras draw into: colour plus depth and stencil. Sample it like any other texture.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    static std::shared_ptr<RenderTexture> Create(int width, int height) {
        return std::make_shared<RenderTexture>(width, height);
    }
    // Binds its framebuffer for drawing, making it on first use.
    void BindTarget() const;

private:
    mutable unsigned framebuffer_ = 0;
    mutable unsigned depthStencil_ = 0;
    mutable unsigned targetContext_ = 0;
};

} // namespace Engine

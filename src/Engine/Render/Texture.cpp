/*
 * Keeps the CPU and GPU sides of textures in step. Constructors only check sizes, add to the byte
 * total and register the object; the first Bind makes the GL object and uploads. NewContext raises
 * a counter, and a texture whose recorded context differs from it counts as stale, so its next
 * Bind makes it again, asking Reload for pixels when no CPU copy is left. A render texture adds a
 * framebuffer and a depth-stencil buffer, remade whenever its colour texture has moved to another
 * context.
 */
#include "Engine/Render/Texture.hpp"

#include "Engine/Render/Gl.hpp"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace Engine {

namespace {
std::atomic<std::size_t> residentBytes{0};
// Counts GL contexts made by renderers; 0 means none yet.
unsigned currentContext = 0;

// Textures are made and dropped on the main thread only.
std::unordered_set<const Texture*>& Live() {
    static std::unordered_set<const Texture*> live;
    return live;
}

// A full mip chain adds 1/4 + 1/16 + ... of the base, close to a third: 256 x 256 RGBA8 is 262144
// bytes, or 349525 with mipmaps. Widening the first factor to size_t keeps the product from
// overflowing int.
std::size_t BytesOf(int width, int height, int channels, bool mipmaps) {
    const std::size_t base = static_cast<std::size_t>(width) * height * channels;
    return mipmaps ? base + base / 3 : base;
}
} // namespace

Image Image::Filled(int width, int height, Color color) {
    Image image{width, height, 4, {}};
    image.Pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // Colour is multiplied by alpha before rounding, since pixels are stored premultiplied: (1,
    // 0.5, 0, 0.5) becomes 128, 64, 0, 128.
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(std::lround(Clamp01(color.R * color.A) * 255)),
                                  static_cast<std::uint8_t>(std::lround(Clamp01(color.G * color.A) * 255)),
                                  static_cast<std::uint8_t>(std::lround(Clamp01(color.B * color.A) * 255)),
                                  static_cast<std::uint8_t>(std::lround(Clamp01(color.A) * 255))};
    for (std::size_t i = 0; i < image.Pixels.size(); i += 4)
        for (int c = 0; c < 4; ++c)
            image.Pixels[i + c] = rgba[c];
    return image;
}

// The size is read from image_, not from the moved-from parameter; this relies on image_ being
// declared before width_ and height_.
Texture::Texture(Image image, TextureOptions options)
    : image_(std::move(image)), options_(options), width_(image_.Width), height_(image_.Height) {
    // All checks come before the byte count and the registration: a constructor that throws gets
    // no destructor call to undo them.
    if (width_ <= 0 || height_ <= 0 || (image_.Channels != 4 && image_.Channels != 1) ||
        image_.Pixels.size() != static_cast<std::size_t>(width_) * height_ * image_.Channels)
        throw std::invalid_argument("texture: pixels do not match the size");
    format_ = image_.Channels == 1 ? TextureFormat::R8 : TextureFormat::Rgba8;
    bytes_ = BytesOf(width_, height_, image_.Channels, options_.Mipmaps);
    residentBytes += bytes_;
    Live().insert(this);
}

Texture::Texture(int width, int height) : width_(width), height_(height), storageOnly_(true) {
    if (width_ <= 0 || height_ <= 0)
        throw std::invalid_argument("render texture: empty size");
    // Both attachments take 4 bytes a pixel, so a 100 x 50 target counts 20000 + 20000 = 40000
    // bytes.
    bytes_ = BytesOf(width_, height_, 4, false) + BytesOf(width_, height_, 4, false); // colour, depth-stencil
    residentBytes += bytes_;
    Live().insert(this);
}

Texture::Texture(SourcedTag, int width, int height, TextureOptions options)
    : image_{width, height, 4, {}}, options_(std::move(options)), width_(width), height_(height) {
    // The pixel vector starts empty here, so Reload is the only place the first upload can get its
    // contents from.
    if (width_ <= 0 || height_ <= 0 || !options_.Reload)
        throw std::invalid_argument("texture: a sourced texture needs a size and a source");
    bytes_ = BytesOf(width_, height_, 4, options_.Mipmaps);
    residentBytes += bytes_;
    Live().insert(this);
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, TextureOptions options) {
    // make_shared cannot reach the protected constructor, hence the plain new.
    return std::shared_ptr<Texture>(new Texture(SourcedTag{}, width, height, std::move(options)));
}

Texture::~Texture() {
    residentBytes -= bytes_;
    Live().erase(this);
    // A name from an earlier context went with that context; the same number may now belong to
    // another texture, so it must not be deleted.
    if (glName_ && !Stale())
        glDeleteTextures(1, &glName_);
}

bool Texture::IsAlive(const Texture* texture) {
    // The pointer is only compared as an address, not followed, so a dangling one may be passed.
    return texture && Live().count(texture) != 0;
}

void Texture::NewContext() {
    ++currentContext;
}

unsigned Texture::CurrentContext() {
    return currentContext;
}

bool Texture::Stale() const {
    // Before the first NewContext both values are 0 and nothing is stale, which is why callers
    // also test whether the GL name exists.
    return context_ != currentContext;
}

std::size_t Texture::ResidentBytes() {
    return residentBytes.load();
}

void Texture::Bind() const {
    if (!glName_ || Stale()) {
        // A texture uploaded in an earlier context lost its CPU copy then, and a sourced one never had one: take the
        // pixels from their source.
        if (!storageOnly_ && image_.Pixels.empty() && options_.Reload) {
            Image again = options_.Reload();
            // Pixels of another shape are refused, because the upload reads exactly width_ x
            // height_ pixels in the format fixed at construction.
            if (again.Width == width_ && again.Height == height_ && again.Channels == image_.Channels &&
                again.Pixels.size() == static_cast<std::size_t>(width_) * height_ * again.Channels)
                image_ = std::move(again);
        }
        glGenTextures(1, &glName_);
        context_ = currentContext;
        // A new GL name has no storage yet, so the upload is forced even if the pixels have not
        // changed.
        dirty_ = true;
    }
    // Must come before Upload, whose calls act on whichever texture is bound.
    glBindTexture(GL_TEXTURE_2D, glName_);
    if (dirty_)
        Upload();
}

void Texture::Upload() const {
    dirty_ = false;
    const GLint wrap = options_.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL's default minifying filter expects mip levels; a texture without them would be incomplete
    // and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options_.Mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (storageOnly_) {
        // A null pointer allocates the storage and leaves its contents undefined until something
        // is drawn into it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        return;
    }
    // Rows are tightly packed. With GL's default alignment of 4, an R8 row 5 pixels wide would be
    // read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == TextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, image_.Pixels.data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.Pixels.data());
    if (options_.Mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    // Only the pixel memory goes; width, height and channels stay in image_, and Bind compares
    // reloaded pixels with them.
    if (!options_.KeepPixels) {
        image_.Pixels.clear();
        image_.Pixels.shrink_to_fit();
    }
}

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {}

RenderTexture::~RenderTexture() {
    // Only objects made in the current context are deleted here. The colour texture is left to the
    // base destructor, which runs next.
    if (targetContext_ != context_ || Stale())
        return;
    if (framebuffer_)
        glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_)
        glDeleteRenderbuffers(1, &depthStencil_);
}

void RenderTexture::BindTarget() const {
    // The last test catches a texture that was sampled first in a new context: Bind has already
    // renewed it, so it is no longer stale, but the framebuffer still belongs to the old context.
    if (!framebuffer_ || Stale() || targetContext_ != context_) {
        // Bind comes first because it may create the colour texture and update context_, and both
        // are used below.
        Bind();
        targetContext_ = context_;
        glGenRenderbuffers(1, &depthStencil_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, Width(), Height());
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glName_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("render texture: framebuffer incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

} // namespace Engine

/*
 * Resolves a picture to a drawable frame; a held record wins over the name.
 */
#include "Engine/Ui/Picture.hpp"

#include "Engine/Render/AtlasTextures.hpp"

namespace Engine::Ui {

SpriteFrame Picture::Frame() const {
    if (hasRecord_)
        return ToFrame(record_);
    if (name_.empty())
        return {};
    return ToFrame(Assets::Sprite(name_));
}

} // namespace Engine::Ui

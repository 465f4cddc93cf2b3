#pragma once
// A picture of the loaded asset sets, as UI calls take it: by name ("Coin"), or as the record of
// Assets::Sprite("Coin"), which the asset name test checks against the sets. An empty picture shows nothing.

#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/DrawList.hpp"

#include <string>
#include <string_view>

namespace Engine::Ui {

class Picture {
public:
    Picture() = default;
    Picture(const char* name) : name_(name ? name : "") {}
    Picture(std::string_view name) : name_(name) {}
    Picture(const Assets::SpriteRecord& record) : record_(record), hasRecord_(true) {}

    bool Empty() const { return !hasRecord_ && name_.empty(); }
    // The frame to draw; a name no set has gives the assets' stand-in and their logged error.
    SpriteFrame Frame() const;

private:
    std::string name_;
    Assets::SpriteRecord record_;
    bool hasRecord_ = false;
};

} // namespace Engine::Ui

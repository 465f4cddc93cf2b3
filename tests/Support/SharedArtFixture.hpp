#pragma once
// A fixture over an engine fixture (`Base`) for screens and games on real frames: the shared art set loaded once for
// the suite, a scene of a camera at the menus' height to open, and fingers that tap an element where it shows.

#include "Engine/Assets/Assets.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace TestSupport {

template <class Base>
class SharedArtFixture : public Base {
protected:
    static void SetUpTestSuite() {
        Engine::Assets::SetRoot(TestSupport::BuiltAssets());
        shared_ = std::make_unique<Engine::Assets::SetHandle>(Engine::Assets::Load("shared"));
    }
    static void TearDownTestSuite() { shared_.reset(); }

    // Registers the scene `name`: a camera at the menus' half-height (over `background`, when one is given), then
    // what `more` builds in the root.
    static void RegisterMenuScene(const std::string& name, std::optional<Engine::Color> background = {},
                                  std::function<void(Engine::Node&)> more = {}) {
        Engine::SceneManager::Register(name, [background, more = std::move(more)](Engine::Node& root) {
            auto& camera = root.AddChild("Camera").Add<Engine::Camera>();
            camera.HalfHeight = Engine::Ui::Canvas::MenuHalfHeight;
            if (background)
                camera.Background = *background;
            if (more)
                more(root);
        });
    }

    // Where an element's centre shows, in pixels from the screen's top left.
    static Engine::Vec2 ScreenCenter(const Engine::Node& node) {
        Engine::Ui::Layout::Force();
        for (const Engine::Node* at = &node; at; at = at->Parent())
            if (auto* canvas = at->Get<Engine::Ui::Canvas>())
                return canvas->WorldToScreen(Engine::Ui::RectOf(const_cast<Engine::Node&>(node)).WorldCenter());
        ADD_FAILURE() << node.Name() << " is on no canvas";
        return {-1, -1};
    }
    // A finger down and up again a frame later, at a point in pixels or where an element shows.
    static void Tap(Engine::Vec2 at, int finger = 1) {
        Engine::Input::Queue(finger, Engine::FingerEvent::Down, at);
        Base::Frames(1);
        Engine::Input::Queue(finger, Engine::FingerEvent::Up, at);
        Base::Frames(1);
    }
    static void Tap(const Engine::Node& node, int finger = 1) { Tap(ScreenCenter(node), finger); }
    static void Seconds(float seconds) { Base::Frames(static_cast<int>(seconds / Engine::Time::FrameSeconds + 0.5f)); }

    static inline std::unique_ptr<Engine::Assets::SetHandle> shared_;
};

} // namespace TestSupport

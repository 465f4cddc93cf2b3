#pragma once
// Real frames with the shared art loaded, a 1080 x 1920 screen, a camera, and fingers that tap an element where it
// shows on the screen.
#include "App/UI/ServiceOverlay/Overlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Support/EngineFixture.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <memory>

namespace ServiceScreensTest {

using namespace Engine;

class ScreensFixture : public TestSupport::EngineFixture {
protected:
    static void SetUpTestSuite() {
        Assets::SetRoot(DUOMINO_BUILT_ASSETS);
        shared_ = std::make_unique<Assets::SetHandle>(Assets::Load("shared"));
    }
    static void TearDownTestSuite() { shared_.reset(); }

    void SetUp() override {
        Screen::Set({1080, 1920});
        SceneManager::Register("ScreensTest", [](Node& root) {
            auto& camera = root.AddChild("Camera").Add<Camera>();
            camera.HalfHeight = Ui::Canvas::MenuHalfHeight;
            camera.Background = Ui::Theme::Night;
        });
        EngineFixture::SetUp();
        ASSERT_TRUE(*shared_) << "the shared asset set is built with the tests";
        SceneManager::Load("ScreensTest");
        Zintworks::ZintTools::GlobalActionQueue::Instance();
        Frames(1);
    }
    void TearDown() override {
        Input::CancelAll();
        Frames(2);
        // The overlay outlives scenes; each test starts without it.
        Zintworks::Duomino::ServiceScreens::OverlayCanvas().Parent()->Destroy();
        Frames(1);
        EngineFixture::TearDown();
    }

    // Where an element's centre shows, in pixels from the screen's top left.
    static Vec2 ScreenCenter(const Node& node) {
        Ui::Layout::Force();
        for (const Node* at = &node; at; at = at->Parent())
            if (auto* canvas = at->Get<Ui::Canvas>())
                return canvas->WorldToScreen(Ui::RectOf(const_cast<Node&>(node)).WorldCenter());
        ADD_FAILURE() << node.Name() << " is on no canvas";
        return {-1, -1};
    }
    static void Tap(const Node& node, int finger = 1) {
        const Vec2 at = ScreenCenter(node);
        Input::Queue(finger, FingerEvent::Down, at);
        Frames(1);
        Input::Queue(finger, FingerEvent::Up, at);
        Frames(1);
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / Time::FrameSeconds + 0.5f)); }

    static inline std::unique_ptr<Assets::SetHandle> shared_;
};

} // namespace ServiceScreensTest

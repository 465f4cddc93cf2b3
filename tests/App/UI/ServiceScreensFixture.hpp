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
#include "Support/SharedArtFixture.hpp"
#include "Systems/GlobalActionQueue.hpp"

#include <memory>

namespace ServiceScreensTest {

using namespace Engine;

class ScreensFixture : public TestSupport::SharedArtFixture<TestSupport::EngineFixture> {
protected:
    void SetUp() override {
        Screen::Set({1080, 1920});
        RegisterMenuScene("ScreensTest", Ui::Theme::Night);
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
};

} // namespace ServiceScreensTest

#include "Engine/Ui/Frame.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Ui/Draw.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Pointers.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/ScrollView.hpp"

namespace Engine::Ui {

void Frame::Install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    Runtime::AddHook(FramePhase::Input, [] { Pointers::Dispatch(); });
    Runtime::AddHook(FramePhase::Layout, [] { LayoutStep(); });
    Graphics::Install();
    Graphics::AddDrawer([](DrawList& list) { DrawCanvases(list); });
}

void Frame::LayoutStep() {
    Layout::Force();
    // Listeners of scroll views resize and rebind what they show; lay that out before it is drawn.
    const auto version = Rect::Version();
    if (ScrollView::StepAll(Time::RealDelta()) && Rect::Version() != version)
        Layout::Force();
}

} // namespace Engine::Ui

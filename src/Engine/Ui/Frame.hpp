#pragma once
// The UI's place in the frame: pointer dispatch in the input step; in the layout step, the layout pass, then the
// scroll views' movement and change events, then layout again for what those changed; the UI's drawing in the draw
// step. Installed once, by the first canvas.

namespace Engine::Ui {

class Frame {
public:
    static void Install();
    // The layout step on its own (tests and tools that do not run the whole frame).
    static void LayoutStep();
};

} // namespace Engine::Ui

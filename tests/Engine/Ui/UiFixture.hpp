/*
 * Runs UI components under real frames and turns the pointer events they get into strings that a
 * test can compare. SetUp builds a scene with an empty canvas; a test hangs elements on it with
 * Element, gives them recorders and presses through Down, Move and Up, which queue the input and
 * run the frame that handles it. The recorders append to one shared journal, so the order of its
 * entries is the order of the calls across elements. TearDown lets go of the fingers before it
 * unloads the scene.
 */
#pragma once
// A scene with one canvas on a 1080 x 1920 screen, where a screen pixel is a canvas unit, and fingers to press it.
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Events.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Pointers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UiTest {

using namespace Engine;
using namespace Engine::Ui;

// Outlives a test, so SetUp has to empty it or the next test would start with old entries.
inline std::vector<std::string> journal;

// Writes every pointer event it gets into the journal as "Name.Event".
class Recorder : public Component,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::function<void(PointerEvent&)> OnClickDo;
    PointerEvent Last;

    void OnPointerEnter(PointerEvent& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEvent& e) override { Note("Exit", e); }
    void OnPointerDown(PointerEvent& e) override { Note("Down", e); }
    void OnPointerUp(PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(PointerEvent& e) override {
        Note("Click", e);
        // Note has already copied the event, so what the callback changes in it does not show in
        // Last.
        if (OnClickDo)
            OnClickDo(e);
    }

protected:
    void Note(const char* what, PointerEvent& e) {
        // Finger 0 gets no suffix: with the tag A, a press reads "A.Down" for finger 0 and
        // "A.Down#2" for finger 2.
        journal.push_back(tag_ + "." + what + (e.FingerId ? "#" + std::to_string(e.FingerId) : ""));
        Last = e;
    }
    std::string tag_;
};

// Also takes drags.
class DragRecorder : public Recorder,
                     public InitializeDragHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
public:
    using Recorder::Recorder;
    bool SwitchOffThreshold = false;
    void OnInitializeDrag(PointerEvent& e) override {
        Note("InitDrag", e);
        // Changed on the event itself after Note has copied it, so Last still holds the value from
        // before.
        if (SwitchOffThreshold)
            e.UseDragThreshold = false;
    }
    void OnBeginDrag(PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("EndDrag", e); }
};

// Steps by a fixed time and not by the clock, so a test that counts frames repeats.
inline void Frame() {
    Runtime::Frame(Time::FrameSeconds);
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set({1080, 1920});
        SceneManager::Register("UiTest", [](Node&) {});
        SceneManager::Load("UiTest");
        Runtime::SetPhysicsEnabled(false);
        Frame();
        Node& node = SceneManager::Current().Root().AddChild("Canvas");
        canvas = &node.Add<Canvas>();
        journal.clear();
    }
    void TearDown() override {
        Input::CancelAll();
        Frame();
        Frame();
        SceneManager::UnloadAll();
        Frame();
        // These settings are not part of the scene, so values a test chose would otherwise carry
        // into the next one.
        Pointers::SetDragThreshold(-1);
        Pointers::SetDragThresholdEnabled(true);
        Screen::Set({1080, 1920});
    }

    Node& CanvasNode() { return canvas->GetNode(); }

    // An element with a hit area, centred at `center` in pixels from the screen's top left.
    Node& Element(Node& parent, const std::string& name, Vec2 center, Vec2 size) {
        Node& node = parent.AddChild(name);
        Rect& rect = RectOf(node);
        rect.SetSize(size);
        // Placed in world space, so the centre means the same screen point whatever parent the
        // element hangs from.
        const Vec3 world = canvas->ScreenToWorld(center);
        node.SetWorldPosition(Vec2(world));
        rect.SetPosition(rect.Position()); // keep the Rect in step with the move
        node.Add<HitArea>();
        return node;
    }

    // Returns after the frame, so the journal can be read at once. Two calls take two frames:
    // fingers that must land in the same frame have to be queued by the test itself.
    static void Down(int finger, Vec2 at) {
        Input::Queue(finger, FingerEvent::Down, at);
        Frame();
    }
    static void Move(int finger, Vec2 at) {
        Input::Queue(finger, FingerEvent::Move, at);
        Frame();
    }
    static void Up(int finger, Vec2 at) {
        Input::Queue(finger, FingerEvent::Up, at);
        Frame();
    }

    // Points into the scene, so it is good from SetUp until TearDown unloads the scene.
    Canvas* canvas = nullptr;
};

} // namespace UiTest

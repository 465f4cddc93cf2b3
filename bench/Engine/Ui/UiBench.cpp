// A home-screen-like list: nine category rows in a vertical scroll view, each a title and a sideways strip of game
// thumbnails (34 in all), every thumbnail a button with its picture, accent, title, lock and badge. Text is set in
// the shared set's font. Per frame the
// list moves under a dragging finger and three still ones, and the UI lays out and hit-tests it.
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Draw.hpp"
#include "Engine/Ui/Frame.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Pointers.hpp"
#include "Engine/Ui/ScrollView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Ui;

namespace {

constexpr int RowGames[] = {2, 4, 4, 7, 9, 1, 2, 3, 2}; // 34 thumbnails

// An element with a flat image (the thumbnails' art would be atlas sprites: the same quads).
Node& Box(Node& parent, const char* name, Vec2 size, Anchor anchor, bool hit = true) {
    Node& node = parent.AddChild(name);
    Rect& rect = RectOf(node);
    rect.SetSize(size);
    rect.SetAnchor(anchor);
    if (hit)
        node.Add<ImageView>();
    return node;
}

TextView& Text(Node& parent, const char* text, float size) {
    Node& node = Box(parent, "Text", {0, 0}, Anchor::Fill, false);
    auto& label = node.Add<TextView>();
    label.SetFont(FindFont("LilitaOne"));
    label.SetText(text);
    label.Settings.Size = size;
    label.Settings.VerticalAlign = TextVerticalAlign::Middle;
    return label;
}

struct HomeList {
    ScrollView* List = nullptr;
    int Nodes = 0;

    void Build() {
        Screen::Set({1080, 1920});
        // Made after the assets' own state, so it is freed before it at exit.
        static Assets::SetHandle shared = Assets::Load("shared");
        SceneManager::Register("Bench", [this](Node& root) {
            root.AddChild("Camera").Add<Camera>();
            Node& canvasNode = root.AddChild("Canvas");
            canvasNode.Add<Canvas>().Fit();
            Node& scroll = Box(canvasNode, "List", {0, 0}, Anchor::Fill);
            scroll.Add<ClipArea>();
            List = &scroll.Add<ScrollView>();
            Node& content = Box(scroll, "Content", {1080, 0}, Anchor::FillTop, false);
            auto& column = content.Add<StackLayout>();
            column.Padding = {0, 0, 48, 48};
            column.Spacing = 30;
            column.ControlWidth = true;
            column.ExpandWidth = true;
            content.Add<FitContent>().Height = Fit::Preferred;
            List->Content = RectOf(content);
            for (int games : RowGames) {
                Node& row = Box(content, "Row", {1080, 690}, Anchor::TopLeft, false);
                Text(Box(row, "Title", {900, 80}, Anchor::TopLeft, false), "Joysticks", 55);
                Node& strip = Box(row, "Strip", {0, 560}, Anchor::FillBottom);
                strip.Add<ClipArea>();
                auto& stripView = strip.Add<ScrollView>();
                stripView.Horizontal = true;
                stripView.Vertical = false;
                Node& thumbs = Box(strip, "Thumbs", {0, 560}, Anchor::FillLeft, false);
                auto& rowLayout = thumbs.Add<StackLayout>();
                rowLayout.Direction = Axis::X;
                rowLayout.Padding = {48, 48, 0, 0};
                rowLayout.Spacing = 24;
                auto& fit = thumbs.Add<FitContent>();
                fit.Width = Fit::Preferred;
                fit.Height = Fit::None;
                stripView.Content = RectOf(thumbs);
                for (int g = 0; g < games; ++g) {
                    Node& thumb = Box(thumbs, "Thumb", {360, 420}, Anchor::TopLeft);
                    thumb.Add<Button>();
                    Node& face = Box(thumb, "Face", {0, 0}, Anchor::Fill, false);
                    Box(face, "Picture", {0, 0}, Anchor::Fill);
                    Box(face, "Accent", {0, 110}, Anchor::FillBottom);
                    Text(Box(face, "Title", {0, 90}, Anchor::FillBottom, false), "Car Race", 60);
                    Box(face, "Lock", {160, 160}, Anchor::Center).SetActive(g % 3 == 0);
                    Box(face, "Badge", {120, 60}, Anchor::TopRight).SetActive(g % 4 == 0);
                }
            }
        });
        SceneManager::Load("Bench");
        Runtime::SetPhysicsEnabled(false);
        Runtime::Frame(Time::FrameSeconds);
        Layout::Force();
        SceneManager::Current().Root().Walk(true, [this](const Node&) {
            ++Nodes;
            return true;
        });
    }
};

HomeList& List() {
    static HomeList list;
    if (!list.List)
        list.Build();
    return list;
}

// The layout step with the list at a new position every frame.
void BM_LayoutScrollingList(benchmark::State& state) {
    HomeList& list = List();
    int frame = 0;
    for (auto _ : state) {
        list.List->SetVerticalPosition(0.5f + 0.5f * std::sin(frame++ * 0.05f));
        Frame::LayoutStep();
    }
    state.counters["nodes"] = list.Nodes;
}
BENCHMARK(BM_LayoutScrollingList);

// Four fingers hit-tested against the list.
void BM_HitTestFourFingers(benchmark::State& state) {
    List();
    const Vec2 fingers[] = {{200, 400}, {700, 900}, {540, 1500}, {1000, 1800}};
    for (auto _ : state)
        for (Vec2 finger : fingers)
            benchmark::DoNotOptimize(Pointers::HitTest(finger));
}
BENCHMARK(BM_HitTestFourFingers);

// The list's part of the draw list: every visible element handed over, cut to its clips.
void BM_DrawScrollingList(benchmark::State& state) {
    List();
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        DrawCanvases(list);
        benchmark::DoNotOptimize(list.ItemCount());
    }
    state.counters["items"] = static_cast<double>(list.ItemCount());
}
BENCHMARK(BM_DrawScrollingList);

// Whole frames: a finger drags the list up and down while three others hold still, with the layout step after.
void BM_FrameWithDraggingFinger(benchmark::State& state) {
    List();
    Input::Queue(0, FingerEvent::Down, {540, 1000});
    for (int f = 1; f <= 3; ++f)
        Input::Queue(f, FingerEvent::Down, {200.0f * f, 300.0f * f});
    Runtime::Frame(Time::FrameSeconds);
    int frame = 0;
    for (auto _ : state) {
        const float y = 1000 + 400 * std::sin(frame++ * 0.1f);
        Input::Queue(0, FingerEvent::Move, {540, y});
        Runtime::Frame(Time::FrameSeconds);
    }
    Input::CancelAll();
    Runtime::Frame(Time::FrameSeconds);
}
BENCHMARK(BM_FrameWithDraggingFinger);

} // namespace

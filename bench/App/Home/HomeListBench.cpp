// The home list as a recycling list: 34 game thumbnails of two heights (a wide card every third game) in a vertical
// scroll view over the whole screen, each a button with its picture, accent, title, lock and badge, bound to its game
// as it scrolls in. Text is set in the shared set's font. Each frame measured here moves the list and runs the
// UI's layout step, where the list recycles and rebinds its rows; the whole-frame case also dispatches a dragging
// finger. The per-frame tail is kept as counters (p50, p99 and the worst frame, in microseconds).
#include "App/UI/Widgets/InfiniteScrollList.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Frame.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/TextView.hpp"
#include "bench/Bench.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Ui;
using namespace Zintworks::Duomino::InfiniteScroll;

namespace {

constexpr int Games = 34;
const char* const Names[] = {"Tic Tac Toe", "Car Race", "Ping Pong", "Connect Four", "Memory", "Blob Shooter"};

float GameHeight(int index) {
    return index % 3 == 0 ? 690.0f : 490.0f;
}

Node& Box(Node& parent, const char* name, Vec2 size, Anchor anchor, bool image = true) {
    Node& node = parent.AddChild(name);
    Rect& rect = RectOf(node);
    rect.SetSize(size);
    rect.SetAnchor(anchor);
    if (image)
        node.Add<ImageView>();
    return node;
}

// One game's thumbnail; binding sets its title, tint, lock and badge from the game's index.
class Thumbnail final : public InfiniteScrollItem {
public:
    TextView* Title = nullptr;
    ImageView* Accent = nullptr;
    Node* Lock = nullptr;
    Node* Badge = nullptr;
    int Binds = 0;

    void SetItemIndex(int index) override {
        ++Binds;
        Title->SetText(Names[index % std::size(Names)]);
        Accent->Tint = Color{0.2f + 0.02f * static_cast<float>(index), 0.5f, 0.8f, 1};
        Lock->SetActive(index % 3 == 0);
        Badge->SetActive(index % 4 == 0);
    }
};

struct HomeList {
    ScrollView* View = nullptr;
    InfiniteScrollList* List = nullptr;

    void Build() {
        Screen::Set({1080, 1920});
        Assets::SetRoot(DUOMINO_BUILT_ASSETS);
        static Assets::SetHandle shared = Assets::Load("shared");
        SceneManager::Register("HomeBench", [this](Node& root) {
            root.AddChild("Camera").Add<Camera>();
            Node& canvasNode = root.AddChild("Canvas");
            canvasNode.Add<Canvas>().Fit();
            Node& scroll = Box(canvasNode, "List", {0, 0}, Anchor::Fill);
            scroll.Add<ClipArea>();
            View = &scroll.Add<ScrollView>();
            Node& content = Box(scroll, "Content", {1080, 0}, Anchor::FillTop, false);
            auto& column = content.Add<StackLayout>();
            column.Padding = {0, 0, 48, 48};
            column.Spacing = 30;
            View->Content = RectOf(content);
            List = &scroll.Add<InfiniteScrollList>();
            List->StartFill = RectOf(Box(content, "StartFill", {1080, 0}, Anchor::Top, false));
            List->EndFill = RectOf(Box(content, "EndFill", {1080, 0}, Anchor::Top, false));
            List->ItemTemplate = [](Node& parent) -> InfiniteScrollItem& {
                Node& thumb = Box(parent, "Thumb", {984, 490}, Anchor::Top);
                thumb.Add<Button>();
                Node& face = Box(thumb, "Face", {0, 0}, Anchor::Fill, false);
                Box(face, "Picture", {0, 0}, Anchor::Fill);
                auto& item = thumb.Add<Thumbnail>();
                item.Accent = Box(face, "Accent", {0, 110}, Anchor::FillBottom).Get<ImageView>();
                Node& titleNode = Box(face, "Title", {0, 90}, Anchor::FillBottom, false);
                item.Title = &titleNode.Add<TextView>();
                item.Title->SetFont(FindFont("LilitaOne"));
                item.Title->Settings.Size = 60;
                item.Title->Settings.VerticalAlign = TextVerticalAlign::Middle;
                item.Lock = &Box(face, "Lock", {160, 160}, Anchor::Center);
                item.Badge = &Box(face, "Badge", {120, 60}, Anchor::TopRight);
                return item;
            };
        });
        SceneManager::Load("HomeBench");
        Runtime::SetPhysicsEnabled(false);
        Runtime::Frame(Time::FrameSeconds);
        List->Reinit(Games, {}, GameHeight);
        Runtime::Frame(Time::FrameSeconds);
        Layout::Force();
    }
};

HomeList& List() {
    static HomeList list;
    if (!list.View)
        list.Build();
    return list;
}

// Times each iteration of `step` and keeps the tail of the per-frame times as counters; with a row name, also as a
// row of the budget table (a frame's main-thread p99 within 1 ms).
template <class Step>
void TimedFrames(benchmark::State& state, Step step, const char* row = nullptr) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    if (row)
        Bench::Report({.Name = row,
                       .P50Ms = at(0.5) / 1000,
                       .P99Ms = at(0.99) / 1000,
                       .Budget = "p99 <= 1 ms",
                       .Kept = at(0.99) <= 1000});
}

// The layout step with the list at a new position every frame: recycling, rebinding and laying out the rows.
void BM_RecyclingListScrollAndLayout(benchmark::State& state) {
    HomeList& list = List();
    const auto binds = [&list] {
        int count = 0;
        for (auto& item : list.List->Items())
            count += static_cast<Thumbnail&>(*item).Binds;
        return count;
    };
    const int before = binds();
    int frame = 0;
    TimedFrames(state, [&] {
        list.View->SetVerticalPosition(0.5f + 0.5f * std::sin(static_cast<float>(frame++) * 0.05f));
        Frame::LayoutStep();
    });
    state.counters["rows"] = static_cast<double>(list.List->Items().size());
    state.counters["binds_per_frame"] = frame ? static_cast<double>(binds() - before) / frame : 0;
}
BENCHMARK(BM_RecyclingListScrollAndLayout);

// Whole frames: a finger drags the list up and down the screen, then lets it coast, over and over.
void BM_RecyclingListFrameWithFinger(benchmark::State& state) {
    List();
    int frame = 0;
    bool down = false;
    TimedFrames(
        state,
        [&] {
            const int phase = frame % 120;
            const float y = 1000 + 500 * std::sin(static_cast<float>(frame) * 0.1f);
            if (phase < 60) {
                Input::Queue(0, down ? FingerEvent::Move : FingerEvent::Down, {540, y});
                down = true;
            } else if (down) {
                Input::Queue(0, FingerEvent::Up, {540, y});
                down = false;
            }
            ++frame;
            Runtime::Frame(Time::FrameSeconds);
        },
        "home list frame: 34 thumbnails, recycling, finger dragging");
    Input::CancelAll();
    Runtime::Frame(Time::FrameSeconds);
}
BENCHMARK(BM_RecyclingListFrameWithFinger);

} // namespace

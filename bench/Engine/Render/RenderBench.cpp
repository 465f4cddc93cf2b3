// A frame of 2,000 moving sprites from one atlas: the main thread's part (moving nodes, gathering renderers, building
// and batching the draw list) and, separately, rasterising it on the surfaceless context at 1080 x 1920.
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawList.hpp"
#include "Engine/Render/GlRenderer.hpp"
#include "Engine/Render/Graphics.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Runtime/Runtime.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Platform/Headless/GlContext.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

constexpr int Sprites = 2000;

// An atlas of 16 cells; each sprite shows one, so all share one texture.
std::shared_ptr<Texture> MakeAtlas() {
    Image image = Image::Filled(256, 256, Colors::White);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
        }
    return Texture::Create(std::move(image));
}

SpriteFrame Cell(const Texture* atlas, int i) {
    SpriteFrame frame;
    frame.Texture = atlas;
    const float u = static_cast<float>(i % 4) / 4, v = static_cast<float>((i / 4) % 4) / 4;
    frame.UvMin = {u, v};
    frame.UvMax = {u + 0.25f, v + 0.25f};
    frame.Size = {48, 48};
    return frame;
}

Vec3 Position(int i, double t) {
    const float phase = static_cast<float>(i) * 0.37f + static_cast<float>(t);
    return {540 + 500 * std::sin(phase * 0.7f), 960 + 900 * std::cos(phase * 0.5f), 0};
}

// The scene: a canvas camera and 2,000 nodes with sprites in five orders.
struct SpriteScene {
    std::shared_ptr<Texture> Atlas = MakeAtlas();
    std::vector<Node*> Nodes;

    SpriteScene() {
        Graphics::Install();
        Runtime::SetPhysicsEnabled(false);
        Runtime::SetRasterise(false);
        Screen::Set({1080, 1920});
        SceneManager::UnloadAll();
        Node& root = SceneManager::Current().Root();
        Node& cameraNode = root.AddChild("Camera");
        cameraNode.SetLocalPosition(Vec3(540, 960, 0));
        cameraNode.Add<Camera>().HalfHeight = 960;
        for (int i = 0; i < Sprites; ++i) {
            Node& node = root.AddChild();
            auto& sprite = node.Add<SpriteRenderer>();
            sprite.Frame = Cell(Atlas.get(), i);
            sprite.SortingOrder = i % 5;
            Nodes.push_back(&node);
        }
    }
    ~SpriteScene() { SceneManager::UnloadAll(); }

    void Move(double t) {
        for (int i = 0; i < Sprites; ++i) {
            Nodes[static_cast<std::size_t>(i)]->SetLocalPosition(Position(i, t));
            Nodes[static_cast<std::size_t>(i)]->SetRotationZ(static_cast<float>(t * 90 + i));
        }
    }
};

// Main thread: move every node, then the draw step (gather, build, batch), without rasterising.
void MovingSpritesDrawStep(benchmark::State& state) {
    SpriteScene scene;
    double t = 0;
    for (auto _ : state) {
        t += Time::FrameSeconds;
        scene.Move(t);
        Graphics::DrawFrame(false);
        benchmark::DoNotOptimize(Graphics::LastFrame().Indices().data());
    }
    state.counters["draw_calls"] = Graphics::LastDrawCalls();
    state.counters["sprites"] = Sprites;
}
BENCHMARK(MovingSpritesDrawStep)->Unit(benchmark::kMillisecond);

// The draw list alone: submitting 2,000 sprites with fresh matrices and building for one camera.
void SubmitAndBuild(benchmark::State& state) {
    auto atlas = MakeAtlas();
    DrawList list;
    const CameraView camera = CameraView::Ortho({540, 960}, 960);
    double t = 0;
    for (auto _ : state) {
        t += Time::FrameSeconds;
        list.Clear();
        for (int i = 0; i < Sprites; ++i) {
            SpriteDraw sprite;
            sprite.Frame = Cell(atlas.get(), i);
            sprite.World =
                glm::rotate(glm::translate(Mat4(1), Position(i, t)), static_cast<float>(t + i), Vec3(0, 0, 1));
            list.Sprite(sprite, {.Order = i % 5});
        }
        list.Build({&camera, 1}, {1080, 1920});
        benchmark::DoNotOptimize(list.Indices().data());
    }
    state.counters["draw_calls"] = list.DrawCalls();
}
BENCHMARK(SubmitAndBuild)->Unit(benchmark::kMillisecond);

// Rasterising the built frame into the 1080 x 1920, 4x multisampled framebuffer on the software rasteriser.
void RasteriseOnSoftwareGl(benchmark::State& state) {
    std::string error;
    auto gl = Platform::GlContext::Create({1080, 1920}, error);
    if (!gl) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlRenderer renderer;
    SpriteScene scene;
    Graphics::SetRenderer(&renderer, gl->Framebuffer());
    scene.Move(0);
    Graphics::DrawFrame(false);
    for (auto _ : state) {
        Graphics::RasteriseLast();
        gl->Finish();
    }
    Graphics::SetRenderer(nullptr);
    state.counters["draw_calls"] = renderer.LastDrawCalls();
    state.SetLabel(renderer.Description());
}
BENCHMARK(RasteriseOnSoftwareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

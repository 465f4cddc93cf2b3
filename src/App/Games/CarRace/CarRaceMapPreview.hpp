#pragma once
// A map shown whole by a camera of its own: the map dialog's tiles show each track as it is built for the race.
//
//     auto& preview = node.Add<CarRaceMapPreview>();   // inside a Wiring scope, so the fields are set before
//     preview.Map = CarRaceConfig::FindMapById("ICE");  // it is created
//     preview.Container = node.AddChild("Map");
//     preview.Camera = cameraNode.Add<Engine::Camera>();
//
// On creation the map is built under `Container`; the camera takes the map's ground colour as its background,
// moves (keeping its depth) to the centre of the bounds of the road's surface and sets its half height to the full
// width of those bounds. `MapPreviewTiles` puts a preview on every map tile of the map dialog, drawn once. Main thread.

#include "App/Games/CarRace/CarRaceOptions.hpp"
#include "App/Games/CarRace/CarRaceRoad.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Component.hpp"

#include <memory>
#include <vector>

namespace Zintworks::Duomino::CarRace {

class CarRaceMapPreview final : public Engine::Component {
public:
    const MapSpec* Map = nullptr;
    Engine::Ref<Engine::Node> Container;
    Engine::Ref<Engine::Camera> Camera;
    // The map built under the container.
    Engine::Ref<CarRaceMap> Built;

    // The world bounds of the road's surface (raised stretches included); zero size when there is none.
    static void RoadBounds(const CarRaceRoad& road, Engine::Vec2& min, Engine::Vec2& max);

protected:
    void OnCreate() override;
};

// On the map dialog's root: at its first frame, every tile whose value is a map shows that map through a preview,
// drawn into its strip of one shared texture by a still camera, on a layer no other camera of the scene draws. The
// previews go with the dialog. Once every strip holds its picture, the maps are switched off, so the frame neither
// walks nor gathers them; they come back for a frame whenever a strip must be drawn again (a lost GL context).
class MapPreviewTiles final : public Engine::Component {
public:
    static constexpr int PreviewLayer = 29;
    // One preview's strip of the texture.
    static constexpr int TextureWidth = 216, TextureHeight = 384;
    // How much wider than the road a tile's view is.
    static constexpr float TileMargin = 1.12f;

    const std::vector<Engine::Ref<CarRaceMapPreview>>& Previews() const { return previews_; }

protected:
    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Node> world_;
    std::vector<Engine::Ref<CarRaceMapPreview>> previews_;
    std::shared_ptr<Engine::RenderTexture> texture_;
    std::unique_ptr<Engine::Assets::SetHandle> assets_;
};

} // namespace Zintworks::Duomino::CarRace

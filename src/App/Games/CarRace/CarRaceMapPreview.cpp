#include "App/Games/CarRace/CarRaceMapPreview.hpp"

#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/MeshRenderer.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <optional>

namespace Zintworks::Duomino::CarRace {

using namespace Engine;

namespace {

void SetLayerDeep(Node& node, int layer) {
    node.SetLayer(layer);
    for (int i = 0; i < node.ChildCount(); ++i)
        SetLayerDeep(node.Child(i), layer);
}

// Previews lie this far apart in the world, so no camera sees two.
constexpr float PreviewSpacing = 1000;

} // namespace

void CarRaceMapPreview::RoadBounds(const CarRaceRoad& road, Vec2& min, Vec2& max) {
    min = Vec2(1e9f);
    max = Vec2(-1e9f);
    bool any = false;
    const Node& node = road.GetNode();
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Node& child = node.Child(i);
        const auto* shape = child.Get<ShapeRenderer>();
        if (!shape || child.IsDestroying())
            continue;
        for (const Vec2& p : shape->Positions) {
            const Vec2 world = Vec2(child.TransformPoint(Vec3(p, 0)));
            min = glm::min(min, world);
            max = glm::max(max, world);
            any = true;
        }
    }
    if (!any)
        min = max = Vec2(node.WorldPosition());
}

void CarRaceMapPreview::OnCreate() {
    if (!Map || !Container) {
        Log::Error("CarRace: a map preview needs its map and container");
        return;
    }
    Built = CarRaceMap::Build(*Container, *Map);
    if (!Camera || !Built->Road)
        return;
    Camera->Background = Built->BackgroundColor;
    Vec2 min, max;
    RoadBounds(*Built->Road, min, max);
    Node& cameraNode = Camera->GetNode();
    const Vec3 at = cameraNode.WorldPosition();
    const Vec2 centre = (min + max) * 0.5f;
    cameraNode.SetWorldPosition({centre.x, centre.y, at.z});
    Camera->Orthographic = true;
    Camera->HalfHeight = std::max(max.x - min.x, 0.01f);
}

void MapPreviewTiles::OnStart() {
    auto* dialog = GetNode().GetInChildren<StandardCustomizationDialog>();
    if (!dialog)
        return;
    // The props are drawn from the race's own art.
    assets_ = std::make_unique<Assets::SetHandle>(Assets::Load("CarRace"));
    Scene& scene = GetNode().GetScene();
    // No other camera of the scene draws the previews.
    scene.Root().Walk(false, [](const Node& node) {
        if (auto* camera = node.Get<Engine::Camera>())
            camera->LayerMask &= ~(1u << PreviewLayer);
        return true;
    });
    // The maps are built when the wiring ends.
    std::optional<Wiring> wiring(std::in_place);
    world_ = scene.Root().AddChild("CarRaceMapPreviews");
    // One texture holds every preview side by side, each camera drawing into its own strip, so the tiles share it.
    std::vector<std::pair<CustomizationSelectableItem*, const MapSpec*>> tiles;
    for (CustomizationSelectableItem* item : dialog->Items())
        if (const MapSpec* map = CarRaceConfig::FindMapById(item->ValueId); map && item->Background)
            tiles.emplace_back(item, map);
    if (tiles.empty())
        return;
    const int count = static_cast<int>(tiles.size());
    texture_ = RenderTexture::Create(TextureWidth * count, TextureHeight);
    for (int slot = 0; slot < count; ++slot) {
        auto [item, map] = tiles[static_cast<std::size_t>(slot)];
        Node& node = world_->AddChild(std::string("Preview_") + map->Id);
        node.SetLocalPosition({PreviewSpacing * static_cast<float>(slot + 1), 0, 0});
        Node& cameraNode = node.AddChild("Camera");
        cameraNode.SetLocalPosition({0, 0, 10});
        auto& camera = cameraNode.Add<Engine::Camera>();
        camera.LayerMask = 1u << PreviewLayer;
        camera.Depth = -10;
        camera.Target = texture_;
        // The maps do not move: each strip is drawn once (again after a lost context), not every frame.
        camera.Still = true;
        const float strip = 1.0f / static_cast<float>(count);
        camera.Viewport = {strip * static_cast<float>(slot), 0, strip, 1};
        auto& preview = node.Add<CarRaceMapPreview>();
        preview.Map = map;
        preview.Container = node.AddChild("Map");
        preview.Camera = camera;
        previews_.emplace_back(preview);
        // The camera frames the map as a phone screen would; the tile shows the middle square of it.
        const float crop = 0.5f * (1 - static_cast<float>(TextureWidth) / static_cast<float>(TextureHeight));
        SpriteFrame frame;
        frame.Texture = texture_.get();
        frame.UvMin = {strip * static_cast<float>(slot), crop};
        frame.UvMax = {strip * static_cast<float>(slot + 1), 1 - crop};
        frame.Size = {1, 1};
        item->Background->Sprite = frame;
        item->Background->Tint = Colors::White;
        // The texture's strip is square cut: the card's paper rounds its corners like the other tiles' pictures.
        Node& corners = item->Background->GetNode().AddChild("Corners");
        Ui::RectOf(corners).Fill();
        auto& cover = corners.Add<Ui::ImageView>();
        cover.SetSprite(Assets::Sprite("CarRaceTileCorners"));
        cover.PreserveAspect = true;
        cover.Tint = Ui::Theme::Paper;
        cover.HitTarget = false;
    }
    wiring.reset();
    for (auto& preview : previews_) {
        // At a tile's size the start line is a stripe of two pixels; leaving it out saves a draw call per track.
        if (preview && preview->Built && preview->Built->Road && preview->Built->Road->StartLineSprite)
            preview->Built->Road->StartLineSprite->GetNode().SetActive(false);
        // The tile's square shows the road's width and a little more, so that no verge touches the rounded rim.
        if (preview && preview->Camera)
            preview->Camera->HalfHeight *= TileMargin;
    }
    SetLayerDeep(*world_, PreviewLayer);
}

void MapPreviewTiles::OnLateFrame() {
    const bool drawn = !previews_.empty() &&
                       std::all_of(previews_.begin(), previews_.end(), [](const Ref<CarRaceMapPreview>& preview) {
                           return preview && preview->Camera && preview->Camera->IsDrawn();
                       });
    for (auto& preview : previews_)
        if (preview && preview->Container)
            preview->Container->SetActive(!drawn);
}

void MapPreviewTiles::OnDestroy() {
    if (world_)
        world_->Destroy();
    previews_.clear();
}

} // namespace Zintworks::Duomino::CarRace

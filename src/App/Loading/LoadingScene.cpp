/*
 * Shows the loading screen while a coroutine brings the app up, then loads the home scene. Build
 * creates the picture and the progress bar and adds the LoadingScene component, whose OnStart
 * notes the time and starts Run. Run goes through content, app setup, consent, outside services
 * and remote configuration in that order, while OnFrame renders glyphs and moves the bar. The
 * callbacks of the services report back through a shared Flags object that Run polls.
 */
#include "App/Loading/LoadingScene.hpp"

#include "App/Core/App.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/Startup.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Text/Font.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Theme.hpp"
#include "Services/ConsentHelper.hpp"
#include "Services/ProductionAnalytics.hpp"
#include "Services/ProductionRemoteConfigSource.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Waits.hpp"

namespace Zintworks::Duomino {

using namespace Engine;

namespace {
constexpr float BarWidth = 600, BarHeight = 44;

// The bar that fills while the launch waits; it reaches its end when the home scene opens.
struct LoadingView {
    Ref<Ui::ImageView> Fill;
};
// Carries the bar from Build, a free function, to OnFrame. A later Build overwrites the reference
// with its own bar.
LoadingView& View() {
    static LoadingView view;
    return view;
}

// An image `width` units wide at its sprite's own proportions.
Ui::ImageView& ImageOfWidth(Node& parent, const Assets::SpriteRecord& sprite, float width) {
    Ui::ImageView& image = Ui::Image(parent, sprite);
    const Vec2 native = image.NativeSize();
    // A 400 x 200 sprite asked for at 760 becomes 760 x 380. A sprite without a width is made
    // square, which avoids a division by zero.
    const Vec2 size{width, native.x > 0 ? width * native.y / native.x : width};
    Ui::RectOf(image.GetNode()).SetSize(size);
    auto& element = *image.GetNode().Get<Ui::LayoutElement>();
    // The layout gets the same numbers as minimum and preferred size, so the column does not
    // squeeze the image out of proportion.
    element.PreferredWidth = element.MinWidth = size.x;
    element.PreferredHeight = element.MinHeight = size.y;
    return image;
}

void Build(Node& root) {
    auto& camera = root.AddChild("Camera").Add<Camera>();
    camera.HalfHeight = 5;
    camera.Background = Ui::Theme::Night;
    Node& canvas = Ui::CanvasRoot(root);
    Node& column = Ui::Column(canvas, {.Spacing = 56});
    ImageOfWidth(column, Assets::Sprite("Logo"), 760);
    Ui::ImageView& fellow = ImageOfWidth(column, Assets::Sprite("Fellow"), 320);
    // The fellow bobs while the game gets ready.
    Tweens::LocalMoveY(fellow.GetNode(), 24, 0.45f).Relative().Loops(-1, LoopKind::Yoyo).Ease(Ease::InOutSine);
    Node& bar = column.AddChild("Bar");
    Ui::RectOf(bar).SetSize({BarWidth, BarHeight});
    auto& barSize = bar.Add<Ui::LayoutElement>();
    barSize.PreferredWidth = barSize.MinWidth = BarWidth;
    barSize.PreferredHeight = barSize.MinHeight = BarHeight;
    Ui::Image(bar, Assets::Sprite("Pill"),
              {.Size = {BarWidth, BarHeight}, .Tint = Ui::Theme::Ink, .PreserveAspect = false});
    Ui::ImageView& fill =
        Ui::Image(bar, Assets::Sprite("Pill"),
                  {.Size = {BarHeight, BarHeight}, .Tint = Ui::Theme::PrimaryAction.Face, .PreserveAspect = false});
    View().Fill = &fill;
    Ui::Label(column, "Getting the table ready...", {.Color = Ui::Theme::Light});
    root.AddChild("LoadingScene").Add<LoadingScene>();
}
} // namespace

void LoadingScene::PrepareGlyphs() {
    // The characters every screen writes in, in both faces: rendered here, a few a frame, rather than in the first
    // frame of each screen that shows them.
    static constexpr std::u32string_view Common =
        U" !\"#$%&'()*+,-./"
        U"0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\u2019\u00D7";
    // The limit goes to each face separately, so with both fonts found a frame may ask for up to
    // four glyphs.
    constexpr int PerFrame = 2;
    if (glyphsPrepared_)
        return;
    bool done = true;
    for (const char* face : {Ui::Theme::DisplayFont, Ui::Theme::TextFont})
        if (auto font = FindFont(face))
            done = font->Prepare(Common, PerFrame) && done;
    glyphsPrepared_ = done;
}

void LoadingScene::Register() {
    SceneManager::Register(SCENE_NAME, Build);
}

void LoadingScene::OnStart() {
    // Real time, taken before Run starts: both the bar and the minimum wait at the end of Run
    // count from it.
    startedAt_ = Time::RealNow();
    StartRoutine(Run());
}

void LoadingScene::OnFrame() {
    PrepareGlyphs();
    // The fill grows from its left end; a rounded bar of its own length keeps its round caps.
    if (auto fill = View().Fill) {
        // Halfway, the width is 44 + 556 * 0.5 = 322 and the centre is (322 - 600) / 2 = -139,
        // which keeps the left end at -300. Progress stops at 1, so a launch that takes longer
        // than MIN_WAIT_TIME waits with a full bar.
        const float progress = std::min(1.0f, static_cast<float>((Time::RealNow() - startedAt_) / MIN_WAIT_TIME));
        const float width = BarHeight + (BarWidth - BarHeight) * progress;
        Ui::Rect& rect = Ui::RectOf(fill->GetNode());
        rect.SetSize({width, BarHeight});
        rect.SetPosition({(width - BarWidth) / 2, 0});
    }
}

void LoadingScene::OnServicesChecked(const std::shared_ptr<Flags>& flags, bool available) {
    // Set first and for both outcomes, because Run waits for the answer and not for success.
    flags->ServicesChecked = true;
    if (!available) {
        RemoteConfigManager::InitDefaults();
        Log::Error("Not all dependencies of the outside services could be resolved; the development sources answer.");
        return;
    }
    Log::Info("The outside services are initialised.");
    ZintTools::Analytics::RegisterSource(std::make_shared<ProductionAnalyticsSource>());
    ZintTools::RemoteConfig::RegisterSource(std::make_shared<ProductionRemoteConfigSource>());
    RemoteConfigManager::InitDefaults();
    // The result is ignored: a failed fetch also counts as finished and ends Run's wait. The
    // source must be registered before this point to be found.
    if (auto* source = ZintTools::RemoteConfig::GetSource())
        source->Init([flags](bool) { flags->RemoteFetched = true; });
    if (auto crashes = Device::Services::Get().Crashes)
        crashes->RecordUncaughtAsFatal();
}

// Each wait for an outside service has a limit, so a silent one cannot block the launch: together
// at most 5 + 3 + 3 = 11 seconds while the session count is 0, and 2 + 3 + 3 = 8 later. Only the
// wait for content is open-ended.
Routine LoadingScene::Run() {
    // On the phone the games' sets arrive behind this scene; everything below reads their descriptions.
    if (!App::IsContentInstalled()) {
        while (Assets::IsContentPending())
            co_await NextFrame();
        App::InstallContent();
    }
    App::Init();
    co_await NextFrame();
    co_await NextFrame();
    co_await NextFrame();

    auto consent = ConsentHelper::Load(false, false);
    // Read before Startup::CountLaunch further down. The predicate passed to the wait tells when
    // to keep waiting, hence the negation.
    const float consentLimit = Persistence::SessionCounter().Value() == 0 ? 5.0f : 2.0f;
    auto consentWait = ZintTools::WaitForPredicate(
        "Consent", [consent] { return !consent->Completed; }, consentLimit);
    co_await consentWait;

    // The callbacks share ownership of the flags and capture no scene, so an answer that comes
    // after the time limit still has valid flags to write to.
    auto flags = flags_;
    if (auto check = Device::Services::Get().Dependencies) {
        check->Check([flags](bool available) {
            // The answer is passed through the update queue, so sources are registered during the
            // queue's turn and not inside the service's own callback.
            ZintTools::GlobalActionQueue::AddToUpdateQueue([flags, available] { OnServicesChecked(flags, available); });
        });
    } else {
        OnServicesChecked(flags, false);
    }
    auto checkWait = ZintTools::WaitForPredicate(
        "ServicesCheck", [flags] { return !flags->ServicesChecked; }, 3.0f);
    co_await checkWait;

    try {
        if (auto second = Device::Services::Get().SecondAnalytics)
            second->Initialize();
    } catch (const std::exception& e) {
        Log::Error("Starting the second analytics service failed: {}", e.what());
    }
    auto fetchWait = ZintTools::WaitForPredicate(
        "RemoteConfigFetch", [flags] { return !flags->RemoteFetched; }, 3.0f);
    co_await fetchWait;

    // Reached without a source when the services were unavailable or have not answered yet. The
    // defaults are put in place and the launch goes on without waiting for this Init.
    if (ZintTools::RemoteConfig::GetSourceCount() == 0) {
        RemoteConfigManager::InitDefaults();
        if (auto* source = ZintTools::RemoteConfig::GetSource())
            source->Init({});
    }
    Startup::CountLaunch();

    // Only the remainder is waited for: with a minimum of 3 seconds and 1.8 already gone, 1.2 are
    // left.
    const double elapsed = Time::RealNow() - startedAt_;
    if (elapsed < MIN_WAIT_TIME)
        co_await Wait(static_cast<float>(MIN_WAIT_TIME - elapsed));
    if (SceneManager::Has(App::HomeSceneName))
        SceneManager::Load(App::HomeSceneName);
    else
        Log::Info("Ready; this build has no home scene.");
}

} // namespace Zintworks::Duomino

#pragma once
// The reward reveal and the leagues' screens on real frames: the meta-game installed with its remote defaults, the
// shared and leagues art loaded, a scene with a canvas and a dialog parent, a leagues game whose first league a
// single win leaves (its bots hold 0 to 2 stars), and the store's screens stood in for by recorders.

#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Meta/MetaFixture.hpp"
#include "Support/SharedArtFixture.hpp"

#include <memory>
#include <optional>

namespace LeaguesScreensTest {

using namespace Engine;
using namespace Zintworks::Duomino;

struct CoinsAnimation {
    int From = 0, To = 0;
};

class ScreensFixture : public TestSupport::SharedArtFixture<TestSupport::MetaFixture> {
protected:
    void SetUp() override {
        Screen::Set({1080, 1920});
        RegisterMenuScene("LeaguesScreensTest", Ui::Theme::Night, [](Node& root) {
            Node& canvas = Ui::CanvasRoot(root, {.Safe = false});
            Node& dialogs = canvas.AddChild("Dialogs");
            Ui::RectOf(dialogs).Fill();
            auto& context = root.AddChild("SceneContext").Add<SceneContext>();
            context.DialogsParent = dialogs;
        });
        MetaFixture::SetUp();
        SceneManager::Load("LeaguesScreensTest");
        Frames(1);
        FlowController::CurrentGameData = game;
        FlowController::CurrentGameMode = GameMode::Leagues;
        ad = std::make_shared<TestSupport::FakeInterstitial>();
        InterstitialAds::InterstitialAdsManager::SetAdForTesting(ad);
        OverrideDocument(RemoteConfigManager::INTERSTITIAL_ADS_CONFIG, {{"TargetAdsToGamesRatio", 1000}});
        if (!UseRecorders())
            return;
        Screens::CreateCoinsBar = [](Node& parent, bool) -> Node& {
            Node& bar = parent.AddChild("CoinsBar");
            Ui::RectOf(bar).SetSize({300, 120});
            return bar;
        };
        Screens::AnimateCoinsBars = [this](int from, int to, Vec3) { coinAnimations.push_back({from, to}); };
        Screens::ShowItemMachine = [this](ItemMachineRequest request) { machine = std::move(request); };
    }
    // The store's coin bar, item machine and avatars are stood in for by recorders; pictures use the real ones.
    virtual bool UseRecorders() const { return true; }
    void TearDown() override {
        Input::CancelAll();
        Frames(2);
        InterstitialAds::InterstitialAdsManager::SetAdForTesting(nullptr);
        MetaFixture::TearDown();
    }
    void RegisterGames() override {
        MetaFixture::RegisterGames();
        game = TestSupport::RegisterTestGame("DOTS", true, [](GameData& data) {
            data.LeaguesDifficultyDefault = [] {
                Json leagues = Json::array();
                for (int i = 0; i < 7; ++i)
                    leagues.push_back(
                        {{"LeagueIndex", i}, {"MaxStars", 2 + 3 * i}, {"GamesDifficulty", Json::array()}});
                return Json{{"Leagues", leagues}}.dump();
            };
        });
    }

    Node& Dialogs() { return SceneContext::Instance()->DialogsParentOrRoot(); }
    // Runs frames until `done` holds, at most `limit` seconds; returns the seconds it took.
    template <class Done>
    static float SecondsUntil(Done done, float limit = 60) {
        int frames = 0;
        while (!done() && frames < limit / Time::FrameSeconds) {
            Frames(1);
            ++frames;
        }
        return frames * Time::FrameSeconds;
    }

    const GameData* game = nullptr;
    std::vector<CoinsAnimation> coinAnimations;
    std::optional<ItemMachineRequest> machine;
    std::shared_ptr<TestSupport::FakeInterstitial> ad;
};

} // namespace LeaguesScreensTest

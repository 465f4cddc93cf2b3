#pragma once
// Small stand-ins the core's tests share.

#include "App/Core/AppConfig.hpp"
#include "Systems/Sources.hpp"

#include <functional>
#include <string>

namespace TestSupport {

// An interstitial that loads when told and shows at once.
class FakeInterstitial final : public Zintworks::ZintTools::IInterstitialAd {
public:
    void Load(Zintworks::ZintTools::Callback = {}, Zintworks::ZintTools::Callback = {}) override {
        ++Loads;
        loading = !LoadAtOnce;
        loaded = LoadAtOnce;
    }
    bool IsLoaded() const override { return loaded; }
    bool IsLoading() const override { return loading; }
    void Show(Zintworks::ZintTools::Callback onShow = {}, Zintworks::ZintTools::Callback onClosed = {}) override {
        ++Shows;
        loaded = false;
        if (onShow)
            onShow();
        if (onClosed)
            onClosed();
    }
    void Destroy() override {}
    void FinishLoading() {
        loading = false;
        loaded = true;
    }

    bool LoadAtOnce = true;
    int Loads = 0, Shows = 0;

private:
    bool loading = false, loaded = false;
};

// A registered game with an empty scene of each kind it names.
inline const Zintworks::Duomino::GameData*
RegisterTestGame(const std::string& id, bool leagues = false,
                 std::function<void(Zintworks::Duomino::GameData&)> edit = {}) {
    // Registered games stay for the whole program: a later case of the same program takes the one an earlier case made.
    if (const auto* registered = Zintworks::Duomino::AppConfig::Instance().FindGameData(id))
        return registered;
    Zintworks::Duomino::GameData game;
    game.Id = id;
    game.GameName = id;
    game.SceneName = id + "Scene";
    game.Scene = [](Engine::Node&) {};
    game.Standard2PlayerSupported = game.StandardBotSupported = true;
    if (leagues) {
        game.LeaguesSceneName = id + "LeaguesScene";
        game.LeaguesScene = [](Engine::Node&) {};
    }
    if (edit)
        edit(game);
    return Zintworks::Duomino::AppConfig::RegisterGame(std::move(game));
}

} // namespace TestSupport

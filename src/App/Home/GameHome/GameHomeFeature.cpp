#include "App/Home/GameHome/GameHomeFeature.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/BotDifficulty.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/GameHomeScreen.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/Home/GameHome/UnlockGameDialog.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"

namespace Zintworks::Duomino::GameHome {

using namespace Engine;

void Install() {
    AppConfig& config = AppConfig::Instance();
    config.BotDifficultyDialogTemplate = BuildBotDifficultyDialog;
    config.UnlockGameDialogTemplate = BuildUnlockGameDialog;
    config.HowToPlayDialogTemplate = HowToPlay::BuildHowToPlayDialog;

    Screens::ShowGameHome = [](const GameData& gameData, GameMode gameMode) { ShowGameHome(gameData, gameMode); };
    Screens::ShowUnlockGame = [](const GameData& gameData) {
        Node& parent = DialogParent();
        Node& root = Create(parent, AppConfig::Instance().UnlockGameDialogTemplate);
        if (auto* dialog = root.Get<UnlockGameDialog>())
            dialog->Show(gameData);
    };
    Screens::ShowHowToPlay = [](const GameData& gameData, std::function<void()> onHide) {
        HowToPlay::Open(gameData, std::move(onHide));
    };
    Screens::ShowCustomization = [](const GameData&, const CustomizationData& customizationData, GameMode gameMode) {
        OpenCustomization(customizationData, gameMode);
    };
}

} // namespace Zintworks::Duomino::GameHome

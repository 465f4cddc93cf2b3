#pragma once
// Die last on the match shell: the description the catalog registers, the scene, its entry and the map explainer.
//
// The scene is the match skeleton with four joysticks (one per seat, hidden for seats not in play and for the bot)
// and the controller. The entry chooses the map, builds it with the fighters, freezes the match and shows the
// explainer; its Start lets time run and starts the match. In the leagues it does so once the pre-match dialog has
// named the opponent.

#include "App/Core/GameData.hpp"
#include "App/Games/Contract/MatchSetup.hpp"
#include "App/Games/DieLast/DieLastMatch.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <vector>

namespace Zintworks::Duomino::DieLast {

GameData Describe();
void BuildScene(Engine::Node& root, bool leagues);

// Shows the map's title, picture and text over the frozen match; Start lets time run and starts the match.
class DieLastMapExplainerDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::TextView> Title;
    Engine::Ref<Engine::Ui::TextView> ExplainerMessage;
    Engine::Ref<Engine::Ui::ImageView> Graphic;
    Engine::Ref<Engine::Ui::Button> StartButton;
    Engine::Ref<DieLastMap> Map;
    // The match it starts.
    MatchSetup Match;
    static constexpr float FadeInDelay = 0.2f;

    // Fades in once no other dialog stands on the canvas: in leagues the pre-match dialog names the opponent and
    // then fades out itself, and the explainer follows it instead of showing through it.
    void Show(DieLastMap& map);
    void Hide();
    // Builds one on `parent` (the match canvas).
    static DieLastMapExplainerDialog& Build(Engine::Node& parent);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnStartPressed();
    void FadeIn();
    bool started_ = false;
    // The other dialogs on the canvas when it was shown, and whether its fade has begun.
    std::vector<Engine::Ref<Engine::Node>> waitingFor_;
    bool fading_ = false;
};

// Time stands still for the explainer; new tweens ignore the time scale meanwhile.
void FreezeMatch();
void UnfreezeMatch();

// The set-up of a match: map chosen for the mode, map and fighters made, match frozen, explainer shown on `canvas`.
void SetUpMatch(DieLastGameController& controller, const MatchSetup& match, Engine::Ui::Canvas* canvas);

// The entry of both scenes; in the leagues it sets the match up once the pre-match dialog has named the opponent.
class DieLast final : public GameEntry {
public:
    Engine::Ref<DieLastGameController> GameController;
    // The match canvas, which holds the explainer.
    Engine::Ref<Engine::Ui::Canvas> Canvas;

protected:
    void OnMatch(const MatchSetup& match) override;
    void OnDestroy() override;
};

} // namespace Zintworks::Duomino::DieLast

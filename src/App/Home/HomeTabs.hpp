#pragma once
// The home scene's tabs and its opening. Five tabs (Leagues, two, three, four players, Bot) set the mode in which the
// list opens games, filter the list to what supports that mode, switch the league badges and set the running-score
// bar. The first visit of a process asks for a mode in a dialog whose chosen icon flies to its tab; the very first
// visit of an installation then points at the list. A visit after a standard or leagues match reselects the last
// tab and scrolls to the game just played. Main thread; the scene owns everything here.

#include "App/Core/GameModes.hpp"
#include "App/Core/NodeTemplate.hpp"
#include "App/Home/HomeList.hpp"
#include "App/UI/Widgets/Flourishes.hpp"
#include "Engine/Ui/Build.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino {

class HomeTabButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::ImageView> Icon;
    Engine::Ref<Engine::Ui::TextView> Text;
    std::string ActiveIcon, InactiveIcon; // sprite names
    Engine::Ref<Engine::Ui::ImageView> ActiveBackground;
    Engine::Color InactiveColor = Engine::Ui::Theme::Light.WithAlpha(0.7f);
    Engine::Color ActiveColor = Engine::Ui::Theme::Ink;
    Engine::Color ActiveIconColor = Engine::Ui::Theme::SecondaryAction.Face;
    Engine::Color InactiveIconColor = Engine::Ui::Theme::Light;
    std::function<void(HomeTabButton&)> OnClick;

    void SetActive(bool active);
    bool IsActiveTab() const { return active_; }

protected:
    void OnCreate() override;

private:
    bool active_ = false;
};

// Asks which way the players want to play: Leagues and two players at first, More shows three, four players and the
// bot. A choice hides the dialog at once (it takes no second choice) and reports the mode and its button.
class GameModeButton final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Node> Icon;
};

class GameModeDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<GameModeButton> LeaguesButton, TwoPlayerButton, ThreePlayerButton, FourPlayerButton, BotButton;
    Engine::Ref<Engine::Ui::Button> MoreButton;
    Engine::Ref<Engine::Ui::ImageView> GameThumbsImage;

    void Show(std::function<void(GameMode, GameModeButton&)> onGameModeSelected);
    Engine::Tween& ShowButton(GameModeButton& button);
    void OnMoreButtonClicked();
    void SelectGameMode(GameMode gameMode, GameModeButton& gameModeButton);
    void Hide();
    bool IsHiding() const { return hiding_; }
    // Shows the thumbnails of the collection's games in GameThumbsImage, in an order shuffled once, a new one every
    // GameThumbSeconds, starting over after the last. Show starts it; it ends with the dialog.
    void StartGameThumbsSequence();
    static constexpr float GameThumbSeconds = 2;
    // The picture shown now, and the shuffled order.
    const std::vector<std::string>& GameThumbs() const { return gameThumbs_; }
    int ShownGameThumb() const { return shownThumb_; }

    static Engine::Node& Build(Engine::Node& parent);

protected:
    void OnCreate() override;

private:
    void ShowNextGameThumb();

    std::function<void(GameMode, GameModeButton&)> onGameModeSelected_;
    bool hiding_ = false;
    std::vector<std::string> gameThumbs_;
    int shownThumb_ = -1;
};

class HomeTabs final : public Engine::Component {
public:
    static inline const std::string FILTER_LIST_TWEEN_ID = "FILTER_LIST_TWEEN_ID";

    Engine::Ref<HomeTabButton> LeaguesTabButton, TwoPlayersTabButton, ThreePlayersTabButton, FourPlayersTabButton,
        BotTabButton;
    Engine::Ref<Engine::Ui::Group> TabContentCanvasGroup;
    Engine::Ref<HomeList> List;
    HomeListCategories ListCategories;
    NodeTemplate GameModeDialogTemplate;
    // Sets the running-score bar's mode; empty when the bar is not there.
    std::function<void(GameMode)> ScoreCounterBar;
    Engine::Ref<Duomino::MessageBubble> OnboardingMessage;
    Engine::Ref<Duomino::OnboardingFocusFrame> OnboardingFocusFrame;
    Engine::Ref<Engine::Ui::Rect> OnboardingFocusFrameTarget;
    Engine::Ref<Engine::Node> AfterHomeInitializedControllers;
    // Where the mode dialog and the flying icon go: the canvas that holds the tabs.
    Engine::Ref<Engine::Node> TabsCanvas;

    using GameFilter = std::function<bool(const GameData&)>;
    using SpecialGameModeFilter = std::function<bool(const SpecialGameModeData&)>;

    void OnLeaguesTabButtonClicked(HomeTabButton& tabButton);
    void OnTwoPlayersTabButtonClicked(HomeTabButton& tabButton);
    void OnThreePlayersTabButtonClicked(HomeTabButton& tabButton);
    void OnFourPlayersTabButtonClicked(HomeTabButton& tabButton);
    void OnBotTabButtonClicked(HomeTabButton& tabButton);
    void SelectTab(HomeTabButton& tabButton);
    void FilterList(const GameFilter& filter, const SpecialGameModeFilter& specialGameModeFilter);
    std::vector<HomeListCategoryData> GetFilteredCategories(const GameFilter& filter,
                                                            const SpecialGameModeFilter& specialGameModeFilter) const;
    void ReselectLastTab();
    // The answer to the mode dialog: the tab of the mode, the icon's flight and the first onboarding.
    void OnGameModeChosen(GameMode gameMode, GameModeButton& button);

    // Process-wide.
    static inline std::optional<std::string> LastSelectedTabButtonName;
    static inline bool GameModeDialogShowed = false;
    // A fresh process (tests start the app several times in one).
    static void ResetProcessState();

protected:
    void OnCreate() override;
    void OnStart() override;
    // A player who drags the list has found it: the onboarding's frame and bubble go rather than frame other cards.
    void OnLateFrame() override;

private:
    HomeTabButton* TabFor(GameMode mode) const;
    void SelectMode(HomeTabButton& tabButton, GameMode mode, const GameFilter& filter,
                    const SpecialGameModeFilter& specialGameModeFilter);
    void StartOnboarding();
    // The frame's target over the first row of games where it lies now, and the bubble under the frame's end.
    void PlaceOnboardingTarget();
    void PlaceOnboardingMessage();
    // The frame's room around the row's cards; the bubble's top is this far below the frame, and its right edge this
    // far from the list's, in the band of the next row's title, right of where category titles end.
    static constexpr float OnboardingFrameMargin = 22;
    static constexpr float OnboardingMessageGap = 32;
    static constexpr float OnboardingMessageInset = 40;

    std::vector<Engine::Ref<HomeTabButton>> tabButtons_;
};

// Fits the home canvas and gives the rate-us prompt its chance when the scene starts.
class HomeScene final : public Engine::Component {
protected:
    void OnStart() override;
};

} // namespace Zintworks::Duomino

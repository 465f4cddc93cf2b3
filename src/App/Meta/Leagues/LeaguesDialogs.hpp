#pragma once
// The leagues scene's dialogs. The pre-match dialog flashes the names of the league's players and settles on the
// opponent. The game over dialog shows the result, the stars won, the user's climb in the table, a promotion (the
// rank-up dialog with its coins) and the match reward, then offers the next match or home. Every dialog is built
// under the match's canvas (the rank-up dialog under the scene's dialog parent), fades in and out and removes itself
// when hidden; the game over dialog stays until the scene changes. Everything a match gives was granted when it was
// scored (LeaguesManager::ScoreMatch): these screens only show it, so leaving early loses nothing. While
// "TAP_TO_SPEED_UP_ANIM_ENABLED" is on, a tap runs the game over presentation five times faster. Main thread.

#include "App/Core/GameData.hpp"
#include "App/Meta/Leagues/LeagueScreens.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/Meta/RewardDrops/RewardRoller.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Leagues {

class LeaguesPreGameDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<Engine::Ui::TextView> OpponentUsernameText;
    Engine::Ref<Engine::Node> PlayerAvatar, OpponentAvatar;
    Engine::Ref<Engine::Ui::ImageView> LeagueBadge;
    Engine::Ref<Engine::Ui::TextView> LeagueNameText;

    static constexpr int NamesShown = 20;

    // Flashes up to 20 names of the game's table (never the user's) and calls onComplete with the last: the opponent.
    void Show(const std::string& gameId, std::function<void(const std::string&)> onComplete);
    void Hide();
    // The names flashed so far, in order.
    const std::vector<std::string>& NamesFlashed() const { return names_; }

private:
    std::vector<std::string> names_;
};

class LeaguesRankUpLeagueListItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Rect> Bar;
    Engine::Ref<Engine::Ui::TextView> NumberOfPlayersText;
    float FullBarWidth = 420;

    void SetBarWidth(float normalizedWidth);
    void SetNumberOfPlayers(int numberOfPlayers);
    // 1.1M, 350.0K, or the plain number below 1000.
    static std::string FormatNumber(int num);
};

class LeaguesRankUpDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup, RankUpContainer, LeaguesListContainer, CoinsReward, RankUpTitle,
        TopPlayersMessageCanvasGroup;
    Engine::Ref<Engine::Ui::ImageView> Background, Badge, Ribbon, LeagueLogo;
    Engine::Ref<Engine::Node> CoinsBar, BadgeParent, AvatarBubble;
    Engine::Ref<Engine::Ui::TextView> CoinsRewardText, TopPlayersMessageText;
    std::vector<Engine::Ref<LeaguesRankUpLeagueListItem>> LeagueListItems;

    // The sizes of the seven leagues for a game: the same every time for the same game, each at most 0.85 of the one
    // before.
    static std::vector<int> LeagueSizes(const std::string& gameId);

    void Show(const GameData& gameData, int leagueIndexFrom, int leagueIndexTo, int coinsFrom, int coinsTo,
              std::function<void()> onComplete);
    void Hide();
    Engine::Timeline& ShowCoinsReward(int coinsFrom, int coinsTo);
    Engine::Timeline* Sequence() const { return sequence_.Get(); }

protected:
    void OnFrame() override;

private:
    std::function<void()> onComplete_;
    Engine::Ref<Engine::Timeline> sequence_;
    bool hiding_ = false;
};

class LeaguesGameOverDialog final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup, Rewards, StarsReward;
    Engine::Ref<Engine::Ui::ImageView> Background;
    Engine::Color WinBackgroundColor, DrawBackgroundColor, LossBackgroundColor;
    Engine::Ref<Engine::Ui::TextView> Title, StarsRewardText;
    Engine::Ref<Engine::Ui::Button> ContinueButton, BackButton;
    Engine::Ref<Engine::Node> RewardRollerContainer, FireworksParent, Hero;
    Engine::Ref<Engine::Node> Content; // the card and what is on it
    // Where the user stands now, shown once the rewards have gone: the league's badge, rank and stars.
    Engine::Ref<Engine::Node> Standing;
    Engine::Ref<Engine::Ui::ImageView> StandingBadge;
    Engine::Ref<Engine::Ui::TextView> StandingText;

    void Show(PlayerColor winner, const LeaguesMatchResult& result);
    Engine::Timeline& ShowStarsReward();
    void OnContinueButtonClicked();
    void OnBackButtonClicked();
    // The dialog stays until the scene changes.
    void Hide() {}

    Engine::Timeline* Flow() const { return flow_.Get(); }
    LeagueScreen* OpenedLeagueScreen() const { return leagueScreen_.Get(); }
    bool ShowedButtons() const { return buttonsShown_; }

protected:
    void OnFrame() override;

private:
    void ShowButtons();
    void SetContentShown(bool shown);
    Engine::Timeline& AfterRewardSequence(const std::optional<Item>& reward);

    Engine::Ref<Engine::Timeline> flow_;
    Engine::Ref<LeagueScreen> leagueScreen_;
    Engine::Ref<RewardRoller> roller_;
    bool buttonsShown_ = false;
    bool leaving_ = false;
    PlayerColor winner_ = PlayerColor::None;
};

LeaguesPreGameDialog& BuildLeaguesPreGameDialog(Engine::Node& parent);
LeaguesGameOverDialog& BuildLeaguesGameOverDialog(Engine::Node& parent);
LeaguesRankUpDialog& BuildLeaguesRankUpDialog(Engine::Node& parent);

// Fills the leagues' Screens entries and templates (AppConfig::LeagueScreenTemplates and the three dialogs).
void InstallLeaguesScreens();

} // namespace Zintworks::Duomino::Leagues

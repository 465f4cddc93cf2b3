#pragma once
// The league table screen (one look per league), its rows, the leagues panel of a game's home screen and the league
// badge of a home thumbnail. The table shows the 100 players of the user's league in a recycling list centred on the
// user; inside the leagues game over dialog it runs the climb: a copy of the user's row lifts out of the list, the
// list scrolls to the new rank while the copy counts its rank and stars, and the copy settles into its new place.
// Main thread.

#include "App/Core/GameData.hpp"
#include "App/Meta/Leagues/LeaguesManager.hpp"
#include "App/UI/Widgets/InfiniteScrollList.hpp"
#include "Engine/Tween/Timeline.hpp"
#include "Engine/Ui/Button.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/TextView.hpp"

#include <functional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Leagues {

class LeagueListItem final : public InfiniteScroll::InfiniteScrollItem {
public:
    Engine::Ref<Engine::Node> Container;
    Engine::Ref<Engine::Ui::ImageView> Background, Accent;
    Engine::Ref<Engine::Ui::TextView> RankText, UsernameText, StarsText;
    Engine::Ref<Engine::Node> Avatar; // where the avatar picture goes
    Engine::Ref<Engine::Node> YouStar;
    Engine::Color DefaultBackgroundColor, DefaultAccentColor, YouBackgroundColor, YouAccentColor;
    Engine::Color DefaultTextColor, YouTextColor;

    LeaguesRanking Ranking;
    std::function<void(LeagueListItem&, int)> OnItemSetIndex;

    static constexpr float Height = 150;
    static LeagueListItem& Create(Engine::Node& parent, int leagueIndex, float width);

    void SetRanking(const LeaguesRanking& ranking, bool isContainerVisible);
    void SetItemIndex(int index) override;

private:
    std::string avatarName_;
    bool hasAvatar_ = false;
};

class LeagueScreen final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Group> CanvasGroup;
    Engine::Ref<InfiniteScroll::InfiniteScrollList> List;
    Engine::Ref<Engine::Ui::Button> CloseButton;
    Engine::Ref<Engine::Node> Card; // the card that holds the head and the table
    int LeagueIndex = 0;

    // The card's distance from the top and the bottom of the safe area, and the table's inside the card.
    static constexpr float CardTop = 250, CardBottom = 90, ListTop = 270, ListBottom = 30;
    static constexpr float RowSpacing = 10, ListPadding = 10;
    // The card's widest, in canvas units: a phone's card fills its width, a tablet's stops here.
    static constexpr float MaxCardWidth = 1200;

    // Shows the table: the given one, or the one it holds.
    void Show(const std::vector<LeaguesRanking>* rankings = nullptr);
    // Shows `rankings` and returns the climb from rankFrom to rankTo (ranks from 1); onComplete runs at its end,
    // then the screen hides.
    Engine::Timeline& Show(const std::vector<LeaguesRanking>& rankings, int rankFrom, int rankTo, int starsFrom,
                           int starsTo, std::function<void()> onComplete);
    void Hide();
    Engine::Timeline& MoveUpAnimation(int rankFrom, int rankTo, int starsFrom, int starsTo,
                                      std::function<void()> onComplete);
    LeagueListItem* FindListItemWithIndex(int index) const;
    void ScrollToCurrentPlayer();
    // Swaps the rows at ranks rank1 and rank2; each position keeps its rank number.
    void SwapRanks(int rank1, int rank2);
    void OnItemSetIndex(LeagueListItem& item, int index);

    // Shortens the card so that the table shows a whole number of rows: at either end of the list no row is cut
    // by its edge, whatever the height of the screen.
    void FitCardToRows();

    const std::vector<LeaguesRanking>& Data() const { return data_; }
    Engine::Timeline* MoveUpSequence() const { return moveUp_.Get(); }
    LeagueListItem* MovingCopy() const { return copy_.Get(); }

protected:
    void OnFrame() override;

private:
    std::vector<LeaguesRanking> data_;
    int moveUpFrom_ = -1, moveUpTo_ = -1;
    Engine::Ref<Engine::Timeline> moveUp_;
    Engine::Ref<LeagueListItem> copy_;
    bool climbing_ = false;
    bool hiding_ = false;
};

// The table screen of a league, built under `parent` (hidden until Show).
LeagueScreen& BuildLeagueScreen(Engine::Node& parent, int leagueIndex);

class LeaguesGameHomePanel final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> Background, LeagueLogo;
    Engine::Ref<Engine::Ui::TextView> RankText, LeagueNameText;
    Engine::Ref<Engine::Ui::Button> LeaguesScreenButton;

    void SetGame(const GameData& gameData);
    void ShowLeaguesScreen();

private:
    const GameData* game_ = nullptr;
};

// The leagues panel of a game's home screen, under `parent`.
LeaguesGameHomePanel& BuildLeaguesPanel(Engine::Node& parent, const GameData& gameData);
// The league badge of a thumbnail, under `parent`: shown once the user has played or climbed in the game's leagues
// (and while "LEAGUES_SHOW_BADGE_ON_THUMBS" is on); none otherwise.
Engine::Node* BuildLeagueBadge(Engine::Node& parent, const GameData& gameData);

// Whether a touch began in this frame and taps speed presentations up ("TAP_TO_SPEED_UP_ANIM_ENABLED").
bool TapToSpeedUp();

} // namespace Zintworks::Duomino::Leagues

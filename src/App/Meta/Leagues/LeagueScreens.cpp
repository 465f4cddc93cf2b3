/*
 * Builds and runs the league views: a table screen with its rows, a panel for a game's home and a
 * small badge. The build functions lay out nodes and store references in the component, and the
 * component's methods later fill those references with data, skipping the ones that are unset. For
 * the table, the screen keeps the rankings in data_ and the list asks for rows by index, so a
 * change to data_ shows only after the list refreshes. A climb is one timeline over that same
 * data: it hides two rows, moves a copy of the user's row while the list scrolls, then swaps the
 * two entries and closes the screen.
 */
#include "App/Meta/Leagues/LeagueScreens.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Leagues/LeaguesArt.hpp"
#include "App/Meta/Leagues/LeaguesUi.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Popup.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Leagues {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

using Art::Box;
using Art::Text;

} // namespace

// True in a frame where a touch begins, if the remote setting allows it. A finger held down from
// an earlier frame does not count, and the setting is read only once a touch has begun.
bool TapToSpeedUp() {
    bool began = false;
    for (const Engine::Touch& touch : Input::Touches())
        began = began || touch.Phase == Engine::TouchPhase::Began;
    return began && RemoteConfigManager::GetBool(RemoteConfigManager::TAP_TO_SPEED_UP_ANIM_ENABLED);
}

// Rows.

LeagueListItem& LeagueListItem::Create(Node& parent, int leagueIndex, float width) {
    // Builds one row with placeholder words. The rank, name, stars and colours come later through
    // SetRanking, which may run many times on the same row.
    const LeagueLook& look = LookOf(leagueIndex);
    Wiring wiring;
    Node& row = parent.AddChild("LeagueListItem");
    Ui::Rect& rect = Ui::RectOf(row);
    rect.SetAnchor(Ui::Anchor::Top);
    rect.SetSize({width, Height});
    auto& item = row.Add<LeagueListItem>();
    item.DefaultBackgroundColor = Theme::Light;
    item.DefaultAccentColor = Theme::Sand;
    item.YouBackgroundColor = Theme::Blue.Face;
    item.YouAccentColor = Theme::Blue.Lip;
    item.DefaultTextColor = Theme::Ink;
    item.YouTextColor = Theme::Light;
    (void)look;

    // All the visuals hang under this inner node, so SetRanking can blank a row by switching the
    // container off while the row itself stays active and keeps its place in the list.
    Node& container = row.AddChild("Container");
    Ui::RectOf(container).Fill({0, 0, 6, 14});
    item.Container = container;
    // The lip is the face's shape moved 12 units down (top inset 12, bottom inset -12), so it
    // shows as an edge below the face. The container's bottom inset of 14 leaves room for it
    // inside the row.
    Node& lip = container.AddChild("Lip");
    Ui::RectOf(lip).Fill({0, 0, 12, -12});
    auto& lipImage = Art::Image(lip, "ButtonFace", Theme::Sand, false);
    (void)lipImage;
    Node& face = container.AddChild("Background");
    Ui::RectOf(face).Fill();
    item.Background = Art::Image(face, "ButtonFace", item.DefaultBackgroundColor, false);

    // Pictures of the shared art first, then the avatar, then the words: a row costs three draw calls.
    Node& accent = Box(container, "Accent", Ui::Anchor::Left, {112, 96}, {24, 0});
    item.Accent = Art::Image(accent, "Pill", item.DefaultAccentColor, false);
    Node& stars = Box(container, "Stars", Ui::Anchor::Right, {200, 96}, {-24, 0});
    Art::Image(stars, "Pill", Theme::Ink.WithAlpha(0.08f), false);
    Node& starIcon = Box(stars, "Star", Ui::Anchor::Left, {72, 74}, {18, 2});
    Art::Image(starIcon, "Star", Colors::White, false);
    // The player's own row wears a star on its avatar's corner, clear of the rank's bubble.
    Node& you = Box(container, "YouStar", Ui::Anchor::Left, {54, 56}, {222, -30});
    Art::Image(you, "Star", Colors::White, false);
    you.SetRotationZ(-14);
    item.YouStar = you;
    you.SetActive(false);

    Node& slot = Box(container, "Avatar", Ui::Anchor::Left, {100, 100}, {152, 0});
    item.Avatar = slot;

    Node& rank = Box(container, "RankText", Ui::Anchor::Left, {100, 90}, {30, 2});
    item.RankText = Text(rank, "1", Theme::Type::Heading, Theme::Ink);
    // The name takes what the fixed parts leave: the avatar ends at 152 + 100 = 252, so it starts
    // at 276, and on the right the stars pill takes 24 + 200 = 224 of the 240 kept free.
    Node& name = container.AddChild("UsernameText");
    Ui::RectOf(name).Fill({276, 240, 0, 0});
    item.UsernameText = Text(name, "", Theme::Type::Heading * 0.85f, Theme::Ink, true, TextAlign::Left);
    Node& starsText = Box(container, "StarsText", Ui::Anchor::Right, {104, 90}, {-36, 2});
    item.StarsText = Text(starsText, "0", Theme::Type::Heading, Theme::Ink);
    return item;
}

// Writes one ranking into the row. Everything that depends on the player is set on each call, the
// plain colours and the hidden star included, so a row that showed the user before carries nothing
// over to another player.
void LeagueListItem::SetRanking(const LeaguesRanking& ranking, bool isContainerVisible) {
    Ranking = ranking;
    if (Container)
        Container->SetActive(isContainerVisible);
    if (RankText)
        RankText->SetText(std::to_string(ranking.Rank));
    if (UsernameText)
        UsernameText->SetText(ranking.Username);
    if (StarsText)
        StarsText->SetText(std::to_string(ranking.Stars));
    // The avatar is rebuilt only when the name changes, so refreshing the same player costs no new
    // picture. hasAvatar_ covers the first call, where a ranking with an empty name would equal
    // the initial avatarName_ and leave the slot bare.
    if (Avatar && (!hasAvatar_ || avatarName_ != ranking.Username)) {
        hasAvatar_ = true;
        avatarName_ = ranking.Username;
        Art::PutAvatar(*Avatar, ranking.Username == LeaguesManager::YOU ? std::string() : ranking.Username);
    }
    const bool you = ranking.IsCurrentUser;
    if (Background)
        Background->Tint = you ? YouBackgroundColor : DefaultBackgroundColor;
    if (Accent)
        Accent->Tint = you ? YouAccentColor : DefaultAccentColor;
    const Color text = you ? YouTextColor : DefaultTextColor;
    if (RankText)
        RankText->Tint = text;
    if (UsernameText)
        UsernameText->Tint = text;
    if (StarsText)
        StarsText->Tint = text;
    if (YouStar)
        YouStar->SetActive(you);
}

// Passes the index on to whoever owns the data. The row has no access to the rankings;
// LeagueScreen::Show installs the callback that looks the entry up, and without one the row keeps
// its content.
void LeagueListItem::SetItemIndex(int index) {
    if (OnItemSetIndex)
        OnItemSetIndex(*this, index);
}

// The table screen.

LeagueScreen& BuildLeagueScreen(Node& parent, int leagueIndex) {
    // Builds the screen and leaves it inactive; Show switches it on and fills the table. The
    // league index chooses the art here, while the rankings arrive only with Show.
    LoadLeaguesArt();
    const LeagueLook& look = LookOf(leagueIndex);
    const LeagueData data = MakeLeagueData(leagueIndex);
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("LeagueScreen");
    dialog.Get<Ui::Popup>()->FadeSeconds = 0.25f;
    auto& screen = dialog.Add<LeagueScreen>();
    screen.LeagueIndex = leagueIndex;
    screen.CanvasGroup = *dialog.Get<Ui::Group>();

    Node& safe = Art::SafeArea(dialog);

    // The card: a league head with the badge and name, and the table below.
    Node& card = safe.AddChild("Card");
    Ui::RectOf(card).Fill({Theme::Margin, Theme::Margin, LeagueScreen::CardTop, LeagueScreen::CardBottom});
    screen.Card = card;
    Art::CardLook(card);
    Node& head = card.AddChild("Head");
    Ui::Rect& headRect = Ui::RectOf(head);
    headRect.SetAnchor(Ui::Anchor::FillTop);
    headRect.SetHeight(250);
    Art::Image(head, "PanelHeader", look.Face, false);
    Node& rays = Box(head, "Rays", Ui::Anchor::Center, {700, 700}, {0, 40});
    Art::Image(rays, "Rays", Theme::Light.WithAlpha(0.18f), false);
    // A full relative turn every 30 seconds at constant speed, so each loop ends at the angle
    // where it began and the repeat shows no jump.
    Tweens::Rotate(rays, -360.0f, 30).Relative().Ease(Ease::Linear).Loops(-1);
    Node& logo = Box(head, "Logo", Ui::Anchor::Bottom, {560, 147}, {0, 26});
    Art::Image(logo, data.Logo, Colors::White, false).PreserveAspect = true;
    // The badge belongs to the card rather than the head, and comes after it, because it hangs
    // over the head's lower edge: it spans 170 to 430 from the card's top, while the head ends at
    // 250.
    Node& badge = Box(card, "Badge", Ui::Anchor::Top, {230, 260}, {0, 170});
    Art::Image(badge, data.BadgeSprite, Colors::White, false).PreserveAspect = true;
    Tweens::Scale(badge, 1.05f, 1.2f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);

    // The table.
    Node& listNode = card.AddChild("List");
    Ui::RectOf(listNode).Fill({24, 24, LeagueScreen::ListTop, LeagueScreen::ListBottom});
    listNode.Add<Ui::ClipArea>();
    // The rows take no touches of their own: the list's area catches the finger, or the drag would reach the scrim.
    listNode.Add<Ui::HitArea>();
    auto& view = listNode.Add<Ui::ScrollView>();
    view.Horizontal = false;
    view.Vertical = true;
    Node& content = listNode.AddChild("Content");
    Ui::Rect& contentRect = Ui::RectOf(content);
    contentRect.SetAnchor(Ui::Anchor::FillTop);
    contentRect.SetHeight(0);
    auto& stack = content.Add<Ui::StackLayout>();
    stack.Direction = Ui::Axis::Y;
    stack.Spacing = LeagueScreen::RowSpacing;
    stack.Padding = {0, 0, LeagueScreen::ListPadding, LeagueScreen::ListPadding};
    stack.Alignment = Ui::Align::Top;
    view.Content = contentRect;
    auto& list = listNode.Add<InfiniteScroll::InfiniteScrollList>();
    auto spacer = [&](const char* name) -> Ui::Rect& {
        Ui::Rect& rect = Ui::RectOf(content.AddChild(name));
        rect.SetAnchor(Ui::Anchor::Top);
        rect.SetSize({0, 0});
        return rect;
    };
    list.StartFill = spacer("StartFill");
    list.EndFill = spacer("EndFill");
    list.ItemSize = LeagueListItem::Height;
    // The rows span the table, which the card's width gives (see FitCardToRows); a phone's before any layout.
    list.ItemTemplate = [leagueIndex](Node& at) -> InfiniteScroll::InfiniteScrollItem& {
        const float width = Ui::RectOf(at).Width();
        return LeagueListItem::Create(at, leagueIndex, width > 0 ? width : 1080 - 2 * Theme::Margin - 48);
    };
    screen.List = list;

    auto& close = Widgets::CloseButton(card);
    Ui::Place(close.GetNode(), Ui::Anchor::TopRight, {-24, -24});
    // The handler holds a checked reference, so a click that arrives after the screen is gone does
    // nothing.
    close.OnClick = [ref = Ref<LeagueScreen>(screen)] {
        if (ref)
            ref->Hide();
    };
    screen.CloseButton = close;
    dialog.SetActive(false);
    return screen;
}

// Opens the table. A null pointer keeps the rankings of the previous call. The card is fitted
// before the list is filled, because the row template reads the width it is given and the number
// of whole rows depends on the card's height. The last lines turn input and the close button on;
// the climbing overload relies on running after them to turn both off again.
void LeagueScreen::Show(const std::vector<LeaguesRanking>* rankings) {
    GetNode().SetActive(true);
    if (CanvasGroup)
        CanvasGroup->Alpha = 0;
    if (auto* popup = GetNode().Get<Ui::Popup>())
        popup->Show();
    if (rankings)
        data_ = *rankings;
    FitCardToRows();
    if (List) {
        // Each row gets a callback that leads back to this screen's data_. Only the count is
        // handed to the list, so data_ must be set before this call and must not change its length
        // without another one.
        List->Reinit(static_cast<int>(data_.size()), [this](InfiniteScroll::InfiniteScrollItem& item) {
            if (auto* row = dynamic_cast<LeagueListItem*>(&item))
                row->OnItemSetIndex = [this](LeagueListItem& at, int index) { OnItemSetIndex(at, index); };
        });
    }
    ScrollToCurrentPlayer();
    if (CanvasGroup)
        CanvasGroup->Interactable = true;
    if (CloseButton)
        CloseButton->GetNode().SetActive(true);
}

// Sizes the card so that the table shows whole rows only. Each call starts again from the full
// height, so repeated calls do not shrink the card further. The layout is forced after each change
// because the next step measures its result.
void LeagueScreen::FitCardToRows() {
    if (!Card || !List)
        return;
    Ui::Rect& card = Ui::RectOf(*Card);
    // As wide as the screen allows, up to a reading width: on a tablet the rows widen and the card stands in the
    // middle rather than stretching names and stars far apart.
    card.Fill({Theme::Margin, Theme::Margin, CardTop, CardBottom});
    Ui::Layout::Force();
    const Ui::Rect* area = Card->Parent() ? Ui::FindRect(*Card->Parent()) : nullptr;
    // Half the width beyond MaxCardWidth goes to each side, but never less than the margin. With a
    // limit of 1200, a 1600 wide area gives sides of 200.
    const float side = area ? std::max(Theme::Margin, (area->Width() - MaxCardWidth) / 2) : Theme::Margin;
    card.Fill({side, side, CardTop, CardBottom});
    Ui::Layout::Force();
    // k rows take k pitches, less one spacing, plus the padding at both ends.
    const float height = Ui::RectOf(List->GetNode()).Height();
    const float pitch = LeagueListItem::Height + RowSpacing;
    const float ends = 2 * ListPadding - RowSpacing;
    // Say the pitch is 150, the ends 20 and the height 1000: 980 / 150 gives 6 rows, which need
    // 920. The spare 80 is split, 40 off the top and 40 off the bottom, so the card keeps its
    // middle. A list too low for even one row counts as one, has no spare and stays as it is.
    const int rows = std::max(1, static_cast<int>(std::floor((height - ends) / pitch)));
    const float spare = std::max(0.0f, height - (static_cast<float>(rows) * pitch + ends));
    if (spare <= 0)
        return;
    card.Fill({side, side, CardTop + spare / 2, CardBottom + spare / 2});
    Ui::Layout::Force();
}

// Fills a row as the list assigns it an index. During a climb from rank 8 to rank 5, the rows at
// indices 7 and 4 are blanked: the moving copy stands for the first, and the second is the gap it
// will land in. Outside a climb both ranks are -1, which index + 1 can't equal.
void LeagueScreen::OnItemSetIndex(LeagueListItem& item, int index) {
    if (index < 0 || index >= static_cast<int>(data_.size()))
        return;
    const bool moving = index + 1 == moveUpFrom_ || index + 1 == moveUpTo_;
    item.SetRanking(data_[static_cast<std::size_t>(index)], !moving);
}

void LeagueScreen::ScrollToCurrentPlayer() {
    if (!List)
        return;
    // Centring depends on the list's measured size, so the layout has to be current first. If no
    // entry is the user's, the scroll position stays and the list is only updated.
    Ui::Layout::Force();
    for (std::size_t i = 0; i < data_.size(); ++i)
        if (data_[i].IsCurrentUser) {
            List->ScrollToItemCentered(static_cast<int>(i));
            break;
        }
    List->UpdateScroll();
}

// Searches only the rows the list holds at the moment. A valid index that has no row gives null,
// so callers need a fallback position.
LeagueListItem* LeagueScreen::FindListItemWithIndex(int index) const {
    if (!List)
        return nullptr;
    for (const auto& item : List->Items())
        if (item && item->ItemIndex == index)
            return dynamic_cast<LeagueListItem*>(item.Get());
    return nullptr;
}

// Swaps two players but leaves the rank numbers where they were, so data_[i] keeps the rank of its
// position. For ranks 8 and 5, the first swap brings the user to index 4 still carrying rank 8,
// and the second gives them the 5. Players in between are untouched, and a rank outside the table
// changes nothing.
void LeagueScreen::SwapRanks(int rank1, int rank2) {
    const int a = rank1 - 1, b = rank2 - 1;
    if (a < 0 || b < 0 || a >= static_cast<int>(data_.size()) || b >= static_cast<int>(data_.size()))
        return;
    auto& first = data_[static_cast<std::size_t>(a)];
    auto& second = data_[static_cast<std::size_t>(b)];
    std::swap(first, second);
    std::swap(first.Rank, second.Rank);
}

// Opens the table and plays the user's climb. The plain Show goes first because it fills and
// scrolls the list that the animation measures, and because it enables the input and close button
// that are switched off here for the climb. The timeline is kept so that OnFrame can speed it up.
Timeline& LeagueScreen::Show(const std::vector<LeaguesRanking>& rankings, int rankFrom, int rankTo, int starsFrom,
                             int starsTo, std::function<void()> onComplete) {
    Show(&rankings);
    ScrollToCurrentPlayer();
    if (CanvasGroup)
        CanvasGroup->Interactable = false;
    if (CloseButton)
        CloseButton->GetNode().SetActive(false);
    Timeline& sequence = MoveUpAnimation(rankFrom, rankTo, starsFrom, starsTo, std::move(onComplete));
    moveUp_ = sequence;
    climbing_ = true;
    return sequence;
}

Timeline& LeagueScreen::MoveUpAnimation(int rankFrom, int rankTo, int starsFrom, int starsTo,
                                        std::function<void()> onComplete) {
    Ui::Layout::Force();
    const int count = static_cast<int>(data_.size());
    // Ranks start at 1 and indices at 0; ranks outside the table go to its nearest end. The inner
    // max keeps the upper bound from falling below the lower one when the table is empty, which
    // std::clamp does not allow.
    const int indexFrom = std::clamp(rankFrom - 1, 0, std::max(0, count - 1));
    const int indexTo = std::clamp(rankTo - 1, 0, std::max(0, count - 1));
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    // An empty table has no entry to copy, and data_[indexFrom] below would read past its end, so
    // the timeline only reports completion.
    if (count == 0) {
        sequence.AppendCallback([onComplete] {
            if (onComplete)
                onComplete();
        });
        return sequence;
    }

    // The copy that stands for the user while the list moves under it.
    LeagueListItem* source = FindListItemWithIndex(indexFrom);
    Node* listNode = List ? &List->GetNode() : nullptr;
    LeagueListItem* copy = nullptr;
    {
        Wiring wiring;
        // The user's row may have no item in the list; the copy then gets a fixed width and starts
        // from the list's own position.
        const float width = source ? source->RectTransform().Width() : 900;
        // The copy is a child of the screen, not of the list, so scrolling doesn't carry it along
        // and the list's clip area doesn't cut it.
        copy = &LeagueListItem::Create(GetNode(), LeagueIndex, width);
        copy->GetNode().SetName("MovingRow");
    }
    copy->SetRanking(data_[static_cast<std::size_t>(indexFrom)], true);
    Ui::Rect& copyRect = copy->RectTransform();
    copyRect.SetAnchor(Ui::Anchor::Center);
    copy_ = *copy;
    auto place = [](Node& node, const Node* at) {
        if (at)
            node.SetWorldPosition(at->WorldPosition());
    };
    place(copy->GetNode(), source ? &source->GetNode() : listNode);
    // The scroll runs from the present position to the one that centres the target rank. Both are
    // taken now, after the list has been scrolled to the user.
    const float start = List ? List->ScrollRect()->VerticalPosition() : 0;
    const float target = List ? List->GetScrollToItemCenteredNormalizedPosition(indexTo) : 0;

    Ref<LeagueListItem> copyRef(*copy);
    Ref<LeagueScreen> self(*this);
    // The ranks are set when the timeline starts, and the refresh then makes OnItemSetIndex blank
    // both rows. The copy is first laid over the user's row again, in case that row has moved
    // since the copy was made; when no row is found, it stays put.
    sequence.AppendCallback([self, copyRef, rankFrom, rankTo, indexFrom, place] {
        if (!self)
            return;
        self->moveUpFrom_ = rankFrom;
        self->moveUpTo_ = rankTo;
        if (copyRef)
            place(copyRef->GetNode(), self->FindListItemWithIndex(indexFrom)
                                          ? &self->FindListItemWithIndex(indexFrom)->GetNode()
                                          : nullptr);
        if (self->List)
            self->List->RefreshData();
    });
    sequence.AppendInterval(0.25f);
    // The copy moves to the list's vertical centre and grows a little. It waits there while the
    // table scrolls beneath it, so it seems to climb past the others.
    const Vec3 listCenter = listNode ? Ui::RectOf(*listNode).WorldCenter() : copy->GetNode().WorldPosition();
    sequence.Append(
        Tweens::Move(copy->GetNode(),
                     Vec3(copy->GetNode().WorldPosition().x, listCenter.y, copy->GetNode().WorldPosition().z), 0.2f));
    sequence.Join(Tweens::Scale(copy->GetNode(), 1.1f, 0.2f));
    sequence.AppendInterval(0.25f);
    // The tween writes into this value through a reference, so it must outlive this function; the
    // update handler's copy of the shared pointer keeps it alive.
    auto progress = std::make_shared<float>(0.0f);
    sequence.Append(Tweens::To<float>(Ref<Object>(GetNode()), *progress, 1.0f, 2.0f)
                        .OnUpdate([self, copyRef, progress, start, target, rankFrom, rankTo, starsFrom, starsTo] {
                            if (!self)
                                return;
                            const float p = *progress;
                            if (self->List && self->List->ScrollRect()) {
                                self->List->ScrollRect()->SetVerticalPosition(start + (target - start) * p);
                                self->List->UpdateScroll();
                            }
                            if (copyRef) {
                                // Rounding up makes a falling rank reach its goal only at the end:
                                // from 8 to 5, halfway is 6.5 and shows 7. The small subtraction
                                // absorbs float error, so a value such as 5.00001 shows 5 and not
                                // 6.
                                const int rank =
                                    static_cast<int>(std::ceil(rankFrom + (rankTo - rankFrom) * p - 1e-4f));
                                // Rising stars round up as well, so the next number shows early:
                                // from 10 to 16, halfway is exactly 13, and just past it the text
                                // turns to 14.
                                const int stars =
                                    static_cast<int>(std::ceil(starsFrom + (starsTo - starsFrom) * p - 1e-4f));
                                if (copyRef->RankText)
                                    copyRef->RankText->SetText(std::to_string(rank));
                                if (copyRef->StarsText)
                                    copyRef->StarsText->SetText(std::to_string(stars));
                            }
                        }));
    sequence.AppendInterval(0.25f);
    sequence.AppendCallback([self, copyRef, indexTo] {
        if (!self || !copyRef)
            return;
        Ui::Layout::Force();
        // The landing row is looked up only now, since the list may have had no item for that
        // index before it scrolled there. If there still is none, the copy shrinks back where it
        // is.
        const LeagueListItem* destination = self->FindListItemWithIndex(indexTo);
        Vec3 to = destination ? destination->GetNode().WorldPosition() : copyRef->GetNode().WorldPosition();
        Tweens::Move(copyRef->GetNode(), to, 0.2f);
        Tweens::Scale(copyRef->GetNode(), 1.0f, 0.2f);
    });
    sequence.AppendInterval(0.25f);
    // Makes the climb real in the data. The hidden ranks are cleared before the refresh, or both
    // rows would stay blank. The new stars are written at the old rank before the swap, while the
    // user's entry still stands there, and the swap carries them to the new rank. The list is
    // refreshed before the copy goes, so the real row is there to replace it.
    sequence.AppendCallback([self, copyRef, rankFrom, rankTo, starsTo] {
        if (!self)
            return;
        self->moveUpFrom_ = -1;
        self->moveUpTo_ = -1;
        const int from = rankFrom - 1;
        if (from >= 0 && from < static_cast<int>(self->data_.size()))
            self->data_[static_cast<std::size_t>(from)].Stars = starsTo;
        self->SwapRanks(rankFrom, rankTo);
        if (self->List)
            self->List->RefreshData();
        if (copyRef)
            copyRef->GetNode().Destroy();
        // Taps speed the climb up until here; the rest runs at its own pace.
        self->climbing_ = false;
        if (self->moveUp_)
            self->moveUp_->TimeScale(1);
    });
    sequence.AppendInterval(1.0f);
    // A std::exception from the caller's handler is logged and the screen still closes; the close
    // button is hidden during a climb, so the player could not close it with that. self is tested
    // after the handler, which may itself have destroyed the screen.
    sequence.AppendCallback([self, onComplete] {
        try {
            if (onComplete)
                onComplete();
        } catch (const std::exception& e) {
            Log::Error("League screen: the climb's completion failed: {}", e.what());
        }
        if (self)
            self->Hide();
    });
    return sequence;
}

// Only the first call acts. With a popup the closing is left to it; without one the node is
// destroyed at once.
void LeagueScreen::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    if (auto* popup = GetNode().Get<Ui::Popup>())
        popup->Hide();
    else
        GetNode().Destroy();
}

void LeagueScreen::OnFrame() {
    // A single tap is enough: the fivefold speed stays until the timeline's own callback puts it
    // back to 1. TapToSpeedUp comes last, so touches are looked at only while a climb runs.
    if (climbing_ && moveUp_ && moveUp_->IsActive() && TapToSpeedUp())
        moveUp_->TimeScale(5);
}

// The game home panel.

void LeaguesGameHomePanel::SetGame(const GameData& gameData) {
    // Only the address is kept, for the button's later use, so the game data must outlive the
    // panel. The rank and league are read once here; a later change shows only after another call.
    game_ = &gameData;
    const int leagueIndex = LeaguesManager::GetLeagueIndex(gameData.Id);
    const LeagueData* data = LeaguesManager::GetLeagueData(gameData.Id);
    // Stands in when the manager has no data for the game. It must stay a named local, because
    // look may refer to it until the end of the function.
    const LeagueData fallback = MakeLeagueData(leagueIndex);
    const LeagueData& look = data ? *data : fallback;
    if (Background)
        Background->SetSprite(Ui::Picture(look.GameHomePanelBackground));
    if (LeagueLogo)
        LeagueLogo->SetSprite(Ui::Picture(look.LogoClear));
    if (LeagueNameText)
        LeagueNameText->SetText(std::string(LookOf(leagueIndex).Name) + " LEAGUE");
    if (RankText)
        RankText->SetText("RANK #" + std::to_string(LeaguesManager::GetRankInLeague(gameData.Id)));
    if (LeaguesScreenButton)
        LeaguesScreenButton->GetNode().SetActive(
            RemoteConfigManager::GetBool(RemoteConfigManager::LEAGUES_OPEN_LEAGUES_SCREEN_ENABLED));
}

// Opens the table of the panel's game. Nothing happens before SetGame or without a scene to hold
// the dialog.
void LeaguesGameHomePanel::ShowLeaguesScreen() {
    if (!game_)
        return;
    const int leagueIndex = LeaguesManager::GetLeagueIndex(game_->Id);
    Node* parent = nullptr;
    if (SceneContext* context = SceneContext::Instance())
        parent = &context->DialogsParentOrRoot();
    if (!parent)
        return;
    LeagueScreen* screen = nullptr;
    // A league's own screen template takes precedence. If there is none, or what it builds carries
    // no LeagueScreen, the common screen is built instead.
    if (const LeagueData* data = AppConfig::Instance().FindLeagueData(leagueIndex); data && data->ScreenTemplate)
        screen = data->ScreenTemplate(*parent).Get<LeagueScreen>();
    if (!screen)
        screen = &BuildLeagueScreen(*parent, leagueIndex);
    // The address of a local is enough here, since Show copies the rankings into the screen's
    // data_.
    const auto rankings = LeaguesManager::GetLeagueRankings(game_->Id);
    screen->Show(&rankings);
}

// Builds the panel with wooden league placeholders, which SetGame replaces at the end. That call
// has to come after the references are assigned, as SetGame passes over those that are unset.
LeaguesGameHomePanel& BuildLeaguesPanel(Node& parent, const GameData& gameData) {
    LoadLeaguesArt();
    Wiring wiring;
    Node& root = parent.AddChild("LeaguesPanel");
    Ui::RectOf(root).SetSize({984, 248});
    auto& panel = root.Add<LeaguesGameHomePanel>();
    Node& background = root.AddChild("Background");
    Ui::RectOf(background).Fill({0, 0, 0, 0});
    panel.Background = Art::Image(background, "LeagueWoodenPanel", Colors::White, false);
    Node& plate = Box(root, "LogoPlate", Ui::Anchor::Left, {196, 196}, {34, 6});
    Art::Image(plate, "RoundButton", Theme::Ink.WithAlpha(0.22f), false);
    // The logo shares the plate's horizontal centre: 52 + 160 / 2 and 34 + 196 / 2 both give 132.
    Node& logo = Box(root, "LeagueLogo", Ui::Anchor::Left, {160, 180}, {52, 8});
    panel.LeagueLogo = Art::Image(logo, "LeagueWoodenLogoClear", Colors::White, false);
    panel.LeagueLogo->PreserveAspect = true;
    Node& words = root.AddChild("Words");
    // The insets leave 248 - 40 - 50 = 158 units of height, exactly the name's 74 plus the rank's
    // 84, so changing one of these heights calls for changing another.
    Ui::RectOf(words).Fill({262, 190, 40, 50});
    Node& name = words.AddChild("LeagueName");
    Ui::Rect& nameRect = Ui::RectOf(name);
    nameRect.SetAnchor(Ui::Anchor::FillTop);
    nameRect.SetHeight(74);
    panel.LeagueNameText = Text(name, "WOODEN LEAGUE", Theme::Type::Heading, Theme::Light, true, TextAlign::Left);
    panel.LeagueNameText->ShadowColor = Theme::Ink.WithAlpha(0.3f);
    Node& rank = words.AddChild("RankText");
    Ui::Rect& rankRect = Ui::RectOf(rank);
    rankRect.SetAnchor(Ui::Anchor::FillBottom);
    rankRect.SetHeight(84);
    panel.RankText = Text(rank, "RANK #100", Theme::Type::Number, Theme::Light, true, TextAlign::Left);
    panel.RankText->ShadowColor = Theme::Ink.WithAlpha(0.3f);
    auto& button = Ui::IconButton(root, "LeagueTableIcon", Style::Paper);
    button.GetNode().SetName("LeaguesScreenButton");
    Ui::Place(button.GetNode(), Ui::Anchor::Right, {-48, 6});
    button.OnClick = [ref = Ref<LeaguesGameHomePanel>(panel)] {
        if (ref)
            ref->ShowLeaguesScreen();
    };
    panel.LeaguesScreenButton = button;
    panel.SetGame(gameData);
    return panel;
}

// Adds a league banner to a game's thumbnail, or returns null when there is nothing to show, so
// the caller must check. Only the size is set here; the position is up to the caller.
Node* BuildLeagueBadge(Node& parent, const GameData& gameData) {
    if (!RemoteConfigManager::GetBool(RemoteConfigManager::LEAGUES_SHOW_BADGE_ON_THUMBS))
        return nullptr;
    const int leagueIndex = LeaguesManager::GetLeagueIndex(gameData.Id);
    // In the lowest league the banner waits for a first match start, so a game not yet played in
    // its league shows none. From index 1 upwards it appears whatever the count.
    if (leagueIndex == 0 && LeaguesPersistence::Get(gameData.Id).CurrentLeagueMatchStarts.Value() == 0)
        return nullptr;
    LoadLeaguesArt();
    const LeagueData* data = LeaguesManager::GetLeagueData(gameData.Id);
    const LeagueData fallback = MakeLeagueData(leagueIndex);
    Wiring wiring;
    Node& badge = parent.AddChild("LeagueBanner");
    Ui::RectOf(badge).SetSize({112, 136});
    Art::Image(badge, (data ? *data : fallback).GameThumbBanner, Colors::White, false).PreserveAspect = true;
    return &badge;
}

} // namespace Zintworks::Duomino::Leagues

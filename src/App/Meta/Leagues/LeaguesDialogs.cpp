/*
 * Builds and plays the dialogs around a league match: the search for an opponent, the result, and
 * the promotion to a higher league. Each Build function makes a node tree and stores references to
 * its parts in a component; the component's Show then fills the parts in and queues the whole
 * presentation on a timeline. The result dialog leads: its timeline pauses itself while the league
 * table or the promotion dialog plays, and their completion callbacks resume it.
 * InstallLeaguesScreens registers the builders with AppConfig and Screens, and must run before a
 * screen asks for them.
 */
#include "App/Meta/Leagues/LeaguesDialogs.hpp"
#include "App/Core/App.hpp"
#include "App/Core/Features.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/InterstitialAds.hpp"
#include "App/Core/RandomManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Meta/Leagues/LeaguesArt.hpp"
#include "App/Meta/Leagues/LeaguesUi.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Engine/Ui/Particles.hpp"
#include "Engine/Ui/Popup.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <cmath>
#include <cstdio>

namespace Zintworks::Duomino::Leagues {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

using Art::Box;
using Art::CardLook;
using Art::SafeArea;
using Art::Text;

// Resolves the clip by name when it plays, so a timeline callback has to carry no more than the
// name.
void Play(const std::string& clip, float volume = 1) {
    ZintTools::Sounds::Play(Assets::Sound(clip), volume, 1);
}

Ui::Particles& Confetti(Node& parent) {
    // The emitter is a flat strip 40 units above the top edge, so pieces appear out of view and
    // fall in.
    Node& node = Box(parent, "Fireworks", Ui::Anchor::Top, {1080, 10}, {0, 40});
    auto& particles = node.Add<Ui::Particles>();
    particles.Sprite = Ui::Picture("ConfettiSquare").Frame();
    auto& settings = particles.Settings();
    settings.Duration = 4;
    settings.Loop = true;
    settings.Rate = 36;
    // The burst at time 0 fills the air at once; the steady rate alone would start with a thin
    // trickle.
    settings.Bursts = {{0, 60}};
    settings.Lifetime = {2.5f, 3.5f};
    settings.Speed = {100, 420};
    settings.Direction = -90;
    settings.Spread = 70;
    settings.EmitArea = {1000, 10};
    settings.StartSize = {18, 30};
    settings.Spin = {-300, 300};
    // Negative y points down, here as in the layout offsets: pieces leave downwards and gravity
    // speeds them up.
    settings.Gravity = {0, -260};
    settings.Colors = {
        Theme::Blue.Face,         Theme::Red.Face, Theme::Green.Face, Theme::Yellow.Face, Theme::SecondaryAction.Face,
        Theme::PrimaryAction.Face};
    return particles;
}

} // namespace

// Pre-match dialog.

LeaguesPreGameDialog& BuildLeaguesPreGameDialog(Node& parent) {
    // The pictures named below belong to the "Leagues" set, so it has to be loaded before the
    // first of them is looked up.
    LoadLeaguesArt();
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent, {.Scrim = Theme::Night.WithAlpha(0.92f)});
    dialog.SetName("LeaguesPreGameDialog");
    dialog.Get<Ui::Popup>()->FadeSeconds = 0.5f;
    auto& component = dialog.Add<LeaguesPreGameDialog>();
    component.CanvasGroup = *dialog.Get<Ui::Group>();
    Node& safe = SafeArea(dialog);
    Node& rays = Box(safe, "Rays", Ui::Anchor::Center, {1500, 1500});
    Art::Image(rays, "Rays", Theme::Light.WithAlpha(0.07f));
    // The turn is relative and linear, so each loop starts where the last one ended and the rays
    // spin without a visible stop. The loop count of -1 repeats it without end.
    Tweens::Rotate(rays, -360.0f, 40).Relative().Ease(Ease::Linear).Loops(-1);

    Node& card = Box(safe, "Card", Ui::Anchor::Center, {900, 980}, {0, -20});
    CardLook(card);
    Node& badge = Box(card, "LeagueBadge", Ui::Anchor::Top, {190, 215}, {0, 120});
    component.LeagueBadge = Art::Image(badge, "LeagueWoodenBadge");
    Node& league = Box(card, "LeagueNameText", Ui::Anchor::Top, {800, 80}, {0, -110});
    component.LeagueNameText = Text(league, "WOODEN LEAGUE", Theme::Type::Heading, Theme::Muted);
    Node& title = Box(card, "Title", Ui::Anchor::Top, {800, 110}, {0, -180});
    Text(title, "FINDING AN OPPONENT", Theme::Type::Title * 0.8f, Theme::Ink);

    Node& you = Box(card, "PlayerAvatar", Ui::Anchor::Center, {260, 260}, {-220, -20});
    Node& youName = Box(card, "PlayerName", Ui::Anchor::Center, {340, 80}, {-220, -200});
    Text(youName, "YOU", Theme::Type::Heading, Theme::Blue.Lip);
    Node& opponent = Box(card, "OpponentAvatar", Ui::Anchor::Center, {260, 260}, {220, -20});
    Node& opponentName = Box(card, "OpponentUsernameText", Ui::Anchor::Center, {380, 80}, {220, -200});
    component.OpponentUsernameText = Text(opponentName, "", Theme::Type::Heading, Theme::Red.Lip);
    Node& versus = Box(card, "Versus", Ui::Anchor::Center, {170, 170}, {0, -20});
    Art::Image(versus, "RoundButton", Theme::PrimaryAction.Lip);
    // The face is smaller than the dark disc behind it and raised by 8 units, which leaves a
    // thicker rim at the bottom and makes the disc look solid.
    Node& versusFace = Box(versus, "Face", Ui::Anchor::Center, {150, 150}, {0, 8});
    Art::Image(versusFace, "RoundButton", Theme::PrimaryAction.Face);
    Node& vs = Box(versusFace, "Text", Ui::Anchor::Center, {150, 150});
    Text(vs, "VS", Theme::Type::Title, Theme::Light).ShadowColor = Theme::Ink.WithAlpha(0.3f);
    // Yoyo plays the growth backwards on every second loop, so the disc pulses between its own
    // size and 1.08 without a jump.
    Tweens::Scale(versus, 1.08f, 0.5f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo);
    Node& hint = Box(card, "Hint", Ui::Anchor::Bottom, {800, 90}, {0, 70});
    Text(hint, "Win to climb the league table!", Theme::Type::Body, Theme::Muted, false);
    component.PlayerAvatar = you;
    component.OpponentAvatar = opponent;
    Art::PutAvatar(you, "", Theme::Blue.Face);
    // The question mark stands in for the opponent until Show starts to flick through names.
    Art::PutAvatar(opponent, "?", Theme::Red.Face);
    return component;
}

// Queues the search and returns at once. After 0.1 s the league's table is fetched and shuffled,
// names flick past every 0.1 s, and the last one shown becomes the opponent. That name pulses,
// stays for 1.25 s, goes to onComplete, and the dialog hides.
void LeaguesPreGameDialog::Show(const std::string& gameId, std::function<void(const std::string&)> onComplete) {
    if (PlayerAvatar)
        Art::PutAvatar(*PlayerAvatar, "", Theme::Blue.Face);
    const int leagueIndex = LeaguesManager::GetLeagueIndex(gameId);
    // The look built here is the fallback for a game whose league has no entry in the
    // configuration, which GetLeagueData reports as null.
    const LeagueData look = MakeLeagueData(leagueIndex);
    const LeagueData* data = LeaguesManager::GetLeagueData(gameId);
    if (LeagueBadge)
        LeagueBadge->SetSprite(Ui::Picture((data ? *data : look).BadgeSprite));
    if (LeagueNameText)
        LeagueNameText->SetText(std::string(LookOf(leagueIndex).Name) + " LEAGUE");
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    sequence.AppendInterval(0.1f);
    // The list and the name are shared pointers because the callbacks below use them after Show
    // has returned, when plain locals would be gone. The callbacks that hold them keep them alive.
    auto shuffled = std::make_shared<std::vector<LeaguesRanking>>();
    auto name = std::make_shared<std::string>();
    // This runs when the timeline reaches it, so the list is still empty while the steps below are
    // being queued. That is why the loop counts to NamesShown and the size is tested inside each
    // callback.
    sequence.AppendCallback([gameId, shuffled] {
        *shuffled = LeaguesManager::GetLeagueRankings(gameId);
        ZintTools::ShuffleUtil::ShuffleListFisherYates(*shuffled);
    });
    // The callbacks hold this reference and test it before use, because the dialog can be gone by
    // the time they run.
    Ref<LeaguesPreGameDialog> self(*this);
    for (int i = 0; i < NamesShown; ++i) {
        sequence.AppendCallback([self, shuffled, name, i] {
            if (!self || i >= static_cast<int>(shuffled->size()))
                return;
            const LeaguesRanking& row = (*shuffled)[static_cast<std::size_t>(i)];
            // The user can't be their own opponent. The step is skipped and the name before it
            // stays: a shuffled list of A, B, user with three steps ends on B.
            if (row.IsCurrentUser)
                return;
            *name = row.Username;
            // Only names that were really shown are recorded, so the user's row and steps past the
            // end of the list leave no entry.
            self->names_.push_back(row.Username);
            if (self->OpponentUsernameText)
                self->OpponentUsernameText->SetText(row.Username);
            if (self->OpponentAvatar)
                Art::PutAvatar(*self->OpponentAvatar, row.Username, Theme::Red.Face);
            Play("RewardFlip", 0.5f);
        });
        // The pause is added even for steps that show nothing, so the search takes the same time
        // for a short table as for a full one.
        sequence.AppendInterval(0.1f);
    }
    if (OpponentUsernameText) {
        // Two yoyo loops grow the name to 1.15 and bring it back, so it ends at the size it had.
        sequence.Append(
            Tweens::Scale(OpponentUsernameText->GetNode(), 1.15f, 0.2f).Loops(2, LoopKind::Yoyo).Ease(Ease::OutQuad));
        sequence.JoinCallback([] { Play("Pop"); });
    }
    sequence.AppendInterval(1.25f);
    // The opponent's name goes out before the dialog hides. An exception from the callback is
    // caught and logged here, so the dialog still closes. The name is empty when no step showed
    // one, for example for an empty table.
    sequence.AppendCallback([self, name, onComplete = std::move(onComplete)] {
        try {
            if (onComplete)
                onComplete(*name);
        } catch (const std::exception& e) {
            Log::Error("Leagues pre-match dialog: the opponent's callback failed: {}", e.what());
        }
        if (self)
            self->Hide();
    });
}

// Leaves the fade and the removal to the popup; without a Popup on the node nothing happens.
void LeaguesPreGameDialog::Hide() {
    if (auto* popup = GetNode().Get<Ui::Popup>())
        popup->Hide();
}

// Rank-up dialog.

void LeaguesRankUpLeagueListItem::SetBarWidth(float normalizedWidth) {
    // The floor of 40 units keeps the smallest leagues visible. Six steps at a factor of 0.6 leave
    // a share of about 0.047, which could be too thin a bar to read.
    if (Bar)
        Bar->SetWidth(std::max(40.0f, FullBarWidth * normalizedWidth));
}

void LeaguesRankUpLeagueListItem::SetNumberOfPlayers(int numberOfPlayers) {
    if (NumberOfPlayersText)
        NumberOfPlayersText->SetText(FormatNumber(numberOfPlayers));
}

// Shortens a count so that it fits the narrow number column, with one decimal above 999: 999 stays
// "999", 1234 becomes "1.2K" and 1100000 becomes "1.1M".
std::string LeaguesRankUpLeagueListItem::FormatNumber(int num) {
    char text[32];
    if (num > 999999) {
        std::snprintf(text, sizeof text, "%.1fM", num / 1000000.0);
        return text;
    }
    if (num < 1000)
        return std::to_string(num);
    std::snprintf(text, sizeof text, "%.1fK", num / 1000.0);
    return text;
}

// Makes up the league sizes from the game's id, so the same game shows the same numbers at every
// promotion. The first league is the largest, and each higher one is 0.6 to 0.85 of the one below
// it.
std::vector<int> LeaguesRankUpDialog::LeagueSizes(const std::string& gameId) {
    RandomManager::SetSeed(static_cast<int>(StableHash(gameId)));
    std::vector<int> sizes;
    int size = Random::Shared().Range(350000, 1100000);
    for (int k = 0; k <= LeaguesManager::MAX_LEAGUE_INDEX; ++k) {
        sizes.push_back(size);
        const float f = Random::Shared().Range(0.6f, 0.85f);
        // The cast drops the fraction. From 1000000 with a factor of 0.75 twice, the sizes run
        // 1000000, 750000, 562500.
        size = static_cast<int>(static_cast<double>(size) * f);
    }
    // Ends the seeded stretch; without it, later random draws would go on along the sequence fixed
    // by this game's id.
    RandomManager::ResetSeed();
    return sizes;
}

LeaguesRankUpDialog& BuildLeaguesRankUpDialog(Node& parent) {
    LoadLeaguesArt();
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent, {.Scrim = Theme::Night});
    dialog.SetName("LeaguesRankUpDialog");
    dialog.Get<Ui::Popup>()->FadeSeconds = 0.3f;
    auto& component = dialog.Add<LeaguesRankUpDialog>();
    component.CanvasGroup = *dialog.Get<Ui::Group>();
    // The background hangs on the dialog and not on the safe area, so it also covers the margins
    // around the content.
    Node& background = dialog.AddChild("Background");
    Ui::RectOf(background).Fill();
    component.Background = Art::Image(background, "LeagueIronBackground");
    // The picture is stretched to the screen's shape; with its aspect kept it could leave bare
    // strips.
    component.Background->PreserveAspect = false;
    Node& safe = SafeArea(dialog);

    Node& logo = Box(safe, "LeagueLogo", Ui::Anchor::Top, {760, 200}, {0, -110});
    component.LeagueLogo = Art::Image(logo, "LeagueIronLogo");

    // The badge that flips from the old league to the new one.
    Node& rankUp = Box(safe, "RankUpContainer", Ui::Anchor::Center, {900, 820}, {0, -60});
    // The group's alpha fades the rays, badge, ribbon and title together when the list takes over.
    component.RankUpContainer = rankUp.Add<Ui::Group>();
    Node& rays = Box(rankUp, "Rays", Ui::Anchor::Center, {1300, 1300}, {0, 60});
    Art::Image(rays, "Rays", Theme::Light.WithAlpha(0.16f));
    Tweens::Rotate(rays, -360.0f, 20).Relative().Ease(Ease::Linear).Loops(-1);
    // Badge and ribbon share this parent so that the flip in Show can scale both as one piece.
    Node& badgeParent = Box(rankUp, "BadgeParent", Ui::Anchor::Center, {420, 560}, {0, 60});
    component.BadgeParent = badgeParent;
    Node& badge = Box(badgeParent, "Badge", Ui::Anchor::Top, {380, 430});
    component.Badge = Art::Image(badge, "LeagueWoodenBadge");
    Node& ribbon = Box(badgeParent, "Ribbon", Ui::Anchor::Bottom, {560, 140}, {0, 0});
    component.Ribbon = Art::Image(ribbon, "LeagueWoodenRibbon");
    Node& title = Box(rankUp, "RankUpTitle", Ui::Anchor::Bottom, {900, 140}, {0, 0});
    component.RankUpTitle = title.Add<Ui::Group>();
    auto& titleText = Text(title, "LEAGUE UP!", Theme::Type::Display, Theme::Light);
    titleText.ShadowColor = Theme::Ink.WithAlpha(0.35f);
    titleText.ShadowOffset = {0, -10};

    // The seven leagues, the top one first, with their sizes; the user's bubble climbs them.
    Node& leagues = Box(safe, "LeaguesListContainer", Ui::Anchor::Top, {940, 980}, {0, -320});
    component.LeaguesListContainer = leagues.Add<Ui::Group>();
    CardLook(leagues);
    // One slot for each league, indexed by league. The loops below run to MAX_LEAGUE_INDEX and
    // write without a bounds check, so this size must cover that range.
    component.LeagueListItems.resize(7);
    // Each row's badge, bar and number stand in three layers (all badges, then all bars, then all numbers), so the
    // list costs three draw calls rather than three a row.
    auto rowAt = [](int k) { return Vec2(0, -40 - (LeaguesManager::MAX_LEAGUE_INDEX - k) * 128.0f); };
    // rowAt puts the top league at -40 and each lower one 128 units further down, so wooden,
    // league 0, ends at -808. This first pass also creates the entries that the next two fill in.
    for (int k = 0; k <= LeaguesManager::MAX_LEAGUE_INDEX; ++k) {
        Node& item = Box(leagues, "League", Ui::Anchor::Top, {860, 124}, rowAt(k));
        auto& entry = item.Add<LeaguesRankUpLeagueListItem>();
        Node& icon = Box(item, "Badge", Ui::Anchor::Left, {100, 112}, {30, 0});
        Art::Image(icon, MakeLeagueData(k).BadgeSprite);
        component.LeagueListItems[static_cast<std::size_t>(k)] = entry;
    }
    for (int k = 0; k <= LeaguesManager::MAX_LEAGUE_INDEX; ++k) {
        LeaguesRankUpLeagueListItem& entry = *component.LeagueListItems[static_cast<std::size_t>(k)];
        // Each layer node repeats the row's box exactly, which keeps bar, number and badge in line
        // although they have different parents.
        Node& layer = Box(leagues, "LeagueBar", Ui::Anchor::Top, {860, 124}, rowAt(k));
        Node& well = Box(layer, "Well", Ui::Anchor::Left, {entry.FullBarWidth, 64}, {240, 0});
        Art::Image(well, "Pill", Theme::Sand).PreserveAspect = false;
        Node& bar = well.AddChild("Bar");
        Ui::Rect& barRect = Ui::RectOf(bar);
        barRect.SetAnchor(Ui::Anchor::Left);
        // With the pivot on the left edge, a new width moves just the right end, so bars of
        // different lengths start in one line.
        barRect.SetPivot({0, 0.5f});
        barRect.SetSize({entry.FullBarWidth, 64});
        Art::Image(bar, "Pill", LookOf(k).Face).PreserveAspect = false;
        // SetBarWidth changes this rectangle alone; the well behind it keeps the full width and
        // shows what is missing.
        entry.Bar = barRect;
    }
    for (int k = 0; k <= LeaguesManager::MAX_LEAGUE_INDEX; ++k) {
        LeaguesRankUpLeagueListItem& entry = *component.LeagueListItems[static_cast<std::size_t>(k)];
        Node& layer = Box(leagues, "LeagueNumber", Ui::Anchor::Top, {860, 124}, rowAt(k));
        Node& number = Box(layer, "NumberOfPlayersText", Ui::Anchor::Right, {170, 80}, {-16, 0});
        entry.NumberOfPlayersText = Text(number, "0", Theme::Type::Heading * 0.8f, Theme::Ink);
    }
    // The bubble is a child of the same container as the rows, so Show can copy a row's local y
    // straight to it. Its x stays as set here.
    Node& bubble = Box(leagues, "AvatarBubble", Ui::Anchor::Left, {110, 110}, {40 + 128, 0});
    Art::PutAvatar(bubble, "", Theme::Blue.Face);
    component.AvatarBubble = bubble;
    Node& message = Box(leagues, "TopPlayersMessage", Ui::Anchor::Bottom, {860, 100}, {0, 30});
    component.TopPlayersMessageCanvasGroup = message.Add<Ui::Group>();
    component.TopPlayersMessageText = Text(message, "", Theme::Type::Body, Theme::Ink, false);

    // The promotion's coins.
    Node& coins = Box(safe, "CoinsReward", Ui::Anchor::Center, {420, 150}, {0, 0});
    component.CoinsReward = coins.Add<Ui::Group>();
    Art::Image(coins, "Pill", Theme::Sand).PreserveAspect = false;
    Node& coin = Box(coins, "Coin", Ui::Anchor::Left, {100, 100}, {40, 4});
    Art::Image(coin, "Coin");
    Node& coinsText = Box(coins, "CoinsRewardText", Ui::Anchor::Right, {240, 120}, {-30, 4});
    component.CoinsRewardText = Text(coinsText, "+300", Theme::Type::Display * 0.8f, Theme::Ink);
    // The slot is made even when no coin bar can be created, so CoinsBar can be switched on and
    // off either way. The bar itself is optional because the hook may not be set.
    Node& bar = Box(safe, "CoinsBarSlot", Ui::Anchor::TopRight, {10, 10}, {-Theme::Margin, -Theme::Margin});
    if (Screens::CreateCoinsBar) {
        Node& coinsBar = Screens::CreateCoinsBar(bar, false);
        Ui::Place(coinsBar, Ui::Anchor::TopRight);
    }
    component.CoinsBar = bar;
    return component;
}

// Plays the promotion from start to end: the badge flips to the new league, the list of leagues
// fades in, the user's bubble climbs to its new row, the coins are counted up and the share of top
// players appears. It then hides the dialog, and onComplete runs from Hide.
void LeaguesRankUpDialog::Show(const GameData& gameData, int leagueIndexFrom, int leagueIndexTo, int coinsFrom,
                               int coinsTo, std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    const LeagueData from = MakeLeagueData(leagueIndexFrom);
    const LeagueData to = MakeLeagueData(leagueIndexTo);
    const LeagueData* fromData = AppConfig::Instance().FindLeagueData(leagueIndexFrom);
    const LeagueData* toData = AppConfig::Instance().FindLeagueData(leagueIndexTo);
    // A configured league wins over the built-in look. These references may point to the locals
    // above, so a callback that runs later must hold a copy.
    const LeagueData& oldLook = fromData ? *fromData : from;
    const LeagueData& newLook = toData ? *toData : to;
    if (CanvasGroup)
        CanvasGroup->Alpha = 0;
    if (Background)
        Background->SetSprite(Ui::Picture(newLook.Background));
    if (LeagueLogo)
        LeagueLogo->SetSprite(Ui::Picture(newLook.Logo));
    // The badge and ribbon start in the old league's look, while the background and logo already
    // show the new one; the flip swaps the badge later.
    if (Badge)
        Badge->SetSprite(Ui::Picture(oldLook.BadgeSprite));
    if (Ribbon)
        Ribbon->SetSprite(Ui::Picture(oldLook.RibbonSprite));
    Node* title = RankUpTitle ? &RankUpTitle->GetNode() : nullptr;
    if (RankUpTitle)
        RankUpTitle->Alpha = 0;
    if (CoinsRewardText)
        CoinsRewardText->SetText("+" + std::to_string(coinsTo - coinsFrom));
    const std::vector<int> sizes = LeagueSizes(gameData.Id);
    // Widths are shares of league 0, the largest, so its bar is full and no share exceeds 1. The
    // starting size is at least 350000, so the division never meets a zero.
    for (std::size_t k = 0; k < LeagueListItems.size() && k < sizes.size(); ++k)
        if (LeagueListItems[k]) {
            LeagueListItems[k]->SetBarWidth(static_cast<float>(sizes[k]) / static_cast<float>(sizes[0]));
            LeagueListItems[k]->SetNumberOfPlayers(sizes[k]);
        }
    // Keeps an index outside the leagues from reading past the list of sizes.
    const int toIndex = std::clamp(leagueIndexTo, 0, static_cast<int>(sizes.size()) - 1);
    char message[96];
    // The share compares the new league with the first one: 750000 of 1000000 players reads "top
    // 75.0%". The doubled percent sign prints a single one.
    std::snprintf(message, sizeof message, "You are now amongst top %.1f%% players!",
                  static_cast<double>(sizes[static_cast<std::size_t>(toIndex)]) / sizes[0] * 100.0);
    if (TopPlayersMessageText)
        TopPlayersMessageText->SetText(message);
    // The list, the coins and the message stay inactive until the timeline reaches them, so they
    // don't show through the badge scene.
    if (LeaguesListContainer)
        LeaguesListContainer->GetNode().SetActive(false);
    if (CoinsReward)
        CoinsReward->GetNode().SetActive(false);
    if (TopPlayersMessageCanvasGroup)
        TopPlayersMessageCanvasGroup->GetNode().SetActive(false);
    // The coin bar comes in with the coins it counts up.
    if (CoinsBar)
        CoinsBar->SetActive(false);

    // The title rises by this much in canvas units (half a world unit of the menu camera).
    const float rise = 0.5f * 1920.0f / (2 * Ui::Canvas::MenuHalfHeight);
    // The title starts lower by the height it will rise. The tween's target below is read after
    // this shift, so it ends exactly where the builder placed it.
    if (title)
        title->SetLocalPosition(title->LocalPosition() - Vec3(0, rise, 0));

    Ref<LeaguesRankUpDialog> self(*this);
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    // Kept so that OnFrame can speed the presentation up.
    sequence_ = sequence;
    sequence.Append(Tweens::To<float>(Ref<Object>(*CanvasGroup), CanvasGroup->Alpha, 1.0f, 0.3f));
    sequence.JoinCallback([] { Play("Fanfare"); });
    if (BadgeParent) {
        Node& badgeParent = *BadgeParent;
        // The flip: the badge grows to 1.8, narrows to zero width, changes its picture and widens
        // again. The swap falls in the moment when nothing of it can be seen.
        sequence.Append(Tweens::Scale(badgeParent, 1.8f, 0.3f).Ease(Ease::InBack));
        sequence.Append(Tweens::ScaleX(badgeParent, 0.0f, 0.3f).Ease(Ease::InBack));
        // newLook is captured as a copy, because the data it refers to may be a local of Show that
        // no longer exists when this runs.
        sequence.AppendCallback([self, newLook] {
            if (!self)
                return;
            if (self->Badge)
                self->Badge->SetSprite(Ui::Picture(newLook.BadgeSprite));
            if (self->Ribbon)
                self->Ribbon->SetSprite(Ui::Picture(newLook.RibbonSprite));
            Play("Pop");
        });
        // The width has to return to 1.8, since the height still has that scale; any other value
        // would distort the badge before it shrinks to 1.
        sequence.Append(Tweens::ScaleX(badgeParent, 1.8f, 0.3f).Ease(Ease::OutBack));
        sequence.Append(Tweens::Scale(badgeParent, 1.0f, 0.2f));
    }
    if (title) {
        // Joined steps run alongside the last appended one, so the title fades in and rises while
        // the badge shrinks back to its size.
        sequence.Join(Tweens::To<float>(Ref<Object>(*RankUpTitle), RankUpTitle->Alpha, 1.0f, 0.2f));
        sequence.Join(Tweens::LocalMoveY(*title, title->LocalPosition().y + rise, 0.2f));
    }
    sequence.AppendInterval(1.5f);
    // The list is switched on fully transparent just before its fade, so it doesn't flash up. The
    // bubble waits until the rows have their places.
    sequence.AppendCallback([self] {
        if (!self)
            return;
        if (self->LeaguesListContainer) {
            self->LeaguesListContainer->GetNode().SetActive(true);
            self->LeaguesListContainer->Alpha = 0;
        }
        if (self->AvatarBubble)
            self->AvatarBubble->SetActive(false);
    });
    if (RankUpContainer) {
        // The badge scene grows and fades out while the list fades in, all within the same 0.3 s.
        sequence.Append(Tweens::Scale(RankUpContainer->GetNode(), 2.0f, 0.3f));
        sequence.Join(Tweens::To<float>(Ref<Object>(*RankUpContainer), RankUpContainer->Alpha, 0.0f, 0.3f));
        sequence.Join(Tweens::To<float>(Ref<Object>(*LeaguesListContainer), LeaguesListContainer->Alpha, 1.0f, 0.3f));
    }
    // Reads a row's height at the moment of the call rather than while the timeline is built, when
    // the list is still inactive. A missing row or dialog gives 0.
    auto rowY = [self](int leagueIndex) {
        if (!self || leagueIndex < 0 || leagueIndex >= static_cast<int>(self->LeagueListItems.size()) ||
            !self->LeagueListItems[static_cast<std::size_t>(leagueIndex)])
            return 0.0f;
        return self->LeagueListItems[static_cast<std::size_t>(leagueIndex)]->GetNode().LocalPosition().y;
    };
    sequence.AppendCallback([self, rowY, leagueIndexFrom] {
        if (!self || !self->AvatarBubble)
            return;
        self->AvatarBubble->SetActive(true);
        // The list became active only a moment ago, so the layout is brought up to date before the
        // row's position is read.
        Ui::Layout::Force();
        Vec3 at = self->AvatarBubble->LocalPosition();
        at.y = rowY(leagueIndexFrom);
        self->AvatarBubble->SetLocalPosition(at);
    });
    sequence.AppendInterval(0.5f);
    // The tween changes this number after Show has returned. The update callback holds the shared
    // pointer, which keeps the number alive as long as it is needed.
    auto climb = std::make_shared<float>(0.0f);
    sequence.Append(Tweens::To<float>(Ref<Object>(GetNode()), *climb, 1.0f, 0.5f)
                        .Ease(Ease::Linear)
                        .OnUpdate([self, climb, rowY, leagueIndexFrom, leagueIndexTo] {
                            if (!self || !self->AvatarBubble)
                                return;
                            const float t = std::clamp(*climb, 0.0f, 1.0f);
                            Vec3 at = self->AvatarBubble->LocalPosition();
                            // Moves in a straight line between the two rows. For a climb of one
                            // league the rows are 128 apart, so halfway the bubble is 64 above its
                            // start.
                            at.y = rowY(leagueIndexFrom) + (rowY(leagueIndexTo) - rowY(leagueIndexFrom)) * t;
                            self->AvatarBubble->SetLocalPosition(at);
                        }));
    sequence.AppendCallback([] { Play("Pop", 0.8f); });
    sequence.AppendInterval(0.5f);
    // The call builds the coin steps now, but their effects sit in callbacks and tweens that wait
    // for this place in the sequence.
    sequence.Append(ShowCoinsReward(coinsFrom, coinsTo));
    // Activated at zero alpha first, so the fade that follows starts from an invisible message.
    sequence.AppendCallback([self] {
        if (self && self->TopPlayersMessageCanvasGroup) {
            self->TopPlayersMessageCanvasGroup->GetNode().SetActive(true);
            self->TopPlayersMessageCanvasGroup->Alpha = 0;
        }
    });
    if (TopPlayersMessageCanvasGroup)
        sequence.Append(Tweens::To<float>(Ref<Object>(*TopPlayersMessageCanvasGroup),
                                          TopPlayersMessageCanvasGroup->Alpha, 1.0f, 0.3f));
    sequence.AppendInterval(1.5f);
    // The message stays for 1.5 s before the dialog closes itself; Hide then reports the
    // completion.
    sequence.AppendCallback([self] {
        if (self)
            self->Hide();
    });
}

// Returns the coin steps as a timeline for the caller to append: the reward pill appears, then
// swells and fades while the coin bar counts from coinsFrom to coinsTo.
Timeline& LeaguesRankUpDialog::ShowCoinsReward(int coinsFrom, int coinsTo) {
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    Ref<LeaguesRankUpDialog> self(*this);
    sequence.AppendCallback([self] {
        if (self && self->CoinsReward) {
            self->CoinsReward->GetNode().SetActive(true);
            self->CoinsReward->Alpha = 1;
        }
    });
    if (CoinsReward) {
        sequence.Append(Tweens::Scale(CoinsReward->GetNode(), 2.0f, 0.5f));
        sequence.Join(Tweens::To<float>(Ref<Object>(*CoinsReward), CoinsReward->Alpha, 0.0f, 0.5f));
        // The bar is switched on before the animation is asked to count on it. The start point is
        // taken now, so the coins leave from where the pill really is.
        sequence.JoinCallback([self, coinsFrom, coinsTo] {
            if (!self)
                return;
            if (self->CoinsBar)
                self->CoinsBar->SetActive(true);
            const Vec3 from = self->CoinsReward ? self->CoinsReward->GetNode().WorldPosition() : Vec3(0);
            Play("Coin");
            Screens::Call("AnimateCoinsBars", Screens::AnimateCoinsBars, coinsFrom, coinsTo, from);
        });
    }
    // Leaves time for the count before the caller's next step.
    sequence.AppendInterval(1.5f);
    return sequence;
}

// Closes the dialog and runs the completion once, however often it is called. The result dialog
// waits for that completion with its timeline paused, so a way out of this dialog must pass
// through here.
void LeaguesRankUpDialog::Hide() {
    if (hiding_)
        return;
    hiding_ = true;
    auto* popup = GetNode().Get<Ui::Popup>();
    // The completion is copied into the lambda, so it can still run after the node and this
    // component are gone. A thrown exception is logged and goes no further.
    auto done = [complete = onComplete_] {
        try {
            if (complete)
                complete();
        } catch (const std::exception& e) {
            Log::Error("Rank-up dialog: the completion failed: {}", e.what());
        }
    };
    if (popup) {
        // The handler is set before the popup starts to hide, so it is in place whenever the
        // hiding ends.
        popup->OnHidden = done;
        popup->Hide();
    } else {
        GetNode().Destroy();
        done();
    }
}

// A tap sets the timeline to five times its speed, and nothing here sets it back, so the rest of
// the promotion runs fast.
void LeaguesRankUpDialog::OnFrame() {
    if (sequence_ && sequence_->IsActive() && TapToSpeedUp())
        sequence_->TimeScale(5);
}

// Leagues game over dialog.

LeaguesGameOverDialog& BuildLeaguesGameOverDialog(Node& parent) {
    LoadLeaguesArt();
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("LeaguesGameOverDialog");
    dialog.Get<Ui::Popup>()->FadeSeconds = 0.3f;
    auto& component = dialog.Add<LeaguesGameOverDialog>();
    component.CanvasGroup = *dialog.Get<Ui::Group>();
    // The three grounds are stored on the component, and Show picks one by the outcome.
    component.WinBackgroundColor = Theme::Blue.Face;
    component.DrawBackgroundColor = Theme::SecondaryAction.Face;
    component.LossBackgroundColor = Theme::Red.Face;
    Node& fireworks = dialog.AddChild("FireworksParent");
    Ui::RectOf(fireworks).Fill();
    Confetti(fireworks);
    component.FireworksParent = fireworks;
    Node& safe = SafeArea(dialog);
    // Content covers the card but not the fireworks, which hang on the dialog itself;
    // SetContentShown therefore switches the two separately.
    component.Content = safe;

    Node& card = Box(safe, "Card", Ui::Anchor::Center, {900, 1000}, {0, -40});
    CardLook(card);
    Node& head = card.AddChild("Head");
    Ui::Rect& headRect = Ui::RectOf(head);
    headRect.SetAnchor(Ui::Anchor::FillTop);
    headRect.SetHeight(380);
    component.Background = Art::Image(head, "PanelHeader", component.WinBackgroundColor);
    component.Background->PreserveAspect = false;
    Node& rays = Box(head, "Rays", Ui::Anchor::Center, {900, 900}, {0, 0});
    Art::Image(rays, "Rays", Theme::Light.WithAlpha(0.16f));
    Tweens::Rotate(rays, -360.0f, 30).Relative().Ease(Ease::Linear).Loops(-1);
    Node& hero = Box(card, "Hero", Ui::Anchor::Top, {300, 300}, {0, 150});
    Art::Image(hero, "FellowCrowned");
    component.Hero = hero;
    Node& title = Box(head, "Title", Ui::Anchor::Bottom, {840, 140}, {0, 20});
    component.Title = Text(title, "YOU WON", Theme::Type::Display, Theme::Light);
    component.Title->ShadowColor = Theme::Ink.WithAlpha(0.3f);
    component.Title->ShadowOffset = {0, -8};

    Node& rewards = Box(card, "Rewards", Ui::Anchor::Center, {840, 380}, {0, -80});
    // The label, the star pill and the reward roller share this group, so ShowButtons can clear
    // them in one step.
    component.Rewards = rewards.Add<Ui::Group>();
    Node& label = Box(rewards, "Label", Ui::Anchor::Top, {800, 70}, {0, 0});
    Text(label, "Your reward", Theme::Type::Body, Theme::Muted, false);
    Node& stars = Box(rewards, "StarsReward", Ui::Anchor::Center, {360, 160}, {0, -20});
    component.StarsReward = stars.Add<Ui::Group>();
    Art::Image(stars, "Pill", Theme::Sand).PreserveAspect = false;
    Node& star = Box(stars, "Star", Ui::Anchor::Left, {110, 114}, {44, 6});
    Art::Image(star, "Star");
    Node& starsText = Box(stars, "StarsRewardText", Ui::Anchor::Right, {180, 130}, {-34, 4});
    component.StarsRewardText = Text(starsText, "+3", Theme::Type::Display * 0.8f, Theme::Ink);
    // The roller's container sits on the same spot as the star pill, so one has to be hidden
    // before the other appears.
    Node& roller = Box(rewards, "RewardRollerContainer", Ui::Anchor::Center, {400, 220}, {0, -20});
    component.RewardRollerContainer = roller;

    Node& standing = Box(card, "Standing", Ui::Anchor::Center, {760, 200}, {0, -60});
    Art::Image(standing, "Pill", Theme::Sand).PreserveAspect = false;
    Node& standingBadge = Box(standing, "Badge", Ui::Anchor::Left, {150, 170}, {30, 6});
    component.StandingBadge = Art::Image(standingBadge, "LeagueWoodenBadge");
    Node& standingLeague = Box(standing, "StandingLeague", Ui::Anchor::Top, {520, 60}, {90, -26});
    component.StandingLeagueText = Text(standingLeague, "", Theme::Type::Small, Theme::Muted);
    Node& standingText = Box(standing, "StandingText", Ui::Anchor::Bottom, {520, 100}, {90, 22});
    component.StandingText = Text(standingText, "", Theme::Type::Number, Theme::Ink);
    component.Standing = standing;
    // The standing overlaps the rewards, so it stays hidden until ShowButtons has put the rewards
    // away.
    standing.SetActive(false);

    Node& buttons = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Place(buttons, Ui::Anchor::Bottom, {0, 70});
    auto& back = Ui::TextButton(buttons, "Home", Style::Secondary, {.Width = 330, .Icon = Ui::Picture("IconHome")});
    back.GetNode().SetName("BackButton");
    auto& next = Ui::TextButton(buttons, "Next match", Style::Primary, {.Width = 430});
    next.GetNode().SetName("ContinueButton");
    component.BackButton = back;
    component.ContinueButton = next;
    Ref<LeaguesGameOverDialog> self(component);
    // Each handler checks its reference first, because a click can arrive when the dialog is
    // already gone.
    back.OnClick = [self] {
        if (self)
            self->OnBackButtonClicked();
    };
    next.OnClick = [self] {
        if (self)
            self->OnContinueButtonClicked();
    };
    return component;
}

void LeaguesGameOverDialog::SetContentShown(bool shown) {
    // The table and the rank-up dialog cover the result; what they cover is not drawn meanwhile.
    if (Content)
        Content->SetActive(shown);
    // Only a win has confetti. Without this test, coming back from the table after a draw would
    // switch it on.
    if (FireworksParent && LeaguesManager::GetOutcome(winner_) == LeaguesGameOutcome::Win)
        FireworksParent->SetActive(shown);
}

// Ends the presentation: the rewards give way to the user's league and rank, and both buttons
// appear. It can run twice for one result, at once from Show and again at the end of the timeline.
void LeaguesGameOverDialog::ShowButtons() {
    buttonsShown_ = true;
    if (Rewards)
        Rewards->GetNode().SetActive(false);
    // On a second call the standing is already active, so it isn't filled in or animated again.
    if (Standing && !Standing->ActiveSelf()) {
        const GameData* game = FlowController::CurrentGameData;
        if (game) {
            const int leagueIndex = LeaguesManager::GetLeagueIndex(game->Id);
            const LeagueData look = MakeLeagueData(leagueIndex);
            const LeagueData* data = LeaguesManager::GetLeagueData(game->Id);
            if (StandingBadge)
                StandingBadge->SetSprite(Ui::Picture((data ? *data : look).BadgeSprite));
            if (StandingText)
                StandingText->SetText("RANK #" + std::to_string(LeaguesManager::GetRankInLeague(game->Id)));
            if (StandingLeagueText)
                StandingLeagueText->SetText(std::string(LookOf(leagueIndex).Name) + " LEAGUE");
        }
        // Without a current game there is no rank to show, and the standing stays hidden while the
        // buttons still appear.
        Standing->SetActive(game != nullptr);
        Standing->SetLocalScale(0.7f);
        Tweens::Scale(*Standing, 1.0f, 0.3f).Ease(Ease::OutBack);
    }
    if (ContinueButton)
        ContinueButton->GetNode().SetActive(true);
    if (BackButton)
        BackButton->GetNode().SetActive(true);
}

// The star pill swells to twice its size and fades out in 0.5 s, with the sound at its start. The
// caller has to place the returned timeline in its own sequence.
Timeline& LeaguesGameOverDialog::ShowStarsReward() {
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    sequence.AppendCallback([] { Play("CollectStars"); });
    if (StarsReward) {
        sequence.Append(Tweens::Scale(StarsReward->GetNode(), 2.0f, 0.5f));
        sequence.Join(Tweens::To<float>(Ref<Object>(*StarsReward), StarsReward->Alpha, 0.0f, 0.5f));
    }
    return sequence;
}

// The last steps after a result: a point for an interstitial ad, a short pause, then the buttons.
// It is appended to the flow when there is no reward, and started by the roller's callback when
// there is one.
Timeline& LeaguesGameOverDialog::AfterRewardSequence(const std::optional<Item>& reward) {
    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    const bool coins = reward && TypeOf(*reward) == ItemType::Coins;
    Ref<LeaguesGameOverDialog> self(*this);
    // The callback takes two plain flags and not the reward, whose reference may be gone when it
    // runs. No reward means no ad point; coins always give one, and other rewards do so only when
    // the configuration allows it.
    sequence.AppendCallback([coins, hasReward = reward.has_value()] {
        if (hasReward && (coins || RewardDropManager::Config().AdsAfterNonCoinRewards))
            InterstitialAds::InterstitialAdsManager::ShowPoint();
    });
    sequence.AppendInterval(0.1f);
    sequence.AppendCallback([self] {
        if (self)
            self->ShowButtons();
    });
    return sequence;
}

// Sets up the result and queues its flow: fade in, stars, the climb in the table, a promotion if
// there was one, the reward, and last the buttons. The scores are already settled in `result`;
// this only presents them.
void LeaguesGameOverDialog::Show(PlayerColor winner, const LeaguesMatchResult& result) {
    winner_ = winner;
    const LeaguesGameOutcome outcome = LeaguesManager::GetOutcome(winner);
    const LeaguesAddStarsResult& stars = result.Stars;
    // The stars won in this match: from 12 to 15 gives 3, shown as "+3". Zero or less skips the
    // stars, the climb and the promotion.
    const int gained = stars.StarsTo - stars.StarsFrom;
    const std::optional<Item>& reward = result.Reward;
    // With nothing to reveal, the buttons appear at once. Otherwise they stay hidden until
    // AfterRewardSequence, so the user can't leave in the middle of the presentation.
    if (!reward && gained <= 0) {
        if (Rewards)
            Rewards->GetNode().SetActive(false);
        ShowButtons();
    } else {
        if (ContinueButton)
            ContinueButton->GetNode().SetActive(false);
        if (BackButton)
            BackButton->GetNode().SetActive(false);
    }
    if (StarsRewardText)
        StarsRewardText->SetText("+" + std::to_string(gained));
    std::string title = "YOU WON";
    Color ground = WinBackgroundColor;
    std::string hero = "FellowCrowned";
    if (outcome == LeaguesGameOutcome::Draw) {
        title = "DRAW";
        ground = DrawBackgroundColor;
        hero = "Fellow";
    } else if (outcome == LeaguesGameOutcome::Loss) {
        title = "YOU LOST";
        ground = LossBackgroundColor;
        hero = "RobotHappy";
    }
    if (Title)
        Title->SetText(title);
    if (Background)
        Background->Tint = ground;
    // A lost match shows who won it: the opponent the pre-match dialog introduced, by their avatar.
    const std::string opponent = outcome == LeaguesGameOutcome::Loss ? result.Opponent : std::string();
    if (Hero) {
        if (auto* image = Hero->Get<Ui::ImageView>()) {
            image->SetSprite(Ui::Picture(hero));
            // Only the picture is switched off when the opponent's face takes its place; the node
            // stays active because the face is its child. With no opponent's name the picture
            // remains.
            image->SetEnabled(opponent.empty());
        }
        // A face from an earlier call is found and used again, so a second Show doesn't stack
        // another one on top.
        Node* face = Hero->Find("OpponentFace");
        if (!opponent.empty() && face == nullptr) {
            face = &Hero->AddChild("OpponentFace");
            Ui::RectOf(*face).Fill();
        }
        if (face != nullptr) {
            face->SetActive(!opponent.empty());
            if (!opponent.empty())
                Art::PutAvatar(*face, opponent, Theme::Red.Face);
        }
    }
    if (FireworksParent)
        FireworksParent->SetActive(outcome == LeaguesGameOutcome::Win);

    Ref<LeaguesGameOverDialog> self(*this);
    Timeline& flow = Tweens::Sequence(Ref<Object>(GetNode()));
    // Kept because the flow pauses itself from its own callbacks, and because OnFrame speeds it
    // up.
    flow_ = flow;
    if (CanvasGroup) {
        CanvasGroup->Alpha = 0;
        flow.Append(Tweens::To<float>(Ref<Object>(*CanvasGroup), CanvasGroup->Alpha, 1.0f, 0.3f));
    }
    const AppConfig& config = AppConfig::Instance();
    const std::string sound = outcome == LeaguesGameOutcome::Draw   ? config.LeaguesDrawSound
                              : outcome == LeaguesGameOutcome::Loss ? config.LeaguesLossSound
                                                                    : config.LeaguesWinSound;
    flow.JoinCallback([sound] { Play(sound); });
    if (Hero) {
        // Set small now, so the picture can spring up to full size along with the fade.
        Hero->SetLocalScale(0.6f);
        flow.Join(Tweens::Scale(*Hero, 1.0f, 0.45f).Ease(Ease::OutBack));
    }

    if (gained > 0) {
        flow.AppendInterval(0.75f);
        flow.Append(ShowStarsReward());
        flow.AppendInterval(0.1f);
        // A copy, because `result` belongs to the caller and the callback runs after Show has
        // returned.
        const LeaguesAddStarsResult climb = stars;
        flow.AppendCallback([self, climb] {
            if (!self || !self->flow_)
                return;
            // The table plays on a timeline of its own. Pausing here holds every later step back
            // until the table's completion calls Play; otherwise the promotion and reward would
            // run underneath it.
            self->flow_->Pause();
            self->SetContentShown(false);
            LeagueScreen* screen = nullptr;
            // The climb takes place in the league the user was in before the match, so the screen
            // and the rankings are both the old league's. A configured screen is preferred, and
            // the built-in one is used if that gives none.
            if (const LeagueData* data = AppConfig::Instance().FindLeagueData(climb.LeagueIndexFrom);
                data && data->ScreenTemplate)
                screen = data->ScreenTemplate(self->GetNode()).Get<LeagueScreen>();
            if (!screen)
                screen = &BuildLeagueScreen(self->GetNode(), climb.LeagueIndexFrom);
            self->leagueScreen_ = *screen;
            screen->Show(climb.RankingsFrom, climb.RankFrom, climb.RankTo, climb.StarsFrom, climb.StarsTo, [self] {
                if (!self)
                    return;
                self->SetContentShown(true);
                if (self->flow_)
                    self->flow_->Play();
            });
        });
        flow.AppendInterval(0.1f);
        // A promotion needs a higher league index than before. Its callback is reached only after
        // the climb has resumed the flow, so the two never overlap.
        if (stars.LeagueIndexFrom < stars.LeagueIndexTo) {
            const int from = stars.LeagueIndexFrom, to = stars.LeagueIndexTo;
            // The promotion's coins were added when the match was scored; the dialog counts them up.
            const int coinsFrom = result.LeagueReward.OldValue, coinsTo = result.LeagueReward.NewValue;
            flow.AppendCallback([self, from, to, coinsFrom, coinsTo] {
                if (!self || !self->flow_)
                    return;
                self->flow_->Pause();
                self->SetContentShown(false);
                Node* parent = &self->GetNode();
                // The dialog goes under the scene's parent for dialogs if there is a scene
                // context, and under this dialog if not.
                if (SceneContext* context = SceneContext::Instance())
                    parent = &context->DialogsParentOrRoot();
                LeaguesRankUpDialog* dialog = nullptr;
                if (const NodeTemplate& make = AppConfig::Instance().LeaguesRankUpDialogTemplate)
                    dialog = make(*parent).Get<LeaguesRankUpDialog>();
                if (!dialog)
                    dialog = &BuildLeaguesRankUpDialog(*parent);
                const GameData* game = FlowController::CurrentGameData;
                // An empty game stands in when none is current. Show reads the game only during
                // the call, so a local is enough.
                GameData none;
                dialog->Show(game ? *game : none, from, to, coinsFrom, coinsTo, [self] {
                    if (!self)
                        return;
                    // The result is shown again before the flow goes on, so the reward steps that
                    // follow are visible.
                    self->SetContentShown(true);
                    if (self->flow_)
                        self->flow_->Play();
                });
            });
        }
    }
    // Taps during the steps above may have left the flow at five times its speed. The reward
    // starts at normal speed again, though a new tap can still raise it.
    flow.AppendCallback([self] {
        if (!self)
            return;
        if (self->flow_)
            self->flow_->TimeScale(1);
    });
    if (RewardRollerContainer)
        RewardRollerContainer->SetActive(false);
    // Without a reward the flow ends here with the buttons, and no roller is created.
    if (!reward) {
        flow.Append(AfterRewardSequence(reward));
        return;
    }
    flow.AppendInterval(0.05f);
    flow.AppendInterval(0.05f);
    // The roller replaces the star pill on the same spot, so the pill is switched off at the same
    // moment.
    flow.AppendCallback([self] {
        if (!self)
            return;
        if (self->RewardRollerContainer)
            self->RewardRollerContainer->SetActive(true);
        if (self->StarsReward)
            self->StarsReward->GetNode().SetActive(false);
    });
    flow.AppendInterval(0.1f);
    if (RewardRollerContainer) {
        RewardRoller& roller = RewardRoller::Create(*RewardRollerContainer);
        roller_ = roller;
        Ui::Place(roller.GetNode(), Ui::Anchor::Center);
        // The roller's callback runs after Show has returned, so it needs its own copy of the
        // reward.
        const std::optional<Item> kept = reward;
        // The closing steps start from the roller's callback as a timeline of their own, apart
        // from flow_, so the speed set on flow_ doesn't reach them.
        flow.Append(roller.ShowReward(*reward, [self, kept] {
            if (self)
                self->AfterRewardSequence(kept);
        }));
    } else {
        // With nowhere to put a roller the reveal is left out, but the closing steps still run and
        // bring the buttons.
        flow.Append(AfterRewardSequence(reward));
    }
}

// Speeds up this dialog's own flow. The table and the promotion dialog have their own timelines,
// which this call doesn't touch.
void LeaguesGameOverDialog::OnFrame() {
    if (flow_ && flow_->IsActive() && TapToSpeedUp())
        flow_->TimeScale(5);
}

void LeaguesGameOverDialog::OnContinueButtonClicked() {
    // Both buttons share this flag, so the first click decides and a double click can't start two
    // scene changes.
    if (leaving_)
        return;
    leaving_ = true;
    if (const GameData* game = FlowController::CurrentGameData)
        FlowController::StartLeagueGame(*game);
}

void LeaguesGameOverDialog::OnBackButtonClicked() {
    if (leaving_)
        return;
    leaving_ = true;
    SceneManager::Load(App::HomeSceneName);
}

// Connects the leagues to the rest of the app. The hooks in Screens look their dialog templates up
// in AppConfig when they are called, so a template replaced later takes effect.
void InstallLeaguesScreens() {
    Features::Register({"Leagues", LeaguesManager::DifficultyDefaults(), {}});
    AppConfig& config = AppConfig::Instance();
    // A full set of seven is left alone. A shorter one is cleared and rebuilt as a whole, because
    // the position in the list is the league index.
    if (config.LeagueScreenTemplates.size() < 7) {
        config.LeagueScreenTemplates.clear();
        for (int i = 0; i <= LeaguesManager::MAX_LEAGUE_INDEX; ++i)
            config.LeagueScreenTemplates.push_back(MakeLeagueData(i));
    }
    config.LeaguesPreGameDialogTemplate = [](Node& parent) -> Node& {
        return BuildLeaguesPreGameDialog(parent).GetNode();
    };
    config.LeaguesGameOverDialogTemplate = [](Node& parent) -> Node& {
        return BuildLeaguesGameOverDialog(parent).GetNode();
    };
    config.LeaguesRankUpDialogTemplate = [](Node& parent) -> Node& {
        return BuildLeaguesRankUpDialog(parent).GetNode();
    };
    Screens::CreateLeaguesPanel = [](Node& parent, const GameData& game) -> Node& {
        return BuildLeaguesPanel(parent, game).GetNode();
    };
    Screens::CreateLeagueBadge = [](Node& parent, const GameData& game) -> Node* {
        return BuildLeagueBadge(parent, game);
    };
    Screens::ShowLeaguesPreGame = [](Node& parent, const std::string& gameId,
                                     std::function<void(const std::string&)> onComplete) {
        Node& node = AppConfig::Instance().LeaguesPreGameDialogTemplate(parent);
        // A template's node must carry the LeaguesPreGameDialog component; without it nothing is
        // played and onComplete isn't called.
        if (auto* dialog = node.Get<LeaguesPreGameDialog>())
            dialog->Show(gameId, std::move(onComplete));
    };
    Screens::ShowLeaguesGameOver = [](Node& parent, PlayerColor winner, const LeaguesMatchResult& result) {
        Node& node = AppConfig::Instance().LeaguesGameOverDialogTemplate(parent);
        // The same rule holds for the result: the node the template returns has to carry a
        // LeaguesGameOverDialog for Show to run.
        if (auto* dialog = node.Get<LeaguesGameOverDialog>())
            dialog->Show(winner, result);
    };
}

} // namespace Zintworks::Duomino::Leagues

// The reward reveal, the league table and the leagues dialogs played on real frames.
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/ScreenFit.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Leagues/LeaguesDialogs.hpp"
#include "Meta/Screens/LeaguesScreensFixture.hpp"

#include <set>

using namespace LeaguesScreensTest;
using namespace Zintworks::Duomino::Leagues;

namespace {

// The tests grant the reward first and then play the reveal, which only presents it. The
// completion counter shows whether the flow ended, and that it did not end twice.
class RewardReveal : public ScreensFixture {
protected:
    // Plays the reveal of `reward` under the scene's canvas and counts the completions.
    RewardRoller& Reveal(const Item& reward) {
        Node& slot = Dialogs().AddChild("Slot");
        Ui::RectOf(slot).SetSize({400, 400});
        // The returned timeline is not needed, since these tests watch the frames as they play.
        Timeline& sequence = Screens::ShowReward(slot, reward, [this] { ++completions; });
        (void)sequence;
        RewardRoller* roller = slot.GetInChildren<RewardRoller>();
        // The ASSERT macros return without a value, so they cannot be used in a function that
        // returns a reference.
        EXPECT_NE(roller, nullptr);
        return *roller;
    }
    int completions = 0;
};

TEST_F(RewardReveal, CoinsCountUpToTheBalanceThatIsThereAndCompleteOnce) {
    // Starting with 40 coins keeps the expected count-up from matching one that simply starts at
    // zero.
    CoinsManager::Add(40, "TEST", true);
    Item reward = ItemCoins{250};
    RewardDropManager::ApplyReward(reward, CoinIds::LEAGUES_GAME_COMPLETED);
    // A promotion's coins arrive after the reward was granted: the count-up must still end at the real balance.
    CoinsManager::Add(300, CoinIds::LEAGUE_REWARD, true);
    RewardRoller& roller = Reveal(reward);
    // The reference turns false if the roller is destroyed, so it can still be asked after the
    // frames have run.
    Ref<RewardRoller> ref(roller);
    SecondsUntil([&] { return completions > 0; }, 10);
    // The extra second gives a second completion the time to show itself.
    Seconds(1);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(coinAnimations.size(), 1u);
    // The balance is 40 + 250 + 300 = 590, and the count-up covers the reward's 250 below it: 590
    // - 250 = 340. Counting from the balance at the time of the grant would have run from 40 to
    // 290.
    EXPECT_EQ(coinAnimations[0].From, 340);
    EXPECT_EQ(coinAnimations[0].To, 590);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->Icon) << "the icon goes during the reveal";
    EXPECT_TRUE(analytics->Named("REWARD_DROP").empty()) << "coins send no reward event";
    ExpectLedgerBalanced("a coin reveal");
}

TEST_F(RewardReveal, FlipsFollowTheConfiguration) {
    struct Case {
        int Rolls;
        bool SkipOnCoins;
        Item Reward;
        float Expected; // seconds from the start to the end of the landing
    };
    // The expected time is a start of 0.25, then 0.15 for each roll, then a landing of 0.15. Three
    // rolls take 0.25 + 0.45 + 0.15 = 0.85 seconds; skipping them for coins leaves 0.40. The last
    // case keeps its two rolls, 0.70 in all, because the skip concerns coins and not avatars.
    const Case cases[] = {
        {3, false, ItemCoins{10}, 0.25f + 3 * 0.15f + 0.15f},
        {3, true, ItemCoins{10}, 0.25f + 0.15f},
        {0, false, ItemAvatar{"BEAR"}, 0.25f + 0.15f},
        {2, true, ItemAvatar{"BEAR"}, 0.25f + 2 * 0.15f + 0.15f},
    };
    for (const Case& c : cases) {
        // The trace number holds both settings: 31 means three rolls with the skip on, 30 the same
        // with it off.
        SCOPED_TRACE(c.Rolls * 10 + c.SkipOnCoins);
        RewardDropConfig config = RewardDropConfig::GetDefault();
        config.RewardRollerRolls = c.Rolls;
        config.RewardRollerRollDuration = 0.15f;
        config.SkipRollOnCoinRewards = c.SkipOnCoins;
        Node& slot = Dialogs().AddChild("Slot");
        RewardRoller& roller = RewardRoller::Create(slot);
        // The document is replaced after the roller was created, so the case also shows that the
        // settings are read when the reveal starts.
        OverrideDocument(RemoteConfigManager::REWARD_DROP_CONFIG, config);
        // The manager keeps the configuration it has read; without this call a later case would
        // run with an earlier one's settings.
        RewardDropManager::ForgetConfig();
        Timeline& sequence = roller.ShowReward(c.Reward, [] {});
        // The landing is the last step before the presenter's part: the presenter starts right after it.
        const float total = sequence.Length();
        // The presenter's part lasts 1.95 seconds for coins and 0.8 for an avatar. Taking it off
        // the timeline's length leaves the flips and the landing.
        const float presenter = TypeOf(c.Reward) == ItemType::Coins ? 0.2f + 0.75f + 0.5f + 0.5f : 0.8f;
        EXPECT_NEAR(total - presenter, c.Expected, 1e-3f);
        // The timeline is measured and not played to its end; the slot is removed so that its
        // reveal does not run on into the next case.
        slot.Destroy();
        Frames(1);
    }
}

TEST_F(RewardReveal, AvatarAndValuePlayOutInTheItemMachine) {
    Item avatar = RewardDropManager::GetAvatar(10);
    ASSERT_EQ(TypeOf(avatar), ItemType::Avatar);
    RewardDropManager::ApplyReward(avatar, CoinIds::GAME_COMPLETED);
    Reveal(avatar);
    // Two seconds cover the flips, after which the recorder holds the request sent to the item
    // machine.
    Seconds(2);
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->WinnerId, std::get<ItemAvatar>(avatar).AvatarId);
    EXPECT_EQ(machine->TitleText, "AVATAR UNLOCKED");
    EXPECT_EQ(machine->Price, 0);
    EXPECT_TRUE(machine->AutoRoll);
    EXPECT_FALSE(machine->OnCustomizeRequested) << "no customize button by default";
    EXPECT_EQ(completions, 0) << "the flow ends with the claim";
    // The claim is reported twice on purpose: the flow must complete once however often the
    // machine calls back.
    machine->OnItemClaimed();
    machine->OnItemClaimed();
    EXPECT_EQ(completions, 1);
    const auto events = analytics->Named("REWARD_DROP");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Param("ITEM_TYPE"), "Avatar");
    EXPECT_EQ(events[0].Param("GAME_ID"), "DOTS");

    // Emptied so that the check for a machine below proves a second request and does not pass on
    // the avatar's.
    machine.reset();
    Item value = ItemCustomization{"POOL_CUE", "FLAME"};
    RewardDropManager::ApplyReward(value, CoinIds::GAME_COMPLETED);
    Reveal(value);
    Seconds(2);
    ASSERT_TRUE(machine);
    // A value's id in the machine joins its set and its own id with a bar, since a value id alone
    // does not say which set it belongs to.
    EXPECT_EQ(machine->WinnerId, "POOL_CUE|FLAME");
    EXPECT_EQ(machine->TitleText, "ITEM UNLOCKED");
    // At most 20 locked values and the reward.
    EXPECT_LE(machine->Entries.size(), 21u);
    std::set<std::string> ids;
    for (const auto& entry : machine->Entries)
        ids.insert(entry.ItemId);
    EXPECT_TRUE(ids.count("POOL_CUE|FLAME"));
    // The avatar's event is still in the record, so the newest one is read from the back.
    EXPECT_EQ(analytics->Named("REWARD_DROP").back().Param("ITEM_TYPE"), "Customization");
}

TEST_F(RewardReveal, WithoutAnItemMachineTheFlowStillEnds) {
    // SetUp installs the recorder again, so the empty hook does not reach the next test.
    Screens::ShowItemMachine = nullptr;
    Item avatar = ItemAvatar{"BEAR"};
    RewardDropManager::ApplyReward(avatar, CoinIds::GAME_COMPLETED);
    Reveal(avatar);
    SecondsUntil([&] { return completions > 0; }, 5);
    EXPECT_EQ(completions, 1);
}

TEST_F(RewardReveal, ClosingTheDialogMidRevealLeavesNothingBehind) {
    Item reward = ItemCoins{100};
    RewardDropManager::ApplyReward(reward, CoinIds::GAME_COMPLETED);
    Node& slot = Dialogs().AddChild("Slot");
    // The reveal is started without the Reveal helper because the test needs the slot itself, to
    // destroy it halfway.
    Screens::ShowReward(slot, reward, [this] { ++completions; });
    Seconds(0.5f);
    slot.Destroy();
    // Runs well past the cut, so that a step still scheduled for the destroyed slot would fire and
    // be noticed.
    Seconds(3);
    EXPECT_EQ(Dialogs().FindDeep("CoinsRewardPresenter"), nullptr);
    EXPECT_EQ(completions, 0);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // The coins were paid by ApplyReward before the reveal began, so cutting the reveal short
    // cannot cost the player anything.
    ExpectLedgerBalanced("a reveal cut short");
}

class LeaguesDialogs : public ScreensFixture {
protected:
    // Scores a match and opens its game-over dialog. The scoring grants the coins and moves the
    // stars; the dialog gets the result to present. The result is kept in the fixture so that the
    // tests can compare the screen with it.
    LeaguesGameOverDialog& ShowResult(PlayerColor winner) {
        // As the match flow does when it opens a leagues match.
        Increment(LeaguesPersistence::Get(game->Id).GlobalMatchStarts);
        // Counted before the scoring, because a match has started by the time it is scored.
        Increment(LeaguesPersistence::Get(game->Id).CurrentLeagueMatchStarts);
        result = LeaguesManager::ScoreMatch(*game, winner);
        Node& node = AppConfig::Instance().LeaguesGameOverDialogTemplate(Dialogs());
        auto* dialog = node.Get<LeaguesGameOverDialog>();
        EXPECT_NE(dialog, nullptr);
        dialog->Show(winner, result);
        return *dialog;
    }
    LeaguesMatchResult result;
};

TEST_F(LeaguesDialogs, ALossShowsTheButtonsAtOnceAndNoTableNorReward) {
    // The ad may have been shown before, so the test compares counts and does not expect zero.
    const int showsBefore = ad->Shows;
    LeaguesGameOverDialog& dialog = ShowResult(AppConfig::Instance().BotPlayerColor);
    Frames(1);
    EXPECT_TRUE(dialog.ShowedButtons());
    EXPECT_EQ(dialog.Title->Text(), "YOU LOST");
    EXPECT_FALSE(dialog.Rewards->GetNode().ActiveSelf());
    // Long enough for a table or an interstitial that opens late to be caught.
    Seconds(5);
    EXPECT_EQ(dialog.OpenedLeagueScreen(), nullptr);
    EXPECT_EQ(ad->Shows, showsBefore) << "a lost match offers no interstitial";
}

TEST_F(LeaguesDialogs, ADrawClimbsTheTableThenRevealsTheReward) {
    LeaguesGameOverDialog& dialog = ShowResult(PlayerColor::None);
    EXPECT_EQ(dialog.Title->Text(), "DRAW");
    EXPECT_FALSE(dialog.ShowedButtons());
    SecondsUntil([&] { return dialog.OpenedLeagueScreen() != nullptr; }, 5);
    ASSERT_NE(dialog.OpenedLeagueScreen(), nullptr);
    // The table goes away while the dialog plays on, so it is held by a reference that can tell.
    Ref<LeagueScreen> screen(*dialog.OpenedLeagueScreen());
    EXPECT_EQ(screen->Data().size(), 100u);
    // The moving copy stands in for the user's row during the climb, and its absence marks the row
    // as back in the list.
    SecondsUntil([&] { return !screen->MovingCopy(); }, 10);
    // The climb ends with the user's row at the new rank with the new stars.
    ASSERT_TRUE(screen);
    const auto& data = screen->Data();
    // The row is found by its flag, since the climb changes its place in the data.
    const auto you = std::find_if(data.begin(), data.end(), [](const LeaguesRanking& r) { return r.IsCurrentUser; });
    ASSERT_NE(you, data.end());
    EXPECT_EQ(you->Rank, result.Stars.RankTo);
    EXPECT_EQ(you->Stars, result.Stars.StarsTo);
    // Moving one row shifts those it passes, so the ranks must again run from 1 to 100 without a
    // gap or a repeat.
    for (std::size_t i = 0; i < data.size(); ++i)
        EXPECT_EQ(data[i].Rank, static_cast<int>(i) + 1);
    SecondsUntil([&] { return dialog.ShowedButtons(); }, 20);
    EXPECT_TRUE(dialog.ShowedButtons());
    EXPECT_EQ(Dialogs().FindDeep("LeaguesRankUpDialog"), nullptr) << "no promotion on a draw";
    ASSERT_FALSE(coinAnimations.empty());
    // The last count-up has to end at the balance the player really has.
    EXPECT_EQ(coinAnimations.back().To, CoinsManager::Get());
    // Either a show or a load counts, because an ad that is not ready can be loaded at a show
    // point without being shown.
    EXPECT_GE(ad->Shows + ad->Loads, 1) << "a coin reward gives the interstitial policy a show point";
    ExpectLedgerBalanced("a draw");
}

TEST_F(LeaguesDialogs, AWinThatReachesFirstPlacePromotesWithTheRankUpDialog) {
    const int before = CoinsManager::Get();
    LeaguesGameOverDialog& dialog = ShowResult(AppConfig::Instance().UserPlayerColor);
    EXPECT_EQ(dialog.Title->Text(), "YOU WON");
    // A win from no stars passes the first league's bots, who hold at most 2, so the result goes
    // from league 0 to league 1.
    ASSERT_EQ(result.Stars.LeagueIndexFrom, 0);
    ASSERT_EQ(result.Stars.LeagueIndexTo, 1);
    EXPECT_EQ(result.Stars.RankTo, 1);
    // Everything was granted when the match was scored.
    const int reward = std::get<ItemCoins>(*result.Reward).Amount;
    // Both payments are in the balance before the presentation has run, so closing the dialog
    // early would not lose them.
    EXPECT_EQ(CoinsManager::Get(), before + reward + LeaguesManager::LEAGUE_REWARD_COINS);
    const float toRankUp = SecondsUntil([&] { return Dialogs().FindDeep("LeaguesRankUpDialog") != nullptr; }, 15);
    ASSERT_NE(Dialogs().FindDeep("LeaguesRankUpDialog"), nullptr);
    EXPECT_FALSE(dialog.ShowedButtons());
    Node* rankUp = Dialogs().FindDeep("LeaguesRankUpDialog");
    // The dialog destroys itself, so the test needs a reference that turns false and not the plain
    // pointer.
    Ref<Node> rankUpRef(*rankUp);
    SecondsUntil([&] { return !rankUpRef; }, 15);
    EXPECT_FALSE(rankUpRef) << "the rank-up dialog removes itself";
    SecondsUntil([&] { return dialog.ShowedButtons(); }, 20);
    EXPECT_TRUE(dialog.ShowedButtons());
    ASSERT_GE(coinAnimations.size(), 2u);
    // The rank-up plays first and counts the league's coins on top of the match reward: from
    // before + reward to before + reward + LEAGUE_REWARD_COINS. The match reward is then revealed
    // and ends at the same total.
    EXPECT_EQ(coinAnimations[0].From, before + reward);
    EXPECT_EQ(coinAnimations[0].To, before + reward + LeaguesManager::LEAGUE_REWARD_COINS) << "the rank-up's coins";
    EXPECT_EQ(coinAnimations[1].To, CoinsManager::Get()) << "the match reward counts to the real balance";
    EXPECT_EQ(CoinsManager::Get(), before + reward + LeaguesManager::LEAGUE_REWARD_COINS) << "nothing granted twice";
    // The climb must be seen before the rank-up covers it, so the dialog may not appear within the
    // first three seconds.
    EXPECT_GT(toRankUp, 3.0f);
    ExpectLedgerBalanced("a promotion");
}

TEST_F(LeaguesDialogs, FirstPlaceInTheLastLeagueClimbsWithoutARankUp) {
    LeaguesManager::InitLeagues(game->Id);
    LeaguesPersistence::Get(game->Id).LeagueIndex.Set(LeaguesManager::MAX_LEAGUE_INDEX);
    // The last league in the fixture has a MaxStars of 2 + 3 * 6 = 20, so 60 stars put the user
    // ahead of its bots before the match is scored.
    LeaguesPersistence::Get(game->Id).Stars.Set(60);
    const int before = CoinsManager::Get();
    LeaguesGameOverDialog& dialog = ShowResult(AppConfig::Instance().UserPlayerColor);
    ASSERT_EQ(result.Stars.LeagueIndexFrom, LeaguesManager::MAX_LEAGUE_INDEX);
    EXPECT_EQ(result.Stars.LeagueIndexTo, LeaguesManager::MAX_LEAGUE_INDEX);
    EXPECT_EQ(result.Stars.RankTo, 1);
    bool rankUp = false, climbed = false;
    // The table and the rank-up dialog come and go, so their appearance is noted on every frame; a
    // look at the end could miss them.
    SecondsUntil(
        [&] {
            rankUp = rankUp || Dialogs().FindDeep("LeaguesRankUpDialog") != nullptr;
            climbed = climbed || dialog.OpenedLeagueScreen() != nullptr;
            return dialog.ShowedButtons();
        },
        30);
    EXPECT_TRUE(dialog.ShowedButtons());
    EXPECT_TRUE(climbed) << "the climb runs";
    EXPECT_FALSE(rankUp) << "no rank-up dialog in the last league";
    EXPECT_EQ(CoinsManager::Get(), before + std::get<ItemCoins>(*result.Reward).Amount) << "and no league reward";
    // The stars are reset when the match is scored, while the result keeps first place for the
    // dialog to show.
    EXPECT_EQ(LeaguesPersistence::Get(game->Id).Stars.Value(), 0) << "the last league starts again";
}

TEST_F(LeaguesDialogs, TapsRunTheGameOverPresentationFaster) {
    // Plays one win up to the buttons and returns the frames it took. The dialog is removed at the
    // end so that the second run starts with none on the screen.
    auto run = [&](bool tapping) {
        LeaguesGameOverDialog& dialog = ShowResult(AppConfig::Instance().UserPlayerColor);
        Ref<Node> node(dialog.GetNode());
        int frames = 0;
        // The limit of 60 * 40 = 2400 frames ends the loop if the buttons never come; the check
        // after it then fails.
        while (!dialog.ShowedButtons() && frames < 60 * 40) {
            // A tap lasts one frame and repeats every 20: down on frames 0, 20 and 40, up on
            // frames 1, 21 and 41. It lands near the corner, away from the dialog's controls.
            if (tapping && frames % 20 == 0)
                Input::Queue(3, FingerEvent::Down, {20, 20});
            if (tapping && frames % 20 == 1)
                Input::Queue(3, FingerEvent::Up, {20, 20});
            Frames(1);
            ++frames;
        }
        EXPECT_TRUE(dialog.ShowedButtons());
        node->Destroy();
        Frames(2);
        return frames;
    };
    const int plain = run(false);
    const int tapped = run(true);
    // Tapping must more than halve the time: against 600 plain frames, 299 pass and 300 do not.
    EXPECT_LT(tapped * 2, plain) << "plain " << plain << " frames, tapped " << tapped;
}

TEST_F(LeaguesDialogs, ThePreMatchDialogSettlesOnAnOpponentThatIsNeverTheUser) {
    std::string opponent;
    int calls = 0;
    Screens::ShowLeaguesPreGame(Dialogs(), game->Id, [&](const std::string& name) {
        opponent = name;
        ++calls;
    });
    auto* dialog = Dialogs().GetInChildren<LeaguesPreGameDialog>();
    ASSERT_NE(dialog, nullptr);
    Ref<LeaguesPreGameDialog> ref(*dialog);
    // The names are copied as soon as the callback has come, while the dialog still exists, since
    // it hides itself soon after. If it is already gone the list is empty and the check below
    // fails.
    const std::vector<std::string> names = [&] {
        SecondsUntil([&] { return calls > 0; }, 6);
        return ref ? ref->NamesFlashed() : std::vector<std::string>();
    }();
    EXPECT_EQ(calls, 1);
    ASSERT_FALSE(names.empty());
    EXPECT_LE(names.size(), 20u);
    EXPECT_GE(names.size(), 19u);
    for (const std::string& name : names)
        EXPECT_NE(name, "YOU");
    // The opponent passed to the caller is the last name the player saw flash by.
    EXPECT_EQ(opponent, names.back());
    Seconds(1);
    EXPECT_FALSE(ref) << "it hides itself";
}

TEST_F(LeaguesDialogs, PlayerCountsAndLeagueSizes) {
    // The numbers lie at the edges of the units. The unit is chosen before rounding, so 999999
    // stays in thousands and 999.999 is written as 1000.0K, not as 1.0M.
    const std::pair<int, const char*> counts[] = {{0, "0"},           {999, "999"},        {1000, "1.0K"},
                                                  {350000, "350.0K"}, {999999, "1000.0K"}, {1100000, "1.1M"}};
    for (const auto& [number, text] : counts)
        EXPECT_EQ(LeaguesRankUpLeagueListItem::FormatNumber(number), text) << number;
    const std::vector<int> sizes = LeaguesRankUpDialog::LeagueSizes("CHESS");
    ASSERT_EQ(sizes.size(), 7u);
    // The sizes are invented for the game, so a second call has to repeat them or the leagues
    // would change size between two visits.
    EXPECT_EQ(sizes, LeaguesRankUpDialog::LeagueSizes("CHESS")) << "the same sizes every time";
    EXPECT_GE(sizes[0], 350000);
    EXPECT_LT(sizes[0], 1100000);
    // Each league holds at most 85 percent of the one below it: after 400000 players the next may
    // have 340000 at most.
    for (std::size_t k = 1; k < sizes.size(); ++k)
        EXPECT_LE(sizes[k], static_cast<int>(sizes[k - 1] * 0.85)) << k;
}

TEST_F(LeaguesDialogs, ThePanelShowsTheRankAndOpensTheTable) {
    Node& panelNode = Screens::CreateLeaguesPanel(Dialogs(), *game);
    auto* panel = panelNode.Get<LeaguesGameHomePanel>();
    ASSERT_NE(panel, nullptr);
    Frames(1);
    EXPECT_EQ(panel->RankText->Text(), "RANK #" + std::to_string(LeaguesManager::GetRankInLeague(game->Id)));
    EXPECT_EQ(panel->LeagueNameText->Text(), "WOODEN LEAGUE");
    Tap(panel->LeaguesScreenButton->GetNode());
    Seconds(0.5f);
    auto* screen = Dialogs().GetInChildren<LeagueScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Data().size(), 100u);
    Ref<LeagueScreen> ref(*screen);
    Tap(screen->CloseButton->GetNode());
    Seconds(0.5f);
    EXPECT_FALSE(ref) << "the close button hides the table";

    // The panel reads the remote switch when it is given its game, so SetGame is called again for
    // the change to show.
    remote->AddBool(RemoteConfigManager::LEAGUES_OPEN_LEAGUES_SCREEN_ENABLED, false);
    panel->SetGame(*game);
    EXPECT_FALSE(panel->LeaguesScreenButton->GetNode().ActiveSelf());
}

TEST_F(LeaguesDialogs, TheThumbnailBadgeShowsOnceTheLeaguesArePlayed) {
    // A null result means no badge was made, which is the case until a leagues match has been
    // started.
    EXPECT_EQ(Screens::CreateLeagueBadge(Dialogs(), *game), nullptr);
    Increment(LeaguesPersistence::Get(game->Id).CurrentLeagueMatchStarts);
    EXPECT_NE(Screens::CreateLeagueBadge(Dialogs(), *game), nullptr);
    // The remote switch outweighs the match start: the same game had a badge a moment ago.
    remote->AddBool(RemoteConfigManager::LEAGUES_SHOW_BADGE_ON_THUMBS, false);
    EXPECT_EQ(Screens::CreateLeagueBadge(Dialogs(), *game), nullptr);
}

} // namespace

TEST_F(LeaguesDialogs, TheTableShowsWholeRowsAtEitherEndOnEveryScreen) {
    // A tall phone, the usual one and a tablet; the user at the foot of the table and at its head.
    const Vec2 screens[] = {{1080, 2520}, {1080, 1920}, {1440, 1920}};
    for (const Vec2 size : screens)
        for (const int userAt : {99, 0}) {
            // The trace reads as the screen's height and the user's row, so 2520x99 is the tall
            // phone with the user in the last row.
            SCOPED_TRACE(std::to_string(static_cast<int>(size.y)) + "x" + std::to_string(userAt));
            Screen::Set(size);
            // As the home fits its canvas: by width on a phone, by height on a screen wider than 9:16.
            Ui::Canvas* canvas = SceneManager::Current().Root().GetInChildren<Ui::Canvas>();
            ASSERT_NE(canvas, nullptr);
            canvas->MatchMode = ScreenFit::CanvasMatchesHeight(size.x / size.y) ? Ui::Match::Height : Ui::Match::Width;
            Frames(1);
            std::vector<LeaguesRanking> rankings = LeaguesManager::GetLeagueRankings(game->Id);
            ASSERT_EQ(rankings.size(), 100u);
            // Only the mark moves; the order and the ranks stay as they were, so the same table
            // can be opened at its foot and at its head.
            for (std::size_t i = 0; i < rankings.size(); ++i)
                rankings[i].IsCurrentUser = static_cast<int>(i) == userAt;
            LeagueScreen& screen = BuildLeagueScreen(Dialogs(), 0);
            screen.Show(&rankings);
            Frames(1);
            // The corners are read directly below, so the layout has to be up to date without
            // waiting for another frame.
            Ui::Layout::Force();
            const auto view = Ui::RectOf(screen.List->GetNode()).WorldCorners();
            // Corner 0 is the bottom left and corner 2 the top right. unit is one canvas unit in
            // world size, which gives the comparisons the same small tolerance on every screen: a
            // list 1500 units high that spans 3000 has a unit of 2.
            const float top = view[2].y, bottom = view[0].y,
                        unit = (top - bottom) / Ui::RectOf(screen.List->GetNode()).Height();
            const auto whole = Ui::RectOf(canvas->GetNode()).WorldCorners();
            const float screenWidth = whole[2].x - whole[0].x;
            int shown = 0, starred = 0;
            for (const auto& item : screen.List->Items()) {
                // The list holds row objects that may be empty or inactive, and these show
                // nothing.
                if (!item || !item->GetNode().ActiveInHierarchy())
                    continue;
                const auto row = item->RectTransform().WorldCorners();
                if (row[2].y <= bottom + unit || row[0].y >= top - unit)
                    continue; // wholly outside the view
                ++shown;
                // Rows wholly outside were skipped above, so a row that gets here overlaps the
                // view and must lie entirely within it.
                EXPECT_LE(row[2].y, top + unit) << "a row cut by the top edge: rank " << item->ItemIndex + 1;
                EXPECT_GE(row[0].y, bottom - unit) << "a row cut by the bottom edge: rank " << item->ItemIndex + 1;
                EXPECT_GE(row[0].x, view[0].x - unit) << "a row inside the table: rank " << item->ItemIndex + 1;
                EXPECT_LE(row[2].x, view[2].x + unit) << "a row inside the table: rank " << item->ItemIndex + 1;
                // Wide rows on a tablet too, not a phone's column with empty room either side.
                EXPECT_GT(row[2].x - row[0].x, 0.75f * screenWidth) << "rank " << item->ItemIndex + 1;
                // The user's row wears its star clear of the rank's bubble.
                Node* star = item->GetNode().FindDeep("YouStar");
                Node* bubble = item->GetNode().FindDeep("Accent");
                if (star && bubble && star->ActiveInHierarchy()) {
                    const auto s = Ui::RectOf(*star).WorldCorners(), b = Ui::RectOf(*bubble).WorldCorners();
                    // Two rectangles are apart when one ends before the other begins, along either
                    // x or y, with one unit of overlap allowed.
                    const bool apart = s[2].x <= b[0].x + unit || b[2].x <= s[0].x + unit || s[2].y <= b[0].y + unit ||
                                       b[2].y <= s[0].y + unit;
                    EXPECT_TRUE(apart) << "the star over the rank's bubble: rank " << item->ItemIndex + 1;
                    ++starred;
                }
            }
            EXPECT_GE(shown, 7) << "the table shows most of a screen of rows";
            // Exactly one star also proves that the check for overlap ran, since it is skipped for
            // rows without a visible star.
            EXPECT_EQ(starred, 1) << "the user's row, and it alone, wears the star";
            screen.GetNode().Destroy();
            // The canvas is shared by the six passes, so its fitting is put back before the next
            // one.
            canvas->MatchMode = Ui::Match::Width;
            Frames(1);
        }
    Screen::Set({1080, 1920});
}

TEST_F(LeaguesDialogs, AFingerScrollsTheTable) {
    LeagueScreen& screen = BuildLeagueScreen(Dialogs(), 0);
    const std::vector<LeaguesRanking> rankings = LeaguesManager::GetLeagueRankings(game->Id);
    screen.Show(&rankings);
    Seconds(0.5f);
    // Gives the smallest rank in view. The start value of 1000 lies above the hundred ranks, so it
    // remains only when no row is visible.
    const auto topRank = [&] {
        int top = 1000;
        for (const auto& item : screen.List->Items())
            if (item && item->GetNode().ActiveInHierarchy() && screen.List->IsVisible(item->RectTransform()))
                top = std::min(top, item->ItemIndex + 1);
        return top;
    };
    const int before = topRank();
    ASSERT_GT(before, 50) << "the table opens at the user, at its foot";
    // Down the middle of the table, as a thumb pulls a list back towards its head.
    const Vec2 from = ScreenCenter(screen.List->GetNode());
    Input::Queue(1, FingerEvent::Down, from);
    Frames(1);
    // Twenty moves of 30 make a drag of 600, one move per frame, so that the list follows a
    // travelling finger and not a single jump.
    for (int step = 1; step <= 20; ++step) {
        Input::Queue(1, FingerEvent::Move, from + Vec2(0, 30.0f * step));
        Frames(1);
    }
    // The finger lifts where the last move left it, so the release adds no distance; the second
    // afterwards lets the list come to rest.
    Input::Queue(1, FingerEvent::Up, from + Vec2(0, 600));
    Seconds(1);
    // The table must move by more than three rows: from a top rank of 93 it has to reach 89 or
    // less.
    EXPECT_LT(topRank(), before - 3) << "the drag moved the table";
}

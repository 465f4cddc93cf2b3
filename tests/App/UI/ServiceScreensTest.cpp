// The service screens played through their presenters by real touches: what the ads pay and when they close, the
// consent form's answers, and the save-file selection scene on a real data folder.
#include "App/UI/Consent/ConsentForm.hpp"
#include "App/UI/HouseAds/HouseAds.hpp"
#include "App/UI/SaveFiles/SaveFileSelection.hpp"
#include "App/UI/ServiceOverlay/Presenters.hpp"
#include "App/UI/ServiceOverlay/ShareNotice.hpp"
#include "App/UI/ServiceScreensFixture.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/Bootstrap.hpp"

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace ServiceScreensTest;
namespace Screens = Zintworks::Duomino::ServiceScreens;
namespace HouseAds = Zintworks::Duomino::HouseAds;
namespace Consent = Zintworks::Duomino::Consent;
namespace fs = std::filesystem;

namespace {

// Counts instead of flags, so a callback that ran twice would show as 2.
struct AdRecord {
    int Opened = 0, Closed = 0, Paid = 0;
};

// Plays ads through the presenters and counts what their callbacks report. The callbacks hold
// `this`; the base TearDown destroys the overlay while the fixture still exists.
class AdsTest : public ScreensFixture {
protected:
    // Asks for an ad as the stand-ins do, through the presenters.
    void ShowAd(bool rewarded) {
        Screens::MakePresenters().FullscreenAd(
            rewarded, [this] { ++record.Opened; },
            [this](bool earned) {
                // Each close is counted, but only an earned one pays, so Closed 1 with Paid 0 is
                // an ad that was left early.
                ++record.Closed;
                record.Paid += earned ? 1 : 0;
            });
        // The request gets two frames to put the ad on the screen before its node and close button
        // are looked up.
        Frames(2);
        ASSERT_NE(HouseAds::FullscreenNode(), nullptr);
        ASSERT_NE(HouseAds::CloseButton(), nullptr);
    }
    AdRecord record;
};

} // namespace

TEST_F(AdsTest, RewardedAdPaysOnlyWhenClosedAfterFiveSeconds) {
    struct Case {
        float CloseAt;
        int Paid;
        const char* Shown;
    };
    // The cases lie on both sides of the five-second mark. At 4 s the label still counts one
    // second and closing pays nothing; at 6 s the countdown is over and closing pays once.
    for (const Case c : {Case{4, 0, "Reward in 1 s"}, Case{6, 1, "Reward earned"}}) {
        SCOPED_TRACE(c.CloseAt);
        // Both cases run in one fixture, so the counts of the first must not carry over into the
        // second.
        record = {};
        ShowAd(true);
        EXPECT_EQ(record.Opened, 1);
        Seconds(c.CloseAt);
        const Node* reward = HouseAds::FullscreenNode()->FindDeep("Reward");
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->GetInChildren<Ui::TextView>()->Text(), c.Shown);
        Tap(HouseAds::CloseButton()->GetNode());
        // The ad reports its close and removes its node by the end of the fade; the extra 0.1 s is
        // margin.
        Seconds(Screens::FadeSeconds + 0.1f);
        EXPECT_EQ(record.Closed, 1);
        EXPECT_EQ(record.Paid, c.Paid);
        EXPECT_EQ(HouseAds::FullscreenNode(), nullptr);
        Seconds(3); // nothing comes later
        EXPECT_EQ(record.Closed, 1);
        EXPECT_EQ(record.Paid, c.Paid);
    }
}

TEST_F(AdsTest, InterstitialClosesAtOnceAndADoubleTapClosesOnce) {
    ShowAd(false);
    EXPECT_EQ(HouseAds::FullscreenNode()->FindDeep("Reward"), nullptr) << "an interstitial has no countdown";
    // The node is looked up once, before the first tap, so that both taps go to the same button
    // even though the ad is already closing at the second.
    Node& close = HouseAds::CloseButton()->GetNode();
    Tap(close, 1);
    Tap(close, 2); // the second lands while it fades
    Seconds(Screens::FadeSeconds + 0.1f);
    EXPECT_EQ(record.Closed, 1);
    EXPECT_EQ(record.Paid, 0);
    EXPECT_EQ(HouseAds::FullscreenNode(), nullptr);

    // The next ad shows the next game of the list.
    HouseAds::SetGames({{"Stacks", "Coin", Ui::Theme::Blue.Face, Ui::Theme::Yellow.Face},
                        {"Pop It", "Star", Ui::Theme::Red.Face, Ui::Theme::Green.Face}});
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        ShowAd(false);
        // The ad holds other texts too, so only the two game names are picked out. Each ad is
        // expected to add one.
        for (auto* text : HouseAds::FullscreenNode()->GetAllInChildren<Ui::TextView>())
            if (text->Text() == "Stacks" || text->Text() == "Pop It")
                shown.push_back(text->Text());
        Tap(HouseAds::CloseButton()->GetNode());
        Seconds(0.5f);
    }
    // Three ads from two games: the third wraps round to the first.
    EXPECT_EQ(shown, (std::vector<std::string>{"Stacks", "Pop It", "Stacks"}));
    // An empty list means the fallback games, never a list with nothing to show.
    HouseAds::SetGames({});
    EXPECT_EQ(HouseAds::Games().size(), HouseAds::FallbackGames().size());
}

TEST_F(AdsTest, AnAdClosesWhileTheGameIsPausedAndAcrossASceneLoad) {
    Time::SetScale(0); // the game pauses under the ad
    ShowAd(true);
    // With the scale at 0, scaled time stands still, so these 5.5 s count towards the reward only
    // if the ad reads unscaled time.
    Seconds(5.5f);
    Tap(HouseAds::CloseButton()->GetNode());
    // The load comes while the ad is still fading. The overlay outlives scenes, so the close must
    // still be reported.
    SceneManager::Load("ScreensTest"); // the caller moves on at once
    Seconds(0.5f);
    EXPECT_EQ(record.Closed, 1);
    EXPECT_EQ(record.Paid, 1) << "the countdown runs on real time";
    EXPECT_EQ(HouseAds::FullscreenNode(), nullptr);
}

TEST_F(AdsTest, ASecondAdWhileOneIsUpEndsUnpaidAndTheFirstStays) {
    ShowAd(true);
    int secondClosed = 0;
    // Starts as true, so the check below passes only if the callback really delivered false.
    bool secondEarned = true;
    // Called directly with its own callback, so that `record` goes on counting the first ad alone.
    HouseAds::ShowFullscreen(true, nullptr, [&](bool earned) {
        ++secondClosed;
        secondEarned = earned;
    });
    // No frame has run since the call, so the refusal has to be reported before ShowFullscreen
    // returns.
    EXPECT_EQ(secondClosed, 1);
    EXPECT_FALSE(secondEarned);
    Seconds(5.5f);
    Tap(HouseAds::CloseButton()->GetNode());
    Seconds(0.5f);
    EXPECT_EQ(record.Paid, 1);
}

TEST_F(AdsTest, BannerShowsAtTheBottomAndHides) {
    Screens::MakePresenters().Banner(true);
    Frames(2);
    ASSERT_NE(HouseAds::BannerNode(), nullptr);
    EXPECT_TRUE(HouseAds::BannerNode()->ActiveInHierarchy());
    const Vec2 center = ScreenCenter(*HouseAds::BannerNode());
    EXPECT_NEAR(center.x, 540, 1);
    // Screen y counts down from the top, so the centre of a strip on the bottom edge is half its
    // height above 1920.
    EXPECT_NEAR(center.y, 1920 - HouseAds::BannerHeight / 2, 2) << "the strip sits on the bottom edge";
    Screens::MakePresenters().Banner(false);
    Frames(2);
    // Hiding keeps the node and switches it off; the node is still read here.
    EXPECT_FALSE(HouseAds::BannerNode()->ActiveInHierarchy());
}

TEST_F(AdsTest, ShareCopiesAndSaysSo) {
    std::string clipboard;
    Screens::SetClipboardWriter([&](const std::string& text) {
        clipboard = text;
        return true;
    });
    // From a worker, as a service would.
    std::thread([] { Screens::MakePresenters().Share("Play with me"); }).join();
    // The worker has been joined, so the request is in place before these frames run and carry it
    // out on the test's thread.
    Frames(2);
    EXPECT_EQ(clipboard, "Play with me");
    ASSERT_NE(Screens::NoticeText(), nullptr);
    EXPECT_EQ(Screens::NoticeText()->Text(), "Copied to the clipboard");
    // The notice fades in, stays for NoticeSeconds and fades out, hence two fades; 0.2 s is
    // margin.
    Seconds(Screens::NoticeSeconds + 2 * Screens::FadeSeconds + 0.2f);
    EXPECT_EQ(Screens::NoticeNode(), nullptr) << "the notice goes by itself";

    // Without a writer nothing can be copied. This also drops the lambda that refers to the local
    // `clipboard`.
    Screens::SetClipboardWriter(nullptr);
    Screens::Share("Play with me");
    Frames(1);
    EXPECT_EQ(Screens::NoticeText()->Text(), "Could not copy to the clipboard") << "no false success";
}

namespace {
class ConsentTest : public ScreensFixture {};
} // namespace

TEST_F(ConsentTest, EitherButtonEndsTheFormOnce) {
    // Both answers must end the form in the same way: the presenter's callback takes no argument,
    // so it does not tell them apart.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "Agree" : "Not now");
        int done = 0;
        // The consent service asks from a worker.
        std::thread([&done] { Screens::MakePresenters().ConsentForm([&done] { ++done; }); }).join();
        Frames(2);
        ASSERT_NE(Consent::FormNode(), nullptr);
        Ui::Button* first = agree ? Consent::AgreeButton() : Consent::NotNowButton();
        Ui::Button* other = agree ? Consent::NotNowButton() : Consent::AgreeButton();
        // Fetched before the first tap, since that tap starts to close the form.
        Node& otherNode = other->GetNode();
        Tap(first->GetNode());
        Tap(otherNode); // during the fade: takes nothing
        Seconds(Screens::FadeSeconds + 0.1f);
        EXPECT_EQ(done, 1);
        // The form has to be gone here, or the next round would ask for one while another is up.
        EXPECT_EQ(Consent::FormNode(), nullptr);
        Seconds(1);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(ConsentTest, ThePrivacyLinkLeavesTheFormUp) {
    int done = 0;
    // Goes past the presenter to the form itself, whose callback carries the answer. Here it
    // matters only whether the callback ran.
    Consent::ShowForm([&](Consent::Answer) { ++done; });
    Frames(1);
    Tap(Consent::PrivacyButton()->GetNode());
    Seconds(0.5f);
    EXPECT_EQ(done, 0);
    ASSERT_NE(Consent::FormNode(), nullptr);
    Tap(Consent::AgreeButton()->GetNode());
    Seconds(0.5f);
    EXPECT_EQ(done, 1);
}

namespace {
using Zintworks::ZintTools::BootstrapScene;
using Zintworks::ZintTools::SaveFiles;

// Opens the selection scene on an empty data folder of its own and works it by touch, as a player
// would.
class SaveFileSceneTest : public ScreensFixture {
protected:
    void SetUp() override {
        // The base comes first: it starts the engine that the scene registration and load below
        // rely on.
        ScreensFixture::SetUp();
        folder = fs::temp_directory_path() / ("duomino-savefiles-" + TestSupport::ProcessTag());
        fs::remove_all(folder);
        std::string error;
        ASSERT_TRUE(SaveStore::Open(folder.string(), error)) << error;
        // Picking a file loads this scene by name. An empty one gives the pick somewhere to go
        // without running the real start-up.
        SceneManager::Register(BootstrapScene::SCENE_NAME, [](Node&) {});
        Zintworks::ZintTools::SaveFilesUi::RegisterSaveFileSelectionScene();
        SceneManager::Load(SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME);
        Frames(2);
    }
    void TearDown() override {
        // The reverse of SetUp: the store lets go of the folder, the folder goes, and the engine
        // ends last.
        SaveStore::Close();
        fs::remove_all(folder);
        ScreensFixture::TearDown();
    }
    static Node& Named(const char* name) {
        Node* node = SceneManager::Current().Root().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Collected afresh at each call, because creating a file changes the list. The pointers should
    // not be kept across a create or a scene load.
    static std::vector<Node*> Items() {
        std::vector<Node*> items;
        for (auto* item :
             SceneManager::Current().Root().GetAllInChildren<Zintworks::ZintTools::SaveFilesUi::SaveFileListItem>())
            items.push_back(&item->GetNode());
        return items;
    }
    // The first tap gives the field the focus, which the typed text needs. The frame after typing
    // lets the text arrive before Create is tapped.
    void Create(const std::string& name) {
        Tap(Named("TextInput"));
        Ui::Keyboard::Type(name);
        Frames(1);
        Tap(Named("Create"));
        Frames(1);
    }
    fs::path folder;
};
} // namespace

TEST_F(SaveFileSceneTest, CreatesListsAndPicksAFile) {
    std::ofstream(folder / "Other.json") << "{}"; // not a save file
    EXPECT_TRUE(Items().empty());
    Create("Test");
    Create("Test"); // a second time: still one
    // The count covers two rules: the repeated name adds no second entry, and Other.json is left
    // out.
    ASSERT_EQ(Items().size(), 1u);
    std::ifstream in(folder / "Test.zwsf");
    // A new save file starts as an empty JSON object.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}");
    EXPECT_EQ(Items()[0]->GetInChildren<Ui::TextView>()->Text(), "Test.zwsf");

    Tap(*Items()[0]);
    Frames(1);
    EXPECT_EQ(SceneManager::Current().Name(), BootstrapScene::SCENE_NAME);
    EXPECT_TRUE(SaveFiles::IsSaveFileSelected());
    // The list shows the name with its extension, but the selection holds it without.
    EXPECT_EQ(SaveFiles::GetCurrentSaveFileName(), "Test");
}

TEST_F(SaveFileSceneTest, RefusesANameThatLeavesTheFolder) {
    // One name climbs out of the folder, one uses a slash and one a backslash, which is a
    // separator on some platforms.
    for (const std::string name : {"../x", "a/b", "a\\b"}) {
        SCOPED_TRACE(name);
        Create(name);
        EXPECT_TRUE(Items().empty());
        // Joined to the folder unchecked, "../x" would end up as x.zwsf in the parent folder.
        EXPECT_FALSE(fs::exists(folder.parent_path() / "x.zwsf"));
        EXPECT_TRUE(Contains(errors, "Refused the save file name"));
        auto* message = static_cast<Ui::TextView*>(nullptr);
        for (auto* text : SceneManager::Current().Root().GetAllInChildren<Ui::TextView>())
            if (text->Text().find("cannot hold") != std::string::npos)
                message = text;
        EXPECT_NE(message, nullptr) << "the screen says why";
        // The refused text is cleared, so the next name is not typed on to the end of it.
        Named("TextInput").Get<Ui::TextField>()->SetText("");
    }
    for (auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".zwsf") << entry.path();
}

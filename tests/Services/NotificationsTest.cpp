// Daily notifications at fixed local times, the schedule file, and the report of an app start from a notification.
#include "Services/Notifications.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Platform/Local/Services/LocalServices.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/Registries.hpp"

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace Zintworks::Duomino::Notifications;
using Engine::DateTime;
namespace fs = std::filesystem;

namespace {
// A clock that stands still until a test assigns Now, so fire times can be compared to the second.
// Its monotonic time stays at 0.
class FixedClock final : public Engine::Clock {
public:
    double MonotonicSeconds() override { return 0; }
    DateTime LocalNow() override { return Now; }
    DateTime Now;
};

// Sets up the notification managers on a scratch save folder, local services, the fixed clock and
// a remote configuration holding the defaults. The two Init calls come last, when all of these are
// in place.
struct NotificationsTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // The process tag keeps test programs running side by side out of each other's folders,
        // and the removal clears what an earlier run left.
        folder = fs::temp_directory_path() / ("duomino-notifications-" + TestSupport::ProcessTag());
        fs::remove_all(folder);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder.string(), error));
        Platform::Local::LocalOptions options;
        options.OpenBrowser = false;
        Platform::Local::InstallLocalServices(options);
        Engine::Time::SetClock(&clock);
        remote = std::make_shared<Zintworks::ZintTools::DummyRemoteConfig>();
        remote->AddJson("NOTIFICATIONS_CONFIG", NotificationsConfig::GetDefault());
        Zintworks::ZintTools::RemoteConfig::RegisterSource(remote);
        NotificationSaveManager::Init();
        NotificationsManager::Init();
    }
    void TearDown() override {
        // The manager is reset first, while the clock, configuration and save store it was set up
        // with are still there.
        NotificationsManager::StaticReset();
        // Engine::Time was given the address of a member of this fixture, so it must let go before
        // the fixture is destroyed.
        Engine::Time::SetClock(nullptr);
        Zintworks::ZintTools::RemoteConfig::StaticReset();
        Engine::SaveStore::Close();
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // Fire times as text, in the order the save manager holds them. The tests compare whole lists,
    // so order counts as well as content.
    std::vector<std::string> Scheduled() {
        std::vector<std::string> times;
        for (const auto& ref : NotificationSaveManager::GetAll())
            times.push_back(ref.FireTime.ToIso());
        return times;
    }
    fs::path folder;
    FixedClock clock;
    std::shared_ptr<Zintworks::ZintTools::DummyRemoteConfig> remote;
};
} // namespace

TEST_F(NotificationsTest, DailyNotificationsFallInsideTheHourWindow) {
    struct Case {
        int Hour, Minute;
        std::vector<std::string> Expected;
    };
    // From 14:20 the first time is four hours on, 18:20, and the rest keep 14:20 after 1, 2, 3, 5
    // and 7 days. From 19:00 four hours on would be 23:00, and no such record is expected. From
    // 22:30 the hour is held at 21:00 and the dates begin on the 12th. From 8:00 only the time
    // four hours on, 12:00, remains.
    const std::vector<Case> cases = {
        {14,
         20,
         {"2026-03-10T18:20:00", "2026-03-11T14:20:00", "2026-03-12T14:20:00", "2026-03-13T14:20:00",
          "2026-03-15T14:20:00", "2026-03-17T14:20:00"}},
        {22,
         30,
         {"2026-03-12T21:00:00", "2026-03-13T21:00:00", "2026-03-14T21:00:00", "2026-03-16T21:00:00",
          "2026-03-18T21:00:00"}},
        {19,
         0,
         {"2026-03-11T19:00:00", "2026-03-12T19:00:00", "2026-03-13T19:00:00", "2026-03-15T19:00:00",
          "2026-03-17T19:00:00"}},
        {8, 0, {"2026-03-10T12:00:00"}},
    };
    for (const Case& c : cases) {
        clock.Now = DateTime::FromCivil(2026, 3, 10, c.Hour, c.Minute);
        // Nothing is cleared between cases, so each call also has to replace the records of the
        // case before.
        NotificationsManager::RescheduleDailyNotifications();
        EXPECT_EQ(Scheduled(), c.Expected) << c.Hour << ":" << c.Minute;
    }
    // Rescheduling again leaves one record per daily type.
    NotificationsManager::RescheduleDailyNotifications();
    // The clock still stands at the last case, 8:00, which gives one record. A second one would
    // mean the repeat had added to the schedule without cancelling.
    EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, DisabledRemoteDocumentCancelsAndSchedulesNothing) {
    clock.Now = DateTime::FromCivil(2026, 3, 10, 14, 20);
    NotificationsManager::RescheduleDailyNotifications();
    // Shows that there is something to cancel before the document is switched off.
    ASSERT_EQ(Scheduled().size(), 6u);
    auto off = std::make_shared<Zintworks::ZintTools::DummyRemoteConfig>();
    off->AddJson("NOTIFICATIONS_CONFIG", NotificationsConfig{false, 10, 21});
    // Registered after the fixture's enabled document, under the same key; the empty schedule
    // below depends on this later one being used.
    Zintworks::ZintTools::RemoteConfig::RegisterSource(off);
    NotificationsManager::RescheduleDailyNotifications();
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(NotificationsTest, TheScheduleFileReadsBackAndAnUnreadableOneStartsEmpty) {
    clock.Now = DateTime::FromCivil(2026, 3, 10, 14, 20);
    NotificationsManager::RescheduleDailyNotifications();
    const auto before = Scheduled();
    // Commit and Flush both come before the file is touched, since the test goes on to read it
    // directly from disk.
    Engine::SaveStore::Commit();
    Engine::SaveStore::Flush();
    // A second Init stands in for a restart: the schedule has to come back from what was saved.
    NotificationSaveManager::Init();
    EXPECT_EQ(Scheduled(), before);
    std::ifstream file(folder / "ZwNotifications");
    const Engine::Json document = Engine::Json::parse(file);
    EXPECT_EQ(document["Notifications"].size(), 6u);

    // The text breaks off before its closing brackets, and its fire time is a number. The unnamed
    // stream closes at once, so Init meets the finished file.
    std::ofstream(folder / "ZwNotifications", std::ios::trunc) << "{\"Notifications\": [{\"Id\": 1, \"FireTime\": 7}";
    NotificationSaveManager::Init();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(Contains(warnings, "notification schedule"));
    Engine::SaveStore::Commit();
    Engine::SaveStore::Flush();
    std::ifstream replaced(folder / "ZwNotifications");
    // Saving after the failed read replaces the broken text with a valid document that holds an
    // empty list.
    EXPECT_EQ(Engine::Json::parse(replaced)["Notifications"], Engine::Json::array());
}

TEST_F(NotificationsTest, NotificationsAreDeliveredWhileTheAppRunsAndSwitchedOffSchedulesNothing) {
    clock.Now = DateTime::FromCivil(2026, 3, 10, 8, 0);
    std::vector<std::string> received;
    const int listener = NotificationsManager::Api().AddOnNotificationReceivedListener(
        [&](const NotificationData& data) { received.push_back(data.Title); });
    NotificationsManager::RescheduleDailyNotifications();
    // One second past 12:00, the single time that a start at 8:00 schedules.
    clock.Now = DateTime::FromCivil(2026, 3, 10, 12, 0, 1);
    // Moving the clock delivers nothing by itself; the listener is called as frames run.
    Frames();
    EXPECT_EQ(received, std::vector<std::string>{"🔁 Rematch Time? 👑"});

    NotificationsManager::DisableNotifications();
    // The time is a full day ahead, so the empty schedule comes from the switch and not from a
    // time already past.
    NotificationsManager::ScheduleNotification(5, "X", "t", "x", "", clock.Now.AddDays(1));
    EXPECT_TRUE(Scheduled().empty());
    NotificationsManager::EnableNotifications();
    // The listener refers to a local vector, so it has to go before the test returns.
    NotificationsManager::Api().RemoveOnNotificationReceivedListener(listener);
}

namespace {
// Keeps each event as one line of text, the name followed by " name=value" for each parameter in
// the order given, so a test can compare whole reports at once.
class CapturingAnalytics final : public Zintworks::ZintTools::IAnalyticsSource {
public:
    void Init() override {}
    int GetPriority() const override { return 1; }
    void LogEvent(const std::string& name) override { Events.push_back(name); }
    void LogEvent(const std::string& name, const std::vector<Zintworks::ZintTools::AnalyticsParam>& params) override {
        std::string line = name;
        for (const auto& param : params)
            line += " " + param.Name + "=" + param.Text();
        Events.push_back(line);
    }
    std::vector<std::string> Events;
};
} // namespace

TEST_F(NotificationsTest, AnAppStartFromANotificationReportsItsType) {
    clock.Now = DateTime::FromCivil(2026, 3, 10, 14, 20);
    auto analytics = std::make_shared<CapturingAnalytics>();
    Zintworks::ZintTools::Analytics::RegisterSource(analytics);
    // Written straight to the save manager so that id 4242 has a known type. Id 7, opened below,
    // gets no record and is reported as "unknown".
    NotificationSaveManager::SaveNotification(4242, NotificationsManager::NOTIF_TYPE_DAILY_2_DAYS, "Ready?",
                                              clock.Now.AddDays(2));
    NotificationsManager::OnAppOpenedWithNotification({4242, "Ready?", "Tap", "", true});
    NotificationsManager::OnAppOpenedWithNotification({7, "Lost", "Tap", "", true});
    // The hour is 14 because the clock stands at 14:20, and the title comes from the opened
    // notification, with or without a record.
    EXPECT_EQ(analytics->Events,
              (std::vector<std::string>{
                  "NOTIF_OPENED NOTIF_TYPE=NOTIF_TYPE_DAILY_2_DAYS NOTIF_HOUR_OF_DAY=14 NOTIF_TITLE=Ready?",
                  "NOTIF_OPENED NOTIF_TYPE=unknown NOTIF_HOUR_OF_DAY=14 NOTIF_TITLE=Lost"}));
    // The fixture's TearDown above resets the manager and the remote configuration by name but not
    // analytics, so the test does that itself.
    Zintworks::ZintTools::Analytics::StaticReset();
}

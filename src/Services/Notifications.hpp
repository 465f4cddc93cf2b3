#pragma once
// Re-engagement notifications: a record of every scheduled notification in the schedule file "ZwNotifications",
// the six daily notifications rescheduled inside an hour window from remote configuration, and the report of an app
// start from a notification. Share sends a text through the device's share.

#include "Engine/Core/DateTime.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Scene/Component.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Notifications {

// The remote document "NOTIFICATIONS_CONFIG".
struct NotificationsConfig {
    bool Enabled = false;
    int MinHour = 0;
    int MaxHour = 0;
    static NotificationsConfig GetDefault() { return {true, 10, 21}; }
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"MinHour", 0, 23}, {"MaxHour", 0, 23}}; }
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationsConfig, Enabled, MinHour, MaxHour)

struct NotificationRef {
    int Id = 0;
    std::string Type;
    std::string Name;
    Engine::DateTime FireTime;
};
void to_json(Engine::Json& json, const NotificationRef& ref);
void from_json(const Engine::Json& json, NotificationRef& ref);

struct NotificationDatabase {
    std::vector<NotificationRef> Notifications;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NotificationDatabase, Notifications)

struct NotificationData {
    int Id = 0;
    std::string Title, Text, CustomData;
    bool IsAppOpenedWithNotif = false;
};

enum class NotificationStatus { None = 0, Scheduled = 1, Delivered = 2 };

class INotificationsApi {
public:
    virtual ~INotificationsApi() = default;
    virtual void RequestPermission(std::function<void(bool)> onResultReceived) = 0;
    virtual void Init(const std::string& channelId, const std::string& channelName,
                      const std::string& channelDescription) = 0;
    virtual void Send(int id, const std::string& title, const std::string& subtitle, const std::string& text,
                      const std::string& customData, Engine::DateTime fireTime) = 0;
    virtual void Update(int id, const std::string& title, const std::string& subtitle, const std::string& text,
                        const std::string& customData, Engine::DateTime fireTime) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    virtual void Reschedule(int id, const std::string& title, const std::string& subtitle, const std::string& text,
                            const std::string& customData, Engine::DateTime fireTime) = 0;
    virtual NotificationStatus GetStatus(int id) = 0;
    virtual std::optional<NotificationData> CheckAppOpen() = 0;
    virtual int AddOnNotificationReceivedListener(std::function<void(const NotificationData&)> listener) = 0;
    virtual void RemoveOnNotificationReceivedListener(int id) = 0;
};

// The INotificationsApi over the device's notification service.
class DeviceNotificationsApi final : public INotificationsApi {
public:
    static inline const std::string PERMISSION_ID = "android.permission.POST_NOTIFICATIONS";
    void RequestPermission(std::function<void(bool)> onResultReceived) override;
    void Init(const std::string& channelId, const std::string& channelName,
              const std::string& channelDescription) override;
    void Send(int id, const std::string& title, const std::string& subtitle, const std::string& text,
              const std::string& customData, Engine::DateTime fireTime) override;
    void Update(int id, const std::string& title, const std::string& subtitle, const std::string& text,
                const std::string& customData, Engine::DateTime fireTime) override;
    void Cancel(int id) override;
    void CancelAll() override;
    void Reschedule(int id, const std::string& title, const std::string& subtitle, const std::string& text,
                    const std::string& customData, Engine::DateTime fireTime) override;
    NotificationStatus GetStatus(int id) override;
    std::optional<NotificationData> CheckAppOpen() override;
    int AddOnNotificationReceivedListener(std::function<void(const NotificationData&)> listener) override;
    void RemoveOnNotificationReceivedListener(int id) override;

private:
    std::string channel_;
    std::vector<std::pair<int, std::function<void(const NotificationData&)>>> listeners_;
    int nextListener_ = 1;
};
// The name the rest of the game knows it by.
using AndroidNotificationsApi = DeviceNotificationsApi;

class NotificationSaveManager {
public:
    static inline const std::string FileName = "ZwNotifications";
    // Reads the file; a missing one becomes an empty database, an unreadable one is logged and replaced.
    static void Init();
    static std::vector<NotificationRef>& GetAll();
    static const NotificationRef* GetNotification(int id);
    static std::vector<NotificationRef> GetNotificationsOfType(const std::string& type);
    static void SaveNotification(int id, const std::string& type, const std::string& name, Engine::DateTime fireTime);
    static void DeleteNotification(int id);
    // An unused id in [1000, 999999); 0 after 100 draws that all hit recorded ids.
    static int GetUniqueId();
};

class NotificationsManager {
public:
    static inline const std::string NOTIF_TYPE_DAILY_0_DAY = "NOTIF_TYPE_DAILY_0_DAY";
    static inline const std::string NOTIF_TYPE_DAILY_1_DAY = "NOTIF_TYPE_DAILY_1_DAY";
    static inline const std::string NOTIF_TYPE_DAILY_2_DAYS = "NOTIF_TYPE_DAILY_2_DAYS";
    static inline const std::string NOTIF_TYPE_DAILY_3_DAYS = "NOTIF_TYPE_DAILY_3_DAYS";
    static inline const std::string NOTIF_TYPE_DAILY_5_DAYS = "NOTIF_TYPE_DAILY_5_DAYS";
    static inline const std::string NOTIF_TYPE_DAILY_7_DAYS = "NOTIF_TYPE_DAILY_7_DAYS";

    static INotificationsApi& Api();
    static PersistedValue<bool>& Enabled();

    static void Init();
    // Forgets the start-up, so that the next Init hooks the device's service of that time: a program that installs
    // fresh services (a test case does) starts the manager again.
    static void StaticReset();
    static void OnAppOpenedWithNotification(const NotificationData& notification);
    static void AskForPermission(std::function<void(bool)> onResultReceived);
    static void EnableNotifications();
    static void DisableNotifications();
    static void ScheduleNotification(int id, const std::string& type, const std::string& title, const std::string& text,
                                     const std::string& customData, Engine::DateTime fireTime);
    static void CancelNotification(int id);
    static void CancelNotificationsOfType(const std::string& type);
    static void CancelAll();
    static void ClearPastNotifications();
    static void CancelNotificationsWithinHour();
    static void RescheduleDailyNotifications();
    static Engine::DateTime GetNotificationFireTime(Engine::DateTime now, int delayInMinutes, int minHourInDay,
                                                    int maxHourInDay);
};

// Waits for the permission answer; the answer may come on another thread, into state the callback co-owns.
class PermissionRequestController final : public Engine::Component {
public:
    void Request(std::function<void(bool)> onResultReceived);

private:
    Engine::Routine Run(std::function<void(bool)> onResultReceived);
};

} // namespace Zintworks::Duomino::Notifications

namespace Zintworks::Duomino::NativeShare {

class NativeShareManager {
public:
    static void ShareText(const std::string& message);
};

} // namespace Zintworks::Duomino::NativeShare

/*
 * Keeps the device's notification schedule and a JSON file of ids, types, titles and times in
 * step. NotificationsManager is the entry point: it calls the device wrapper first and then
 * NotificationSaveManager, which rewrites the file after each save or delete. The file is what
 * makes cancelling by type or by time possible, since the wrapper cancels by id or everything at
 * once. NotificationsManager::Init has to run before anything is scheduled, because it names the
 * channel and loads the file.
 */
#include "Services/Notifications.hpp"

#include "Engine/Core/JsonText.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Device/Services.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Systems/Registries.hpp"
#include "Systems/RemoteModel.hpp"

#include <atomic>

namespace Zintworks::Duomino::Notifications {

using Engine::DateTime;
using Engine::Json;

void to_json(Json& json, const NotificationRef& ref) {
    json = {{"Id", ref.Id}, {"Type", ref.Type}, {"Name", ref.Name}, {"FireTime", ref.FireTime.ToIsoPrecise()}};
}

// Missing keys fall back to 0 or empty text, but a time that does not parse throws.
// NotificationSaveManager::Init catches that, so one bad entry discards the whole schedule.
void from_json(const Json& json, NotificationRef& ref) {
    ref.Id = json.value("Id", 0);
    ref.Type = json.value("Type", std::string());
    ref.Name = json.value("Name", std::string());
    const std::string time = json.value("FireTime", std::string());
    if (!DateTime::Parse(time, ref.FireTime))
        throw std::invalid_argument("bad FireTime '" + time + "'");
}

// --- The device's notifications -------------------------------------------------------------------------------------

namespace {
// Looked up on each call instead of being kept, so a service installed later is picked up. It may
// be null, and the callers check.
std::shared_ptr<Engine::Device::NotificationService> Device() {
    return Engine::Device::Services::Get().Notifications;
}
} // namespace

void DeviceNotificationsApi::RequestPermission(std::function<void(bool)> onResultReceived) {
    auto device = Device();
    // Without a service the answer is false at once, so that a waiting caller such as
    // PermissionRequestController::Run can end.
    if (!device) {
        if (onResultReceived)
            onResultReceived(false);
        return;
    }
    device->RequestPermission(std::move(onResultReceived));
}

void DeviceNotificationsApi::Init(const std::string& channelId, const std::string& channelName,
                                  const std::string& channelDescription) {
    // Kept even when there is no service; Send names this channel in each schedule call, so Init
    // must come before it.
    channel_ = channelId;
    auto device = Device();
    if (!device)
        return;
    device->CreateChannel(channelId, channelName, channelDescription);
    // The handler holds a bare this, so the object must live as long as the service may call it;
    // the manager's Api is a function static for the process.
    device->SetOnReceived([this](const Engine::Device::Notification& notification) {
        const NotificationData data{notification.Id, notification.Title, notification.Text, notification.CustomData,
                                    false};
        // Listeners run from a copy, since one that adds or removes a listener would otherwise
        // invalidate the loop. A listener removed during the round can still be called in it.
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) {
            // Caught per listener, so that one failure does not keep the others from hearing of
            // the notification.
            try {
                listener(data);
            } catch (const std::exception& e) {
                Engine::Log::Error("A notification listener failed: {}", e.what());
            }
        }
    });
}

// The unnamed parameter is the subtitle, which is not passed on to the device.
void DeviceNotificationsApi::Send(int id, const std::string& title, const std::string&, const std::string& text,
                                  const std::string& customData, DateTime fireTime) {
    if (auto device = Device())
        device->Schedule(channel_, {id, title, text, customData, fireTime});
}

// Sends again under the same id without cancelling; Reschedule is the variant that cancels first.
void DeviceNotificationsApi::Update(int id, const std::string& title, const std::string& subtitle,
                                    const std::string& text, const std::string& customData, DateTime fireTime) {
    Send(id, title, subtitle, text, customData, fireTime);
}

void DeviceNotificationsApi::Cancel(int id) {
    if (auto device = Device())
        device->Cancel(id);
}

void DeviceNotificationsApi::CancelAll() {
    if (auto device = Device())
        device->CancelAll();
}

void DeviceNotificationsApi::Reschedule(int id, const std::string& title, const std::string& subtitle,
                                        const std::string& text, const std::string& customData, DateTime fireTime) {
    Cancel(id);
    Send(id, title, subtitle, text, customData, fireTime);
}

NotificationStatus DeviceNotificationsApi::GetStatus(int id) {
    auto device = Device();
    if (!device)
        return NotificationStatus::None;
    switch (device->State(id)) {
    case Engine::Device::NotificationState::Scheduled: return NotificationStatus::Scheduled;
    case Engine::Device::NotificationState::Delivered: return NotificationStatus::Delivered;
    default: return NotificationStatus::None;
    }
}

std::optional<NotificationData> DeviceNotificationsApi::CheckAppOpen() {
    auto device = Device();
    if (!device)
        return std::nullopt;
    auto opened = device->OpenedWith();
    if (!opened)
        return std::nullopt;
    // The true marks the notification that opened the app; the receive handler in Init passes
    // false.
    return NotificationData{opened->Id, opened->Title, opened->Text, opened->CustomData, true};
}

int DeviceNotificationsApi::AddOnNotificationReceivedListener(std::function<void(const NotificationData&)> listener) {
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
    // listener.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void DeviceNotificationsApi::RemoveOnNotificationReceivedListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

// --- The schedule file ----------------------------------------------------------------------------------------------

namespace {
NotificationDatabase& Database() {
    static NotificationDatabase database;
    return database;
}

// Replaces the whole file with what is in memory, so a save or delete before
// NotificationSaveManager::Init would overwrite the stored schedule.
void Write() {
    Engine::SaveStore::WriteFile(NotificationSaveManager::FileName, Json(Database()).dump(2));
}
} // namespace

// An absent file and an unreadable one both end as an empty database that is written back at once,
// so the next start finds a valid file.
void NotificationSaveManager::Init() {
    auto text = Engine::SaveStore::ReadFile(FileName);
    if (!text) {
        Database() = {};
        Write();
        return;
    }
    std::string why;
    try {
        if (std::optional<Json> document = Engine::ParseJsonText(*text, why)) {
            NotificationDatabase read = document->get<NotificationDatabase>();
            // What was read is turned back into JSON and compared with the document, because a
            // number too large for its int field converts to another value without an exception.
            if (ZintTools::ReadsAsGiven(*document, Json(read))) {
                Database() = std::move(read);
                return;
            }
            why = "a number is beyond its field's range";
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    Engine::Log::Warning("The notification schedule could not be read ({}); it starts empty.", why);
    Database() = {};
    Write();
}

// Hands out the live vector. Adding or erasing invalidates iterators and references into it, so
// the loops that cancel work on a copy.
std::vector<NotificationRef>& NotificationSaveManager::GetAll() {
    return Database().Notifications;
}

// The pointer aims into the live vector and holds only until the next save or delete; it is null
// for an unknown id.
const NotificationRef* NotificationSaveManager::GetNotification(int id) {
    for (const auto& ref : GetAll())
        if (ref.Id == id)
            return &ref;
    return nullptr;
}

// Returns copies, which lets CancelNotificationsOfType delete entries while it walks the result.
std::vector<NotificationRef> NotificationSaveManager::GetNotificationsOfType(const std::string& type) {
    std::vector<NotificationRef> matching;
    for (const auto& ref : GetAll())
        if (ref.Type == type)
            matching.push_back(ref);
    return matching;
}

void NotificationSaveManager::SaveNotification(int id, const std::string& type, const std::string& name,
                                               DateTime fireTime) {
    auto& all = GetAll();
    // An earlier entry with this id is erased first, so rescheduling replaces the record; the new
    // one goes to the end.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->Id == id) {
            all.erase(it);
            break;
        }
    all.push_back({id, type, name, fireTime});
    Write();
}

void NotificationSaveManager::DeleteNotification(int id) {
    auto& all = GetAll();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->Id == id) {
            // A reverse iterator's base is one element past it, so the base of the next one is the
            // element itself. For the last of three entries, it.base() is the end and
            // std::next(it).base() is index 2.
            all.erase(std::next(it).base());
            break;
        }
    Write();
}

int NotificationSaveManager::GetUniqueId() {
    // Only recorded ids are checked, and a drawn id is not reserved until SaveNotification records
    // it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int id = Engine::Random::Shared().Range(1000, 999999);
        if (!GetNotification(id))
            return id;
    }
    return 0;
}

// --- The manager ----------------------------------------------------------------------------------------------------

namespace {
bool& Initialised() {
    static bool init = false;
    return init;
}
} // namespace

INotificationsApi& NotificationsManager::Api() {
    static AndroidNotificationsApi api;
    return api;
}

PersistedValue<bool>& NotificationsManager::Enabled() {
    static PersistedValue<bool> enabled("NOTIFS_ENABLED", true);
    return enabled;
}

void NotificationsManager::StaticReset() {
    Initialised() = false;
}

void NotificationsManager::Init() {
    if (Initialised())
        return;
    // Set before the work, so a second call does not repeat it even if a step below throws;
    // StaticReset permits another run.
    Initialised() = true;
    Api().Init("duomino_zintworks", "Duomino", "Notifications from Duomino.");
    // Loaded before the opening notification is checked, because the report looks up its type in
    // the schedule.
    NotificationSaveManager::Init();
    try {
        if (auto opened = Api().CheckAppOpen())
            OnAppOpenedWithNotification(*opened);
    } catch (const std::exception& e) {
        Engine::Log::Error("Reporting the opening notification failed: {}", e.what());
    }
}

void NotificationsManager::OnAppOpenedWithNotification(const NotificationData& notification) {
    // The device's notification carries no type, so it comes from the record; an id that is no
    // longer recorded is reported as "unknown".
    const NotificationRef* saved = NotificationSaveManager::GetNotification(notification.Id);
    auto* analytics = ZintTools::Analytics::GetSource();
    if (!analytics)
        return;
    analytics->LogEvent("NOTIF_OPENED", {{"NOTIF_TYPE", saved ? saved->Type : std::string("unknown")},
                                         {"NOTIF_HOUR_OF_DAY", std::to_string(Engine::Time::WallNow().Hour())},
                                         {"NOTIF_TITLE", notification.Title}});
}

void NotificationsManager::AskForPermission(std::function<void(bool)> onResultReceived) {
    // The waiting routine needs a component to run on, so each request adds its own node to the
    // current scene.
    Engine::Node& node = Engine::SceneManager::Current().Root().AddChild("PermissionRequestController");
    node.Add<PermissionRequestController>().Request(std::move(onResultReceived));
}

void NotificationsManager::EnableNotifications() {
    Enabled().Set(true);
}

// Turning notifications off also clears those already scheduled; turning them on again schedules
// nothing by itself.
void NotificationsManager::DisableNotifications() {
    Enabled().Set(false);
    CancelAll();
}

void NotificationsManager::ScheduleNotification(int id, const std::string& type, const std::string& title,
                                                const std::string& text, const std::string& customData,
                                                DateTime fireTime) {
    if (!Enabled().Value())
        return;
    // The device comes first, so an exception there leaves no new record. The text doubles as the
    // subtitle, and the title is recorded as the entry's Name.
    Api().Reschedule(id, title, text, text, customData, fireTime);
    NotificationSaveManager::SaveNotification(id, type, title, fireTime);
}

void NotificationsManager::CancelNotification(int id) {
    Api().Cancel(id);
    NotificationSaveManager::DeleteNotification(id);
}

void NotificationsManager::CancelNotificationsOfType(const std::string& type) {
    for (const auto& ref : NotificationSaveManager::GetNotificationsOfType(type))
        CancelNotification(ref.Id);
}

void NotificationsManager::CancelAll() {
    // Copied, because CancelNotification erases from the vector that GetAll returns.
    const auto all = NotificationSaveManager::GetAll();
    for (const auto& ref : all)
        CancelNotification(ref.Id);
    // Reaches notifications the device may hold without a record in the file.
    Api().CancelAll();
}

void NotificationsManager::ClearPastNotifications() {
    const DateTime now = Engine::Time::WallNow();
    const auto all = NotificationSaveManager::GetAll();
    for (const auto& ref : all)
        if (ref.FireTime < now)
            CancelNotification(ref.Id);
}

void NotificationsManager::CancelNotificationsWithinHour() {
    const DateTime now = Engine::Time::WallNow();
    const auto all = NotificationSaveManager::GetAll();
    // The absolute difference covers both directions: at 12:00 it cancels from 11:00 to 13:00,
    // both ends included.
    for (const auto& ref : all)
        if (std::abs(ref.FireTime.SecondsSince(now)) <= 3600)
            CancelNotification(ref.Id);
}

DateTime NotificationsManager::GetNotificationFireTime(DateTime now, int delayInMinutes, int minHourInDay,
                                                       int maxHourInDay) {
    DateTime t = now.AddSeconds(delayInMinutes * 60.0);
    // A time before the lower hour moves up to it on the same day: from 22:00 with a delay of 240
    // and a minimum of 10, t is 02:00 and becomes 10:00. When the present hour is below the
    // minimum, the present hour is the bound instead.
    const int lower = std::min(now.Hour(), minHourInDay);
    if (t.Hour() < lower)
        t = t.Date().AddSeconds(lower * 3600.0);
    // Whole hours are compared, so with a maximum of 21 a time of 21:59 is still returned
    // unchanged.
    if (t.Hour() <= maxHourInDay)
        return t;
    return t.Date().AddDays(1).AddSeconds(maxHourInDay * 3600.0);
}

void NotificationsManager::RescheduleDailyNotifications() {
    struct Row {
        const std::string& Type;
        int Delay; // minutes; the first row is not adjusted
        const char* Title;
    };
    const Row rows[] = {{NOTIF_TYPE_DAILY_0_DAY, 240, "🔁 Rematch Time? 👑"},
                        {NOTIF_TYPE_DAILY_1_DAY, 1440, "👑 Who's the Champ Today? 🥇"},
                        {NOTIF_TYPE_DAILY_2_DAYS, 2880, "🥇 Ready to WIN? 🏆"},
                        {NOTIF_TYPE_DAILY_3_DAYS, 4320, "🥇 Can you WIN? 🏆"},
                        {NOTIF_TYPE_DAILY_5_DAYS, 7200, "😢 We Miss You"},
                        {NOTIF_TYPE_DAILY_7_DAYS, 10080, "😱 Getting scared?"}};
    // The old notifications go before the configuration is consulted, so a missing, unreadable or
    // disabled one leaves no daily notification scheduled.
    for (const Row& row : rows)
        CancelNotificationsOfType(row.Type);

    auto* remote = ZintTools::RemoteConfig::GetSourceCount() > 0 ? ZintTools::RemoteConfig::GetSource() : nullptr;
    std::optional<NotificationsConfig> config;
    // A failed read leaves config empty, which the check below treats like a missing one.
    try {
        if (remote)
            config = remote->GetJson<NotificationsConfig>("NOTIFICATIONS_CONFIG");
    } catch (const std::exception& e) {
        Engine::Log::Error("NOTIFICATIONS_CONFIG could not be read: {}", e.what());
    }
    if (!config || !config->Enabled)
        return;

    const DateTime now = Engine::Time::WallNow();
    for (const Row& row : rows) {
        // The first row keeps its plain four hours. Started at 20:00 it falls on 00:00, and with a
        // window of 10 to 21 the hour check below drops it instead of moving it.
        const DateTime fire = &row == &rows[0]
                                  ? now.AddSeconds(row.Delay * 60.0)
                                  : GetNotificationFireTime(now, row.Delay, config->MinHour, config->MaxHour);
        const int hour = fire.Hour();
        if (hour < config->MinHour || hour > config->MaxHour)
            continue;
        // SaveNotification records each id before the next draw, which keeps the rows from drawing
        // the same one.
        ScheduleNotification(NotificationSaveManager::GetUniqueId(), row.Type, row.Title, "Tap to play Duomino.", "",
                             fire);
    }
    Engine::Log::Info("Daily Notifications Rescheduled.");
}

void PermissionRequestController::Request(std::function<void(bool)> onResultReceived) {
    StartRoutine(Run(std::move(onResultReceived)));
}

Engine::Routine PermissionRequestController::Run(std::function<void(bool)> onResultReceived) {
    struct Answer {
        std::atomic<bool> Completed{false};
        std::atomic<bool> Granted{false};
    };
    // The callback owns a share of the answer and nothing of this component, so an answer that
    // comes after the routine is gone still writes to live memory.
    auto answer = std::make_shared<Answer>();
    NotificationsManager::Api().RequestPermission([answer](bool granted) {
        // Granted is written before Completed, because the routine reads Granted as soon as it
        // sees Completed.
        answer->Granted = granted;
        answer->Completed = true;
    });
    // Checking once per frame brings the answer back to the routine, so onResultReceived is called
    // from there and not from the service's callback.
    while (!answer->Completed)
        co_await Engine::NextFrame();
    if (onResultReceived)
        onResultReceived(answer->Granted);
}

} // namespace Zintworks::Duomino::Notifications

namespace Zintworks::Duomino::NativeShare {

void NativeShareManager::ShareText(const std::string& message) {
    auto system = Engine::Device::Services::Get().System;
    // Without a system service the message is dropped with a warning, and the caller gets no sign
    // of it.
    if (!system) {
        Engine::Log::Warning("Sharing is not available.");
        return;
    }
    system->ShareText("Share via...", message);
}

} // namespace Zintworks::Duomino::NativeShare

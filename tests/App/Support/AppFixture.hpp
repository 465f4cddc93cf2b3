#pragma once
// A fixture for the app's rules: a fresh save store in a temporary folder, a development remote-configuration
// source filled with every default, and an analytics source that records what is sent. The app's managers are
// static and keep their values for the process, as in the app; CTest runs each case in a process of its own on the
// desktop, but the phone runs a program's cases in one, so each case begins a run of the app (App::BeginRun).

#include "App/Core/App.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"
#include "Systems/DevelopmentSources.hpp"
#include "Systems/GlobalActionQueue.hpp"
#include "Systems/Registries.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace TestSupport {

struct SentEvent {
    std::string Name;
    std::vector<Zintworks::ZintTools::AnalyticsParam> Params;

    // The parameter's text form ("" when absent).
    std::string Param(const std::string& name) const {
        for (const auto& param : Params)
            if (param.Name == name)
                return param.Text();
        return "";
    }
    std::vector<std::string> ParamNames() const {
        std::vector<std::string> names;
        for (const auto& param : Params)
            names.push_back(param.Name);
        return names;
    }
};

class RecordingAnalytics final : public Zintworks::ZintTools::IAnalyticsSource {
public:
    void Init() override {}
    int GetPriority() const override { return Zintworks::ZintTools::ZintSystems::PRODUCTION_PRIORITY; }
    void LogEvent(const std::string& eventName) override { Sent.push_back({eventName, {}}); }
    void LogEvent(const std::string& eventName,
                  const std::vector<Zintworks::ZintTools::AnalyticsParam>& eventParams) override {
        Sent.push_back({eventName, eventParams});
    }
    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> found;
        for (const SentEvent& event : Sent)
            if (event.Name == name)
                found.push_back(event);
        return found;
    }
    std::vector<SentEvent> Sent;
};

class AppFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A case is a run of its own: no match of an earlier case is current, and kept remote documents are read
        // again.
        Zintworks::Duomino::App::BeginRun();
        // As the app's start-up does: service callbacks run through the queue at the next frame.
        Zintworks::ZintTools::GlobalActionQueue::Instance();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("duomino-app-" + TestSupport::ProcessTag() + "-" + TestSupport::FileSafe(test->name()));
        std::filesystem::remove_all(folder);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder.string(), error)) << error;
        analytics = std::make_shared<RecordingAnalytics>();
        Zintworks::ZintTools::Analytics::RegisterSource(analytics);
        InstallRemote();
    }
    void TearDown() override {
        Zintworks::ZintTools::Analytics::StaticReset();
        Zintworks::ZintTools::RemoteConfig::StaticReset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    // Registers a development source; Register the games and features the test needs before it, since it takes
    // their defaults with it.
    virtual void InstallRemote() {
        remote = std::make_shared<Zintworks::ZintTools::DummyRemoteConfig>();
        Zintworks::ZintTools::RemoteConfig::RegisterSource(remote);
        Zintworks::Duomino::RemoteConfigManager::InitDefaults();
    }
    // The development source answers `document` for `key` from now on.
    void OverrideDocument(const std::string& key, const Engine::Json& document) {
        remote->AddJsonDocument(key, document);
    }
    // Writes what the save store holds to the disk and reads the named store's file back.
    Engine::Json StoredFile(const std::string& store = "prefs") {
        Engine::SaveStore::Commit();
        Engine::SaveStore::Flush();
        auto text = Engine::SaveStore::ReadFile(store + ".json");
        return text ? Engine::Json::parse(*text) : Engine::Json();
    }

    std::filesystem::path folder;
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<Zintworks::ZintTools::DummyRemoteConfig> remote;
};

} // namespace TestSupport

/*
 * Holds the start values and the background flag in one shared state. A change of the flag first
 * stops or resumes input and audio, then tells the listeners in the order they were added.
 */
#include "Engine/Runtime/App.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Input/Input.hpp"

#include <utility>
#include <vector>

namespace Engine {

namespace {
struct AppStateData {
    AppStart Start;
    bool Paused = false;
    std::vector<std::pair<int, std::function<void(bool)>>> Listeners;
    int NextId = 1;
};
AppStateData& Data() {
    static AppStateData data;
    return data;
}
} // namespace

const AppStart& AppState::Start() {
    return Data().Start;
}

void AppState::SetStart(AppStart start) {
    Data().Start = std::move(start);
}

bool AppState::Paused() {
    return Data().Paused;
}

void AppState::SetPaused(bool paused) {
    auto& data = Data();
    if (data.Paused == paused)
        return;
    // Set before anything is told, so a listener that asks Paused() sees the new state, and one
    // that reports the same state again returns at once.
    data.Paused = paused;
    if (paused) {
        Input::CancelAll();
        Audio::Pause();
    } else {
        Audio::Resume();
    }
    // Because a copy is walked, a listener removed during the round is still called in it, and one
    // added waits for the next change.
    auto listeners = data.Listeners; // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) {
        try {
            listener(paused);
        } catch (const std::exception& e) {
            Log::Error("Pause listener failed: {}", e.what());
        }
    }
}

int AppState::OnPauseChanged(std::function<void(bool)> listener) {
    auto& data = Data();
    data.Listeners.emplace_back(data.NextId, std::move(listener));
    return data.NextId++;
}

void AppState::RemoveListener(int id) {
    // Ids are not reused, so removing an unknown or already removed id does nothing.
    std::erase_if(Data().Listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace Engine

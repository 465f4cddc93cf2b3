#pragma once
// The loading scene: the timed start of a launch. It asks for consent, checks the outside services and registers the
// production sources when they are there, waits for the remote values, counts the launch (preparing a new player at
// the first), and opens the home scene no sooner than 1.8 s after it began. Every wait has a time limit, so silent
// services only make the start slower, never stuck.

#include "Engine/Scene/Component.hpp"

#include <atomic>
#include <memory>
#include <string>

namespace Zintworks::Duomino {

class LoadingScene final : public Engine::Component {
public:
    static inline const std::string SCENE_NAME = "LoadingSceneProd";
    static constexpr float MIN_WAIT_TIME = 1.8f;

    // Registers the scene with the scene manager.
    static void Register();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PrepareGlyphs();
    // What the services' answers write; they may come late or on another thread, so they co-own it.
    struct Flags {
        std::atomic<bool> ServicesChecked{false};
        std::atomic<bool> RemoteFetched{false};
    };
    Engine::Routine Run();
    static void OnServicesChecked(const std::shared_ptr<Flags>& flags, bool available);

    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
    double startedAt_ = 0;
    bool glyphsPrepared_ = false;
};

} // namespace Zintworks::Duomino

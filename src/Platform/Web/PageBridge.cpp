#include "Platform/Web/PageBridge.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Texture.hpp"
#include "Engine/Scene/Node.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Inspect.hpp"
#include "Engine/Ui/TextView.hpp"

#include <emscripten.h>
#include <emscripten/heap.h>
#include <nlohmann/json.hpp>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

// clang-format off
EM_JS(void, duomino_show_problem, (const char* text), { Module.showProblem(UTF8ToString(text)); });
EM_JS(void, duomino_started, (), { if (Module.onStarted) Module.onStarted(); });
// Side 0 to 3: left, top, right, bottom, read off a probe whose padding is the page's safe-area insets.
EM_JS(double, duomino_safe_inset, (int side), {
    const probe = document.getElementById('safe-area');
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    const values = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom];
    return parseFloat(values[side]) || 0;
});
EM_JS(void, duomino_resume_sound, (), {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx &&
        AL.currentCtx.audioCtx.state !== 'running')
        AL.currentCtx.audioCtx.resume();
});
EM_JS(void, duomino_ask_notifications, (), {
    if (typeof Notification !== 'undefined' && Notification.permission === 'default')
        Notification.requestPermission().catch(() => {});
});
EM_JS(void, duomino_persist, (), { Module.persistSaves(); });
EM_JS(int, duomino_content_pending, (), { return Module.contentInstalled ? 0 : 1; });
EM_JS(int, duomino_copy, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(() => {});
    return 1;
});
EM_JS(int, duomino_share, (const char* text), {
    if (!navigator.share) return 0;
    navigator.share({text: UTF8ToString(text)}).catch(() => {});
    return 1;
});
EM_JS(void, duomino_install_inspection, (), {
    const call = (name) => (...args) => {
        const result = Module.ccall(name, 'number', args.map(() => 'string'), args);
        const text = UTF8ToString(result);
        _free(result);
        return JSON.parse(text);
    };
    Module.duomino = {state: call('duomino_state'), saved: call('duomino_saved'), games: call('duomino_games'),
                      start: call('duomino_start'), quit: call('duomino_quit'), memory: call('duomino_memory')};
});
// clang-format on

namespace {

// A copy of `json` as C text for the page, which frees it.
char* ToPage(const nlohmann::json& json) {
    const std::string text = json.dump();
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string PathOf(const Engine::Node& node) {
    std::string path;
    for (const Engine::Node* at = &node; at && at->Parent(); at = at->Parent())
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    return path;
}

} // namespace

extern "C" {

// The open scene, the UI elements shown (screen pixels) and the fingers down.
EMSCRIPTEN_KEEPALIVE char* duomino_state() {
    nlohmann::json nodes = nlohmann::json::array();
    for (const Engine::Ui::ShownElement& shown : Engine::Ui::ShownElements()) {
        nlohmann::json node = {
            {"path", PathOf(*shown.Target)},
            {"rect", {shown.ScreenRect.x, shown.ScreenRect.y, shown.ScreenRect.z, shown.ScreenRect.w}},
            {"tappable", shown.Tappable}};
        if (const auto* text = shown.Target->Get<Engine::Ui::TextView>())
            node["text"] = text->PlainText();
        nodes.push_back(std::move(node));
    }
    nlohmann::json touches = nlohmann::json::array();
    for (const Engine::Touch& touch : Engine::Input::Touches())
        touches.push_back({{"finger", touch.FingerId}, {"x", touch.Position.x}, {"y", touch.Position.y}});
    return ToPage({{"scene", Engine::SceneManager::Current().Name()},
                   {"screen", {Engine::Screen::Width(), Engine::Screen::Height()}},
                   {"nodes", std::move(nodes)},
                   {"touches", std::move(touches)}});
}

// The catalog: each game's id and whether it plays in two-player mode, which every match of the checks uses.
EMSCRIPTEN_KEEPALIVE char* duomino_games() {
    using namespace Zintworks::Duomino;
    nlohmann::json games = nlohmann::json::array();
    for (const GameData& game : AppConfig::Instance().Games)
        games.push_back({{"id", game.Id}, {"twoPlayers", game.IsGameModeSupported(GameMode::Standard2Player)}});
    return ToPage(games);
}

// Starts a two-player match of a game, as Play does once its dialogs are done; false when there is no such game.
EMSCRIPTEN_KEEPALIVE char* duomino_start(const char* id) {
    using namespace Zintworks::Duomino;
    const GameData* game = id ? AppConfig::Instance().FindGameData(id) : nullptr;
    if (!game || !game->IsGameModeSupported(GameMode::Standard2Player))
        return ToPage(false);
    FlowController::StartGame(*game, GameMode::Standard2Player);
    return ToPage(true);
}

// Leaves the match for the home scene, as the pause dialog's quit does.
EMSCRIPTEN_KEEPALIVE char* duomino_quit() {
    Zintworks::Duomino::FlowController::QuitGame();
    return ToPage(true);
}

// The program's memory: the WebAssembly memory as the browser holds it (it never shrinks), the allocator's share of
// it in use, and the textures' bytes on the GPU.
EMSCRIPTEN_KEEPALIVE char* duomino_memory() {
    const struct mallinfo info = mallinfo();
    return ToPage({{"heap", emscripten_get_heap_size()},
                   {"allocated", static_cast<std::size_t>(info.uordblks)},
                   {"textures", Engine::Texture::ResidentBytes()}});
}

// A saved value of the default store, or null.
EMSCRIPTEN_KEEPALIVE char* duomino_saved(const char* key) {
    const nlohmann::json* value = key ? Engine::SaveStore::Get(key) : nullptr;
    return ToPage(value ? *value : nlohmann::json());
}
}

namespace Platform::Web {

void ShowProblem(const char* text) {
    duomino_show_problem(text);
}
void StartedOnPage() {
    duomino_started();
}
SafeInsets ReadSafeInsets() {
    return {duomino_safe_inset(0), duomino_safe_inset(1), duomino_safe_inset(2), duomino_safe_inset(3)};
}
void ResumeSound() {
    duomino_resume_sound();
}
void AskForNotifications() {
    duomino_ask_notifications();
}
void PersistDataFolder() {
    duomino_persist();
}
bool IsContentPending() {
    return duomino_content_pending() != 0;
}
bool CopyToClipboard(const std::string& text) {
    return duomino_copy(text.c_str()) != 0;
}
bool ShareWithSystem(const std::string& text) {
    return duomino_share(text.c_str()) != 0;
}
void InstallPageInspection() {
    duomino_install_inspection();
}

} // namespace Platform::Web

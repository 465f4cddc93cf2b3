/*
 * Picks the scene that opens first and manages the development save files. The chosen save name
 * lives in one process-wide optional, which the path and name queries read and which falls back to
 * the default name while empty. On creation the bootstrap component first honours a forced
 * save-file selection, and otherwise narrows the configured scenes to those the scene manager has
 * and loads the preferred one.
 */
#include "Systems/Bootstrap.hpp"

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"

#include <filesystem>
#include <fstream>

namespace Zintworks::ZintTools {

namespace {
// Empty until a save file is picked. It is kept in memory only, so the choice ends with the
// process.
std::optional<std::string>& Picked() {
    static std::optional<std::string> picked;
    return picked;
}

std::string DataFolder() {
    return Engine::SaveStore::Folder();
}

void RemoveAll(std::string& text, const std::string& part) {
    // An empty part is found at position 0 every time and erases nothing, so the loop would not
    // end.
    if (part.empty())
        return;
    // Searches from the start again after each cut, so an occurrence formed by joining the two
    // sides is removed as well.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part))
        text.erase(at, part.size());
}
} // namespace

ZintToolsConfig& ZintToolsConfig::Instance() {
    static ZintToolsConfig config;
    return config;
}

std::string SaveFiles::GetCurrentSaveFileName() {
    return Picked().value_or(DEFAULT_SAVE_FILE_NAME);
}

std::string SaveFiles::GetSaveFilePath() {
    return (std::filesystem::path(DataFolder()) / (GetCurrentSaveFileName() + FILE_EXTENSION)).string();
}

void SaveFiles::SetCurrentSaveFileWithPath(const std::string& saveFilePath) {
    std::string name = saveFilePath;
    // The folder has to go first, while its separators are still in the text to match. With the
    // folder "data", "data/Slot1.zwsf" becomes "/Slot1.zwsf", then "/Slot1", then "Slot1".
    RemoveAll(name, DataFolder());
    RemoveAll(name, FILE_EXTENSION);
    RemoveAll(name, "\\");
    RemoveAll(name, "/");
    Picked() = name;
}

bool SaveFiles::IsSaveFileSelected() {
    return Picked().has_value();
}

std::vector<std::string> SaveFiles::DetectSaveFiles() {
    std::vector<std::string> files;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened yields an empty list instead
    // of an exception. The order of the entries is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder(), error))
        if (entry.is_regular_file() && entry.path().extension() == FILE_EXTENSION)
            files.push_back(entry.path().string());
    return files;
}

bool SaveFiles::CreateSaveFile(const std::string& name) {
    if (name.empty())
        return false;
    if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
        Engine::Log::Error("Refused the save file name '{}'.", name);
        return false;
    }
    // Truncation means an existing file of the same name loses its content and starts over as an
    // empty JSON object.
    std::ofstream out(std::filesystem::path(DataFolder()) / (name + FILE_EXTENSION), std::ios::trunc);
    if (!out) {
        Engine::Log::Error("Could not create the save file '{}'.", name);
        return false;
    }
    out << "{}";
    return true;
}

std::optional<std::string> BootstrapScene::ChooseFirstScene(const std::vector<std::string>& available) {
    // The configured order outranks the order of the available scenes: if Dev is listed before
    // Prod in `available`, Prod still wins under the default settings.
    for (const std::string& wanted : ZintToolsConfig::Instance().BootstrapScenesToLoad)
        for (const std::string& scene : available)
            if (scene.size() >= wanted.size() &&
                scene.compare(scene.size() - wanted.size(), wanted.size(), wanted) == 0)
                return scene;
    return std::nullopt;
}

void BootstrapScene::OnCreate() {
    if (ZintToolsConfig::Instance().ForceSaveFileSelection && !SaveFiles::IsSaveFileSelected()) {
        Engine::Log::Info("Boostrap: Force SaveFile selection.");
        Engine::SceneManager::Load(SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME);
        return;
    }
    std::vector<std::string> available;
    for (const std::string& wanted : ZintToolsConfig::Instance().BootstrapScenesToLoad)
        if (Engine::SceneManager::Has(wanted))
            available.push_back(wanted);
    if (auto scene = ChooseFirstScene(available)) {
        Engine::Log::Info("Boostrap: Activating Scene {}", *scene);
        Engine::SceneManager::Load(*scene);
        return;
    }
    Engine::Log::Error("Boostrap: No scene found.");
}

} // namespace Zintworks::ZintTools

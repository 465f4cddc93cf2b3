#pragma once
// The first scene: "BootstrapScene" decides which scene opens first, from the toolkit settings' list of start
// scenes (the production loading scene, else the development one), or the development save-file choice when the
// settings force one and none was picked in this process. Development save files are "NAME.zwsf" in the data folder.

#include "Engine/Scene/Component.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Zintworks::ZintTools {

struct ZintToolsConfig {
    std::vector<std::string> BootstrapScenesToLoad{"LoadingSceneProd", "LoadingSceneDev"};
    bool ForceSaveFileSelection = false;

    // The one settings object; a host or test may replace it before the bootstrap runs.
    static ZintToolsConfig& Instance();
};

class SaveFiles {
public:
    static inline const std::string FILE_EXTENSION = ".zwsf";
    static inline const std::string DEFAULT_SAVE_FILE_NAME = "SaveFile";
    static inline const std::string SAVE_FILE_SELECTION_SCENE_NAME = "SaveFileSelectionScene";

    static std::string GetCurrentSaveFileName();
    static std::string GetSaveFilePath();
    // Records the bare name of the file at `saveFilePath` (the data folder, the extension and separators removed).
    static void SetCurrentSaveFileWithPath(const std::string& saveFilePath);
    static bool IsSaveFileSelected();
    // The .zwsf files directly in the data folder.
    static std::vector<std::string> DetectSaveFiles();
    // Writes "{}" to NAME.zwsf; a name with a separator, "..", or nothing is refused (logged, nothing written).
    static bool CreateSaveFile(const std::string& name);
};

// The component of "BootstrapScene": opens the first scene when created.
class BootstrapScene final : public Engine::Component {
public:
    static inline const std::string SCENE_NAME = "BootstrapScene";
    // The scene the rules choose among `available` (the scenes this build has, in build order), or none.
    static std::optional<std::string> ChooseFirstScene(const std::vector<std::string>& available);

protected:
    void OnCreate() override;
};

} // namespace Zintworks::ZintTools

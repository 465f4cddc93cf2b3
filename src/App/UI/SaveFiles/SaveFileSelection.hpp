#pragma once
// The development save-file selection scene: the ".zwsf" files of the data folder as a list of buttons, a one-line
// input and a create button. Picking a file records it and opens the bootstrap scene again; a name the files refuse
// (empty, or with a path separator) is said so and creates nothing.

#include "Engine/Scene/Component.hpp"

#include <functional>
#include <string>

namespace Engine {
class Node;
namespace Ui {
class Button;
class TextField;
class TextView;
} // namespace Ui
} // namespace Engine

namespace Zintworks::ZintTools::SaveFilesUi {

// One file in the list: its button shows the file's name and raises OnClick with the item.
class SaveFileListItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::Button> Button;
    Engine::Ref<Engine::Ui::TextView> Title;
    std::string SaveFilePath;
    std::function<void(SaveFileListItem&)> OnClick;

    // Stores the path and shows the file's name as it stands in the data folder.
    void SetSaveFilePath(const std::string& saveFilePath);

protected:
    void OnCreate() override;
};

class SaveFilesController final : public Engine::Component {
public:
    Engine::Ref<Engine::Node> SaveItemsParent;
    Engine::Ref<Engine::Ui::Button> CreateNewSaveFileButton;
    Engine::Ref<Engine::Ui::TextField> CreateNewSaveFileInputField;
    // A line under the input that says why a name was refused.
    Engine::Ref<Engine::Ui::TextView> Message;

    void RefreshList();
    void OnSaveFileClicked(SaveFileListItem& item);
    void OnCreateNewSaveFileButtonClicked();

protected:
    void OnStart() override;
};

// Registers "SaveFileSelectionScene" with the scene manager.
void RegisterSaveFileSelectionScene();

} // namespace Zintworks::ZintTools::SaveFilesUi

/*
 * Shows the save files as buttons and lets the user pick one or create another. The registered
 * builder lays out the page and hands its list, button, input and message line to the controller.
 * RefreshList fills the list from SaveFiles and gives each item a callback to the controller.
 * Picking a file leaves for the bootstrap scene, while creating one stays here and rebuilds the
 * list.
 */
#include "App/UI/SaveFiles/SaveFileSelection.hpp"

#include "App/UI/ServiceOverlay/Overlay.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/Build.hpp"
#include "Systems/Bootstrap.hpp"

#include <filesystem>

namespace Zintworks::ZintTools::SaveFilesUi {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {
// The item buttons are 80 narrower (780) to fit inside the list's side padding of 20 each; the
// card is 80 wider (940) for its padding of 40 on either side.
constexpr float ListWidth = 860;
}

// Button must be set before this runs, or nothing is wired. OnClick is looked up at the click, so
// it may be assigned later.
void SaveFileListItem::OnCreate() {
    if (Button)
        Button->OnClick = [this] {
            if (OnClick)
                OnClick(*this);
        };
}

void SaveFileListItem::SetSaveFilePath(const std::string& saveFilePath) {
    SaveFilePath = saveFilePath;
    // The name as the folder holds it; the folder and its separator say nothing on this screen.
    std::string shown = std::filesystem::path(saveFilePath).filename().string();
    if (Title)
        Title->SetText(shown);
}

// The wiring waits for OnStart because the scene builder fills the references after it has added
// the component. Submitting the input takes the same path as the create button.
void SaveFilesController::OnStart() {
    RefreshList();
    if (CreateNewSaveFileButton)
        CreateNewSaveFileButton->OnClick = [this] { OnCreateNewSaveFileButtonClicked(); };
    if (CreateNewSaveFileInputField)
        CreateNewSaveFileInputField->OnSubmitted.Add(
            [this](const std::string&) { OnCreateNewSaveFileButtonClicked(); });
}

void SaveFilesController::RefreshList() {
    if (!SaveItemsParent)
        return;
    Node& parent = *SaveItemsParent;
    // Counting upward relies on Destroy leaving the child in the parent's list for now; immediate
    // removal would shift the others down and skip every second one.
    for (int i = 0; i < parent.ChildCount(); ++i)
        parent.Child(i).Destroy();
    const std::vector<std::string> files = SaveFiles::DetectSaveFiles();
    if (files.empty()) {
        // The notice sits among the items, so the next refresh clears it with them.
        Ui::Label(parent, "No save files yet. Make one below.", {.Color = Theme::Muted, .Width = ListWidth - 80});
        return;
    }
    for (const std::string& path : files) {
        Wiring wiring;
        Ui::Button& button = Ui::TextButton(parent, "", Style::Paper, {.Width = ListWidth - 80});
        button.GetNode().SetName("SaveFileItem");
        auto& item = button.GetNode().Add<SaveFileListItem>();
        item.Button = button;
        // Title has to be set before the path, since SetSaveFilePath writes the name into it; the
        // button itself was made with no text.
        item.Title = button.GetNode().GetInChildren<Ui::TextView>(true);
        item.SetSaveFilePath(path);
        item.OnClick = [this](SaveFileListItem& clicked) { OnSaveFileClicked(clicked); };
    }
}

void SaveFilesController::OnSaveFileClicked(SaveFileListItem& item) {
    Duomino::ServiceScreens::PlaySound("Click");
    // Recorded before the load is requested, so the choice already stands when the bootstrap scene
    // starts.
    SaveFiles::SetCurrentSaveFileWithPath(item.SaveFilePath);
    SceneManager::Load(BootstrapScene::SCENE_NAME);
}

void SaveFilesController::OnCreateNewSaveFileButtonClicked() {
    Duomino::ServiceScreens::PlaySound("Click");
    const std::string name = CreateNewSaveFileInputField ? CreateNewSaveFileInputField->Text() : std::string();
    std::string problem;
    // The reason is worked out from the name after the refusal: "a/b" or "a..b" gets the first
    // text, any other refused name the second.
    if (!name.empty() && !SaveFiles::CreateSaveFile(name))
        problem = name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos
                      ? "A name cannot hold \"/\", \"\\\" or \"..\"."
                      : "That file could not be made.";
    if (Message)
        Message->SetText(problem);
    // A refused name stays in the field to be corrected.
    if (problem.empty() && CreateNewSaveFileInputField)
        CreateNewSaveFileInputField->SetText("");
    RefreshList();
}

void RegisterSaveFileSelectionScene() {
    SceneManager::Register(SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME, [](Node& root) {
        auto& camera = root.AddChild("Camera").Add<Camera>();
        camera.HalfHeight = Ui::Canvas::MenuHalfHeight;
        camera.Background = Theme::Night;

        Node& safe = Ui::CanvasRoot(root, {.MatchMode = Ui::Match::Expand});
        Node& page = Ui::Column(safe, {.Spacing = Theme::Gap});
        Ui::Place(page, Ui::Anchor::Center);
        Ui::Title(page, "SAVE FILES", {.Color = Theme::Light});
        Ui::Label(page, "Pick a file to play with, or make one.",
                  {.Color = Theme::Light.WithAlpha(0.8f), .Width = ListWidth});

        Node& card = Ui::Card(page, {.Size = {ListWidth + 80, 0}, .Padding = 40});
        Ui::ScrollView& list = Ui::Scroll(card, {.Size = {ListWidth, 760}, .Spacing = 24, .Padding = {20, 20, 20, 20}});
        list.GetNode().SetName("SaveFileList");

        Node& row = Ui::Row(page, {.Spacing = 24});
        Ui::TextField& input = Ui::TextInput(row, {.Placeholder = "New file name", .MaxLength = 40, .Width = 556});
        Ui::Button& create = Ui::TextButton(row, "Create", Style::Primary, {.Width = 300, .Icon = "Plus"});
        create.GetNode().SetName("Create");
        auto& message = Ui::Label(page, "", {.Size = Theme::Type::Small, .Color = Theme::Red.Face, .Width = ListWidth});

        auto& controller = root.Add<SaveFilesController>();
        // RefreshList destroys every child of this node, so nothing lasting can be placed under
        // it.
        controller.SaveItemsParent = list.Content->GetNode();
        controller.CreateNewSaveFileButton = create;
        controller.CreateNewSaveFileInputField = input;
        controller.Message = message;
    });
}

} // namespace Zintworks::ZintTools::SaveFilesUi

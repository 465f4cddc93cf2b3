#include "Systems/Bootstrap.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/ScratchName.hpp"

#include <filesystem>

#include <unistd.h>

using namespace Zintworks::ZintTools;
namespace fs = std::filesystem;

namespace {
struct BootstrapTest : TestSupport::EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        // The process tag keeps test processes running side by side out of each other's folder;
        // what an earlier test of this process left there is removed before the store opens.
        folder = fs::temp_directory_path() / ("duomino-bootstrap-" + TestSupport::ProcessTag());
        fs::remove_all(folder);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder.string(), error));
        Engine::SceneManager::Register(BootstrapScene::SCENE_NAME,
                                       [](Engine::Node& root) { root.AddChild("Bootstrap").Add<BootstrapScene>(); });
        Engine::SceneManager::Register("LoadingSceneDev", [](Engine::Node&) {});
        Engine::SceneManager::Register(SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME, [](Engine::Node&) {});
    }
    void TearDown() override {
        // The configuration is one instance for the whole process, so a forced selection or a
        // cleared scene list would otherwise reach the next test.
        ZintToolsConfig::Instance() = {};
        Engine::SaveStore::Close();
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    // Getting the bootstrap scene's own name back means that it found nowhere to go.
    std::string Boot() {
        Engine::SceneManager::Load(BootstrapScene::SCENE_NAME);
        Frames(2);
        return Engine::SceneManager::Current().Name();
    }
    fs::path folder;
};
} // namespace

TEST_F(BootstrapTest, TheListOrderDecidesBeforeTheBuildOrder) {
    // The Dev scene stands first in the argument, yet Prod is chosen: the configured list ranks
    // the scenes, and the argument only says which exist.
    EXPECT_EQ(BootstrapScene::ChooseFirstScene({"Scenes/LoadingSceneDev", "Scenes/LoadingSceneProd"}),
              "Scenes/LoadingSceneProd");
    EXPECT_EQ(BootstrapScene::ChooseFirstScene({"Scenes/LoadingSceneDev"}), "Scenes/LoadingSceneDev");
    EXPECT_EQ(BootstrapScene::ChooseFirstScene({"Home"}), std::nullopt);
    EXPECT_EQ(Boot(), "LoadingSceneDev");
    ZintToolsConfig::Instance().BootstrapScenesToLoad.clear();
    EXPECT_EQ(Boot(), BootstrapScene::SCENE_NAME);
    EXPECT_TRUE(Contains(errors, "Boostrap: No scene found."));
}

TEST_F(BootstrapTest, ForcedSelectionUntilAFileIsPicked) {
    ZintToolsConfig::Instance().ForceSaveFileSelection = true;
    EXPECT_EQ(Boot(), SaveFiles::SAVE_FILE_SELECTION_SCENE_NAME);
    EXPECT_EQ(SaveFiles::GetCurrentSaveFileName(), "SaveFile");
    ASSERT_TRUE(SaveFiles::CreateSaveFile("Test"));
    ASSERT_TRUE(SaveFiles::CreateSaveFile("Test")); // a second time: still one file
    const auto files = SaveFiles::DetectSaveFiles();
    ASSERT_EQ(files.size(), 1u);
    SaveFiles::SetCurrentSaveFileWithPath(files[0]);
    EXPECT_EQ(SaveFiles::GetCurrentSaveFileName(), "Test");
    EXPECT_EQ(SaveFiles::GetSaveFilePath(), (folder / "Test.zwsf").string());
    // The selection is still forced here; having a current file is what lets this boot go on to
    // the loading scene.
    EXPECT_EQ(Boot(), "LoadingSceneDev");
}

TEST_F(BootstrapTest, SaveFileNamesCannotLeaveTheDataFolder) {
    for (const char* name : {"../x", "a/b", "a\\b", ""})
        EXPECT_FALSE(SaveFiles::CreateSaveFile(name)) << name;
    EXPECT_FALSE(fs::exists(folder.parent_path() / "x.zwsf"));
    EXPECT_TRUE(SaveFiles::DetectSaveFiles().empty());
}

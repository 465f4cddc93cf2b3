#pragma once
// A game's views and controller on real frames without the whole app: the UI fixture's canvas and fingers, a scratch
// save store of the test's own, and the shared set with the game's own loaded. Background searches are waited for
// before the scene goes.
//
//     class ConnectFourTableTest : public TestSupport::GameSetsFixture {
//     protected:
//         ConnectFourTableTest() : GameSetsFixture("ConnectFour") {}
//     };
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Storage/SaveStore.hpp"
#include "Engine/Ui/UiFixture.hpp"
#include "Support/BuiltAssets.hpp"
#include "Support/ScratchName.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace TestSupport {

class GameSetsFixture : public UiTest::UiFixture {
protected:
    // `set` is the game's own set, which also names the scratch folder.
    explicit GameSetsFixture(std::string set) : set_(std::move(set)) {}

    void SetUp() override {
        UiFixture::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("duomino-" + set_ + "-" + ProcessTag() + test->name());
        std::filesystem::remove_all(folder_);
        std::string error;
        ASSERT_TRUE(Engine::SaveStore::Open(folder_.string(), error)) << error;
        Engine::Assets::SetRoot(BuiltAssets());
        shared_ = std::make_unique<Engine::Assets::SetHandle>(Engine::Assets::Load("shared"));
        own_ = std::make_unique<Engine::Assets::SetHandle>(Engine::Assets::Load(set_));
        // The shared generator the same in every case, whatever ran before it: the first player of a match is drawn
        // from it, and a bot drawn first would start thinking before a case hands the turn to the player it names.
        Engine::Random::Shared().Seed(1);
    }
    void TearDown() override {
        Engine::Tasks::WaitIdle();
        UiFixture::TearDown();
        own_.reset();
        shared_.reset();
        Engine::SaveStore::Close();
        std::filesystem::remove_all(folder_);
    }

private:
    std::string set_;
    std::filesystem::path folder_;
    std::unique_ptr<Engine::Assets::SetHandle> shared_, own_;
};

} // namespace TestSupport

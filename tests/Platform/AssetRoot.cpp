// Test programs live below the build folder, away from the asset sets; point the asset store at them before any test.
#include "Engine/Assets/Assets.hpp"
#include "Support/BuiltAssets.hpp"

#include <gtest/gtest.h>

namespace {
struct AssetRoot : ::testing::Environment {
    void SetUp() override { Engine::Assets::SetRoot(TestSupport::BuiltAssets()); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new AssetRoot);
} // namespace

#pragma once
// The chess table in a scene of its own on a 1080 x 1920 screen, with the seats' turns the match shell would keep,
// played by real touches: a drag goes down on a square, moves across in steps and lifts on another.
#include "App/Games/Chess/ChessGameController.hpp"
#include "ChessEngine/ChessTable.hpp"
#include "Engine/Audio/Audio.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Core/Screen.hpp"
#include "Engine/Core/Tasks.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Support/EngineFixture.hpp"
#include "Support/SharedArtFixture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ChessGameTest {

using namespace Engine;
using namespace Zintworks::Duomino;
using namespace Zintworks::Duomino::Chess;
using ChessEngine::ChessColor;
using ChessEngine::ChessPieceType;
using ChessEngine::TileIndex;

class ChessFixture : public TestSupport::SharedArtFixture<TestSupport::EngineFixture> {
protected:
    void SetUp() override {
        Screen::Set({1080, 1920});
        RegisterMenuScene("ChessTest");
        EngineFixture::SetUp();
        SceneManager::Load("ChessTest");
        Frames(1);
        listener_ = Audio::OnPlayed([this](const std::string& name, float, float) { played.push_back(name); });
    }
    void TearDown() override {
        Audio::RemoveListener(listener_);
        Input::CancelAll();
        Frames(2);
        SceneManager::Load("ChessTest");
        Frames(2);
        EngineFixture::TearDown();
    }

    // Builds the table for a mode and starts the match, with the shared generator seeded so that who moves first is
    // known; one frame later the pieces stand on their squares.
    ChessGameController& Open(GameMode mode, std::uint64_t seed = 1, BotDifficulty difficulty = BotDifficulty::Easy) {
        Random::Shared().Seed(seed);
        Node& canvas = Ui::CanvasRoot(Root());
        ChessMatch match = ChessMatch::Of(
            turns, [this] { return running ? GameState::Started : GameState::Paused; }, mode);
        controller = &ChessGameController::Build(canvas, match);
        controller->SetBotDifficulty(difficulty);
        controller->OnGameOver = [this](PlayerColor winner) { winners.push_back(winner); };
        Frames(1);
        controller->StartGame();
        Settle();
        return *controller;
    }

    ChessGrid& Grid() { return *controller->Grid; }
    ChessEngine::Instance& Game() { return controller->Game(); }

    Node& SquareNode(std::string_view name) {
        Node* node = Grid().GetNode().FindDeep(name);
        EXPECT_NE(node, nullptr) << name;
        return *node;
    }
    // Where a square shows, in pixels from the top left.
    Vec2 ScreenOf(std::string_view square) {
        Ui::Layout::Force();
        const Ui::Canvas* canvas = nullptr;
        for (Node* at = &Grid().GetNode(); at && !canvas; at = at->Parent())
            canvas = at->Get<Ui::Canvas>();
        return canvas->WorldToScreen(Ui::RectOf(SquareNode(square)).WorldCenter());
    }
    // A real drag from one square to another, in steps; then the board settles.
    void Drag(std::string_view from, std::string_view to, int finger = 0) {
        const Vec2 a = ScreenOf(from), b = ScreenOf(to);
        Input::Queue(finger, FingerEvent::Down, a);
        Frames(2);
        for (int step = 1; step <= 6; ++step) {
            Input::Queue(finger, FingerEvent::Move, a + (b - a) * (static_cast<float>(step) / 6.0f));
            Frames(1);
        }
        Frames(1);
        Input::Queue(finger, FingerEvent::Up, b);
        Frames(1);
        Settle();
    }
    // "e2e4", by the side whose turn it is.
    void Play(std::string_view move) { Drag(move.substr(0, 2), move.substr(2, 2)); }
    void Settle() { Frames(30); }
    // Frames that also wait for the bot's search, as the driver's frames do.
    void BotFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            Tasks::WaitIdle();
        }
    }

    ChessGridPiece* ViewOn(std::string_view square) {
        const ChessEngine::ChessTableTile* tile = Game().Table().GetTileByID(square);
        const auto piece = tile != nullptr ? tile->GetPiece() : nullptr;
        return piece != nullptr ? Grid().FindGridPieceByStatePiece(piece.get()) : nullptr;
    }
    // The side to move's colour as a seat.
    PlayerColor SeatToMove() { return controller->SeatOf(Game().turn); }

    PlayerTurns turns;
    ChessGameController* controller = nullptr;
    bool running = true;
    std::vector<PlayerColor> winners;
    std::vector<std::string> played;

private:
    int listener_ = 0;
};

} // namespace ChessGameTest

#pragma once
// The chess board view: 64 square views named by their square ("e4"), one view per engine piece, which the player to
// move drags with a finger, circles on the squares the dragged piece may reach, highlights of the last move, of the
// king in check and of the square under the finger, and rank and file labels along the four edges, the far ones
// turned for the player across the table. The controller (ChessGameController) drives it and decides the drops.
//
// Square view i stands for the engine square x = i / 8 (the file), y = i mod 8 (the rank): its row is x, its column y.

#include "App/Core/GameModes.hpp"
#include "App/Games/Chess/ChessConfig.hpp"
#include "ChessEngine/ChessTable.hpp"
#include "ChessEngine/Instance.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Events.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace Zintworks::Duomino::Chess {

class ChessGrid;

// An edge label: a rank number or a file letter in a corner of its square.
class ChessSquareLabel : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::TextView> Text;
    void SetText(std::string_view text, Engine::Color color);
};

class ChessGridSquare : public Engine::Component,
                        public Engine::Ui::PointerEnterHandler,
                        public Engine::Ui::PointerExitHandler {
public:
    Engine::Ref<Engine::Ui::ImageView> Image;
    Engine::Ref<Engine::Ui::ImageView> HighlightImage;
    int Index = 0;
    // Its edge labels (none, one, or two in a corner).
    std::vector<Engine::Ref<ChessSquareLabel>> Labels;
    // The square and the finger that entered or left it.
    std::function<void(ChessGridSquare&, int)> OnSquarePointerEnter;
    std::function<void(ChessGridSquare&, int)> OnSquarePointerExit;

    int Row() const { return Index / 8; }
    int Col() const { return Index % 8; }
    void SetHighlighted(bool highlighted, Engine::Color color);
    void OnPointerEnter(Engine::Ui::PointerEvent& event) override;
    void OnPointerExit(Engine::Ui::PointerEvent& event) override;
};

class ChessGridPiece : public Engine::Component,
                       public Engine::Ui::PointerDownHandler,
                       public Engine::Ui::PointerUpHandler {
public:
    static constexpr float GROW_SCALE = 1.6f;
    static constexpr float MOVE_THRESHOLD = 0.01f; // world units

    Engine::Ref<Engine::Ui::ImageView> Image;
    ChessEngine::ChessTable::PiecePtr StatePieceRef;
    std::function<void(ChessGridPiece&)> OnPiecePointerDown;
    std::function<void(ChessGridPiece&)> OnPiecePointerUp;

    void Init(ChessGrid& grid);
    // Jumps to a place of the pieces' container, at its normal size.
    void MoveToPosition(Engine::Vec2 position);
    // Slides back to where the drag began.
    void ReturnPieceToInitialPosition();
    bool IsCurrentTurn() const;
    // The finger's world position on the board's plane.
    Engine::Vec3 GetPointerPosition() const;
    bool IsPressed() const { return _pointerDown; }
    bool HasMoved() const { return _pieceMoved; }
    // The finger that holds it; -1 when none does.
    int Finger() const { return _finger; }

    void OnPointerDown(Engine::Ui::PointerEvent& event) override;
    void OnPointerUp(Engine::Ui::PointerEvent& event) override;
    void OnFrame() override;

private:
    void CompleteTweens();

    bool _pointerDown = false;
    bool _pieceMoved = false;
    int _finger = -1;
    Engine::Ui::Canvas* _canvas = nullptr;
    Engine::Vec3 _pointerDownPointerPosition{0};
    Engine::Vec2 _pointerDownPiecePosition{0};
    Engine::Ref<ChessGrid> _grid;
};

class ChessGrid : public Engine::Component {
public:
    static constexpr float SQUARE_SIZE = 125;

    Engine::Ref<Engine::Node> PiecesParent;
    Engine::Ref<Engine::Node> TargetCirclesParent;
    std::vector<Engine::Ref<ChessGridSquare>> Squares;
    std::function<void(ChessGridPiece&, ChessGridSquare&)> OnGridPieceMoved;
    bool InputAllowed = false;
    // The game whose pieces the views show; set by the controller.
    ChessEngine::Instance* Game = nullptr;
    const ChessConfig* Config = &ChessConfig::Default();

    ChessGridPiece& AddPiece(const ChessEngine::ChessTable::PiecePtr& piece);
    void RemovePiece(ChessGridPiece* view);
    ChessGridPiece* FindGridPieceByStatePiece(const ChessEngine::ChessPiece* piece) const;
    ChessGridSquare* FindGridSquareByCoord(int row, int col) const;
    // The position of square row * 8 + col in the pieces' container.
    static Engine::Vec2 SquarePosition(int row, int col);
    const std::vector<Engine::Ref<ChessGridPiece>>& Pieces() const { return _gridPieces; }

    void UpdateTurn();
    void SetLastMoveHighlights(int fromRow, int fromCol, int toRow, int toCol);
    void SetCheckHighlight(int row, int col);
    void UpdateHighlightedSquares();
    // Turns the board (and the pieces on it) to this turn about the axis through the screen.
    void TurnBoard(float degrees);
    void RotatePieces();
    void RotatePiecesTowards(PlayerColor player, bool animate);
    void SetPiecesRaycastEnabled(bool enabled);
    void ShowValidMoveTargets(ChessGridPiece& view);
    void ShowTargetCircle(int row, int col, Engine::Color color);
    void HideValidMoveTargets();
    void SetMoveTargetHighlightedSquare(ChessGridSquare* square);
    ChessGridSquare* HighlightedSquare() const { return _currentHighlightedSquare.Get(); }
    ChessGridPiece* MovingPiece() const { return _currentMovingPiece.Get(); }
    int TargetCircleCount() const { return static_cast<int>(_targetCircles.size()); }
    int ActiveTargetCircleCount() const;

    void OnPiecePointerDown(ChessGridPiece& view);
    void OnPiecePointerUp(ChessGridPiece& view);
    void OnLateFrame() override;
    // Only the finger that drags the piece moves the highlighted square.
    void OnSquarePointerEnter(ChessGridSquare& square, int finger);
    void OnSquarePointerExit(ChessGridSquare& square, int finger);

    // Builds the board under `parent` in the current theme: the rim, the 64 squares with their highlights and
    // labels, the circles and the pieces' container.
    static ChessGrid& Build(Engine::Ui::Parent parent, const ChessConfig& config = ChessConfig::Default());

private:
    struct Coord {
        int Row = -1, Col = -1;
        bool Is(int row, int col) const { return Row == row && Col == col; }
    };
    const ChessTheme& Theme() const { return *_theme; }

    const ChessTheme* _theme = nullptr;
    Engine::Ref<ChessGridSquare> _currentHighlightedSquare;
    std::vector<Engine::Ref<ChessGridPiece>> _gridPieces;
    Engine::Ref<ChessGridPiece> _currentMovingPiece;
    std::vector<Engine::Ref<Engine::Ui::ImageView>> _targetCircles;
    Coord _lastMoveFromCoord, _lastMoveToCoord, _checkHighlightCoord;
    // The pieces' turn in world terms, which a view made later takes too.
    float _pieceWorldTurn = 0;
};

// The match sounds: the controller raises flags during a frame; at the end of the frame the one of highest priority
// plays (check, castling, capture, a white move, a black move) and all flags clear.
class ChessSounds : public Engine::Component {
public:
    bool WhitePieceMoved = false;
    bool BlackPieceMoved = false;
    bool Captured = false;
    bool Checked = false;
    bool Castled = false;
    const ChessConfig* Config = &ChessConfig::Default();

    void ResetFlags();
    // The clip the flags choose now; empty for none.
    const std::string* Chosen() const;
    void OnLateFrame() override;
};

} // namespace Zintworks::Duomino::Chess

// The description of ultimate tic-tac-toe that the catalog registers.
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/UltimateTicTacToe/UltimateTicTacToe.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::UltimateTicTacToe {

using namespace Engine;

namespace {

// One move: the small board's row and column, then the cell's within it, each from 0 to 2, and who
// made it.
struct Mark {
    int BoardRow, BoardCol, Row, Col;
    PlayerColor Colour;
};

// A real board in a slide, with the moves played in order; it takes no touches.
UltimateTicTacToeBigBoard& DrawBoard(Node& area, const std::vector<Mark>& moves) {
    // Build has already bound the cells and set InputGroup, which is why it is used below without
    // a check.
    UltimateTicTacToeBigBoard& board = UltimateTicTacToeBigBoard::Build(area, 520);
    board.SetBoardInputEnabled(false);
    board.InputGroup->BlocksTouches = false;
    UltimateTicTacToeSupState state;
    // The order matters: the state left by the last move supplies the active board, and that same
    // move is lit and starts the highlight.
    for (const Mark& move : moves)
        state.Set(move.BoardRow, move.BoardCol, move.Row, move.Col, move.Colour);
    board.UpdateState(state);
    if (!moves.empty()) {
        const Mark& last = moves.back();
        board.SetActiveBoard(last.BoardRow, last.BoardCol, last.Row, last.Col, state.ActiveRow, state.ActiveCol);
    }
    std::vector<Cell> line;
    // An empty line means there are no boards to join, as in a draw. The colour is fixed, which
    // fits the slides below, where the one match win is Blue's; a slide won by Red would need its
    // own colour.
    if (state.Outcome(&line) != GameOutcome::NothingYet && !line.empty())
        board.ShowWinningLine(line, PlayerColor::Blue);
    return board;
}

constexpr PlayerColor B = PlayerColor::Blue, R = PlayerColor::Red;

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec send;
    // Each move is played in the board named by the cell before it: centre board cell (0, 2) leads
    // to board (0, 2), and its cell (1, 1) leads back to the centre. Blue's last mark in cell (2,
    // 0) points to the lower left board.
    send.Draw = [](Node& area) { DrawBoard(area, {{1, 1, 0, 2, B}, {0, 2, 1, 1, R}, {1, 1, 2, 0, B}}); };
    send.Sentence = "Where you mark a small board sends your rival to that board.";

    SlideSpec claim;
    claim.Draw = [](Node& area) {
        // A legal game with alternating turns, where every move's board is the previous move's
        // cell. Blue takes cells (0, 0), (0, 1) and (0, 2) of the upper left board, and the last
        // of them completes its top row.
        DrawBoard(area, {{0, 0, 0, 0, B},
                         {0, 0, 1, 1, R},
                         {1, 1, 0, 1, B},
                         {0, 1, 1, 1, R},
                         {1, 1, 0, 0, B},
                         {0, 0, 2, 1, R},
                         {2, 1, 0, 2, B},
                         {0, 2, 0, 0, R},
                         {0, 0, 0, 1, B},
                         {0, 1, 0, 0, R},
                         {0, 0, 0, 2, B}});
    };
    claim.Sentence = "Three in a row wins a small board for you.";

    SlideSpec win;
    win.Draw = [](Node& area) {
        std::vector<Mark> moves;
        // Sets up a finished position without alternating turns. Blue fills the top row of boards
        // (0, 0), (1, 1) and (2, 2), which gives the diagonal of the match.
        for (int board = 0; board < 3; ++board)
            for (int cell = 0; cell < 3; ++cell)
                moves.push_back({board, board, 0, cell, B});
        // Being the final entry, Red's mark in board (0, 2) is the one DrawBoard lights as the
        // last move.
        moves.push_back({2, 0, 1, 1, R});
        moves.push_back({0, 2, 2, 2, R});
        DrawBoard(area, moves);
    };
    win.Sentence = "Win three small boards in a row to win the match!";
    return HowToPlay::BuildSlides(parent, {send, claim, win});
}

} // namespace

GameData Describe() {
    // The common description comes first; the assignments after it replace fields on the result,
    // so they have to stay below.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Ultimate",
                                  .SceneName = "UltimateTicTacToe",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "UltimateTicTacToeThumb",
                                  .ThumbAccentColor = Ui::Theme::Rgb(0x1FB5A2),
                                  .KeptSets = {"UltimateTicTacToe"}});
    data.HowToPlaySlides = BuildSlides;
    // Everyone waits for the first mark; there is no count before a match.
    data.CountdownOnGameStart = false;
    // The leagues table, data/UltimateTicTacToe_LeaguesDifficultyConfig.json: per league how far the table's bots
    // climb, and the bot's level for each match (0 Easy, 1 Medium, 2 Hard).
    data.LeaguesDifficultyDefault = [] {
        return Assets::DataOf("UltimateTicTacToe", "UltimateTicTacToe_LeaguesDifficultyConfig");
    };
    return data;
}

} // namespace Zintworks::Duomino::UltimateTicTacToe

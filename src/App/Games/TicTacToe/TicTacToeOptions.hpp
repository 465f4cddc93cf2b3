#pragma once
// Tic-tac-toe's options and remote tuning: the board sizes and themes the players choose, where the choices are
// saved, and the remote document that makes the option dialogs open by themselves before a match.
//
//     const BoardSize size = TicTacToeOptions::CurrentBoardSize(); // 5 x 5, four in a line
//     const Theme& theme = TicTacToeOptions::CurrentTheme();       // "WOOD": its sprites and ground
//
// A stored id that this version does not know reads as the default ("BOARD_SIZE_3X3", "LIGHT"); the stored text
// itself is kept. Main thread.

#include "App/Games/Parts/WinningLine.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Math.hpp"
#include "Systems/PersistedValue.hpp"
#include "Systems/RemoteModel.hpp"

#include <array>
#include <string>
#include <string_view>

namespace Zintworks::Duomino::TicTacToe {

inline constexpr const char* GAME_ID = "TIC_TAC_TOE";

struct BoardSize {
    const char* Id; // "BOARD_SIZE_5X5"
    int Rows;
    int Cols;
    int K; // marks in a line that win
};
inline constexpr std::array<BoardSize, 3> BoardSizes{{
    {"BOARD_SIZE_3X3", 3, 3, 3},
    {"BOARD_SIZE_5X5", 5, 5, 4},
    {"BOARD_SIZE_7X7", 7, 7, 4},
}};

// How a theme dresses the board: the sprites of the board, its cells, the two marks and the winning line, the
// ground behind the board, and how the line is drawn.
struct Theme {
    using LineAnimation = Duomino::LineAnimation;
    const char* Id; // "LIGHT"
    const char* Label;
    const char* Board;
    const char* Cell;
    const char* BlueMark;
    const char* RedMark;
    const char* Line;
    Engine::Color Ground;
    Engine::Color GroundDots; // the faint pattern on the ground
    Engine::Color HintText;   // text drawn on the ground
    LineAnimation LineAnim;
    float LineExtraSize; // added to the line's length, in board units of a 3 x 3 cell of 280
};
extern const std::array<Theme, 4> Themes;

struct TicTacToePersistence {
    static inline const std::string BOARD_SIZE_DEFAULT_VALUE = "BOARD_SIZE_3X3";
    static inline const std::string THEME_DEFAULT_VALUE = "LIGHT";
    static PersistedValue<std::string>& BoardSize();
    static PersistedValue<std::string>& Theme();
    static PersistedValue<bool>& BoardSizeDialogDontShow();
    static PersistedValue<bool>& ThemeDialogDontShow();
};

// "TIC_TAC_TOE_REMOTE_CONFIG": from which count of started matches the option dialogs open by themselves.
struct TicTacToeRemoteConfig {
    static inline const std::string KEY = "TIC_TAC_TOE_REMOTE_CONFIG";
    int AutoShowSelectBoardSizeGameId = 0;
    int AutoShowSelectThemeGameId = 0;
    // Both 9999999: by default the dialogs never open by themselves.
    static TicTacToeRemoteConfig GetDefault();
    // The values each number may take (Systems/RemoteModel.hpp).
    static ZintTools::RemoteRanges Ranges() { return {{"AutoShowSelect*GameId", 0, 9999999}}; }
    // The remote document, or the default when no remote source is registered.
    static TicTacToeRemoteConfig Read();
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TicTacToeRemoteConfig, AutoShowSelectBoardSizeGameId,
                                                AutoShowSelectThemeGameId)

struct TicTacToeOptions {
    // The size or theme of a value id; the default's for an id this version does not define.
    static const BoardSize& FindBoardSize(std::string_view id);
    static const Theme& FindTheme(std::string_view id);
    // The saved choices, read through the two above.
    static const BoardSize& CurrentBoardSize();
    static const TicTacToe::Theme& CurrentTheme();
};

} // namespace Zintworks::Duomino::TicTacToe

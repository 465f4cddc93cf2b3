#include "ChessEngine/Types.hpp"

namespace ChessEngine {

std::string TileIndex::GetTileID() const {
    if (x >= 0 && x < 26)
        return std::string(1, static_cast<char>('a' + x)) + std::to_string(y + 1);
    return std::to_string(x) + ":" + std::to_string(y + 1);
}

std::string TileIndex::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace ChessEngine

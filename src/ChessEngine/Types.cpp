#include "ChessEngine/Types.hpp"

namespace ChessEngine {

// Built by appending: GCC 12 warns falsely about chains of string + at -O3.
std::string TileIndex::GetTileID() const {
    std::string id;
    if (x >= 0 && x < 26) {
        id.push_back(static_cast<char>('a' + x));
    } else {
        id.append(std::to_string(x));
        id.push_back(':');
    }
    id.append(std::to_string(y + 1));
    return id;
}

std::string TileIndex::ToString() const {
    std::string text("(");
    text.append(std::to_string(x));
    text.append(", ");
    text.append(std::to_string(y));
    text.push_back(')');
    return text;
}

} // namespace ChessEngine

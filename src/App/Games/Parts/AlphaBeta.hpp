#pragma once
// The step every alpha-beta search of the board games' bots takes after valuing a child: the node's result and its
// side's bound take the value, and the search of the node's other children stops once the window has closed.
//
//     if (TakeChildValue(maximising, value, result, alpha, beta))
//         break;

#include <algorithm>

namespace Zintworks::Duomino {

// A maximising node raises its result and alpha, a minimising one lowers its result and beta; true when alpha >= beta.
inline bool TakeChildValue(bool maximising, int value, int& result, int& alpha, int& beta) {
    if (maximising) {
        result = std::max(result, value);
        alpha = std::max(alpha, result);
    } else {
        result = std::min(result, value);
        beta = std::min(beta, result);
    }
    return alpha >= beta;
}

} // namespace Zintworks::Duomino

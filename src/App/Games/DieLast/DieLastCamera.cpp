#include "App/Games/DieLast/DieLastCamera.hpp"

#include "App/Games/DieLast/DieLastMatch.hpp"

namespace Zintworks::Duomino::DieLast {

void DieLastCamera::SetCharacters(const std::vector<DieLastCharacter*>& characters) {
    characters_.clear();
    for (DieLastCharacter* character : characters)
        if (character)
            characters_.push_back(*character);
}

} // namespace Zintworks::Duomino::DieLast

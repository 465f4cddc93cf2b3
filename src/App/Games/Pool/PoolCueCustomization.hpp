#pragma once
// Pool's cues: the customization "POOL_CUE" with the default cue and seventeen more to win or watch for, each its own
// picture (960 by 48 units, the tip at the left). Its option button on pool's home screen fans out each seat's saved
// cue; its dialog holds one cue selector per seat and closes once every seat in play has confirmed a cue (the
// pre-start hook, PoolGameStarter, opens it before every match). Main thread.
//
//     data.Customizations = {CueCustomization()};

#include "App/Core/CustomizationData.hpp"
#include <span>

namespace Zintworks::Duomino::Pool {

// One cue: its value id, the name the selector shows and its picture.
struct CueSpec {
    const char* Id;
    const char* Label;
    const char* Sprite;
};

// Every cue in the customization's order, the default first.
std::span<const CueSpec> Cues();

// The set that holds the cue pictures: kept while pool's home, slides or match is open.
inline constexpr const char* CUE_SET = "PoolCues";

// The customization with its button and dialog templates.
CustomizationData CueCustomization();

} // namespace Zintworks::Duomino::Pool

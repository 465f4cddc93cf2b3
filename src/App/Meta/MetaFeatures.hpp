#pragma once
// The meta-game's features join the core: each hands over the defaults of the remote documents it owns and its
// first-launch step (FeatureDescription). App start-up calls Install before App::Init; a second call does nothing.

namespace Zintworks::Duomino::Meta {

void Install();

} // namespace Zintworks::Duomino::Meta

#pragma once
// A blink: an alpha fades from 1 to 0 and back, `halves` times `seconds` (1 to 0 is one half), and ends at 1. A new
// blink of the same owner restarts from 1; the blink ends with its owner.
//
//     Blink(group, [g = Ref(group)](float a) { if (g) g->Alpha = a; }, 0.1f, 4);   // a refused move
//     BlinkLine(diskImages, 0.3f, 6);                                              // a winning line, three blinks
//
// Main thread; scaled time, so a pause holds it.

#include "Engine/Core/Object.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/Tween.hpp"
#include "Engine/Ui/ImageView.hpp"

#include <functional>
#include <vector>

namespace Zintworks::Duomino {

// Blinks what `setAlpha` sets. `owner` bounds the blink, and a running blink (any tween) of the same owner is
// stopped first: give it an owner of its own (the group or image whose alpha it sets).
Engine::Tween& Blink(Engine::Object& owner, std::function<void(float alpha)> setAlpha, float seconds, int halves,
                     Engine::Ease ease = Engine::Ease::InOutSine);

// The winning line: the images blink together (each its own tint's alpha) and end fully visible.
void BlinkLine(const std::vector<Engine::Ref<Engine::Ui::ImageView>>& images, float seconds, int halves);

} // namespace Zintworks::Duomino

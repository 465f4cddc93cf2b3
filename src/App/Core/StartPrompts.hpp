#pragma once
// The prompts that open by themselves when the home screen opens: the rating, the what's-new dialog and the daily
// spin. Two at one opening would stack, so an opening shows at most one: the first of that order that is due. The
// others wait for a later opening with their own conditions untouched (the version not yet noted, the day not yet
// counted). Each prompt tells here how it knows it is due; the home scene marks each opening. Main thread.

#include <functional>

namespace Zintworks::Duomino {

class StartPrompts {
public:
    // In the order they go first.
    enum class Prompt { Rating = 0, WhatsNew = 1, DailySpin = 2 };

    // How `prompt` tells whether it would show at this opening; none: never due.
    static void SetDue(Prompt prompt, std::function<bool()> isDue);
    // The home scene opens again: no prompt has shown at this opening.
    static void NewOpening();
    // Whether `prompt` may show now: no prompt has shown at this opening and none before it is due. A true answer
    // takes the opening, so the caller shows it.
    static bool Claim(Prompt prompt);
    // Whether a prompt has taken this opening.
    static bool Taken();
};

} // namespace Zintworks::Duomino

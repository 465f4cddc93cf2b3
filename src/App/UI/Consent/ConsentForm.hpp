#pragma once
// The consent form: a card on the service overlay that says in plain words what the game counts and shows on this
// device, links to the privacy page, and ends with "Agree" or "Not now". Either answer ends the form once; the
// caller's `done` runs when the card has gone. Main thread only.

#include <functional>
#include <string>

namespace Engine {
class Node;
namespace Ui {
class Button;
}
} // namespace Engine

namespace Zintworks::Duomino::Consent {

enum class Answer { Agreed, NotNow };

// Shows the form; a second call while one is up joins it (both callers hear the one answer).
void ShowForm(std::function<void(Answer)> done);
// The address the privacy link opens (the deployment's, unless set); opened through the device's system service.
void SetPrivacyAddress(std::string address);

// The form on screen, and its buttons (tests and the driver press them).
Engine::Node* FormNode();
Engine::Ui::Button* AgreeButton();
Engine::Ui::Button* NotNowButton();
Engine::Ui::Button* PrivacyButton();

} // namespace Zintworks::Duomino::Consent

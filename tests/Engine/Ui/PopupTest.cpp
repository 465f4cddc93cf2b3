// The dialog behaviour every screen shares: it hides once, and from its first Hide takes no input nor lets any through.
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Rect.hpp"
#include "UiFixture.hpp"

namespace UiTest {

using PopupTest = UiFixture;

TEST_F(PopupTest, ADialogHidesOnceAndTakesNoTouchWhileItFades) {
    // A button over the whole screen behind the dialog: the second tap must not reach it either.
    int behindPresses = 0;
    Button& behind = Ui::TextButton(CanvasNode(), "Behind", Style::Primary);
    Ui::RectOf(behind.GetNode()).Fill();
    behind.OnClick = [&] { ++behindPresses; };
    Node& dialog = Ui::Dialog(CanvasNode());
    Popup& popup = *dialog.Get<Popup>();
    int hidden = 0, presses = 0;
    popup.OnHidden = [&] { ++hidden; };
    Button& button = Ui::TextButton(Ui::Card(dialog), "Close", Style::Primary);
    button.OnClick = [&] {
        ++presses;
        popup.Hide();
    };
    popup.Show();
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_FLOAT_EQ(dialog.Get<Group>()->Alpha, 1);

    Layout::Force();
    const Vec2 at = canvas->WorldToScreen(button.GetNode().WorldPosition());
    Ref<Node> alive(dialog);
    for (int tap = 0; tap < 2; ++tap) { // a double tap: the second lands while it fades
        Down(0, at);
        Up(0, at);
    }
    popup.Hide(); // and a late call from code
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(behindPresses, 0);
    EXPECT_TRUE(popup.IsHiding());
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(alive);
}

} // namespace UiTest

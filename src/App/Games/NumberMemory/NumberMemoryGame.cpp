// The description of number memory that the catalog registers: everything the shell needs to list, explain, set up
// and open the game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/NumberMemory/NumberMemory.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/Match/MatchArt.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::NumberMemory {

using namespace Engine;

namespace {

// A real display in a slide, on its well, near the top of the picture.
NumberMemoryNumber& DrawDisplay(Node& area, int length, float bottom) {
    // The well is 150 units high and stands 5 below the number's bottom edge, so one `bottom`
    // value places the pair.
    Ui::ImageView& well =
        MatchArt::Image(area, "NumberMemoryWell", "NumberMemoryWell", {660, 150}, Ui::Theme::Paper, true);
    Ui::RectOf(well.GetNode()).SetAnchor(Ui::Anchor::Bottom);
    Ui::RectOf(well.GetNode()).SetPosition({0, bottom - 5});
    NumberMemoryNumber& number = NumberMemoryNumber::Build(area, bottom);
    // Build gives a display with no digit places; the length must be set before SetNumber or
    // SetRevealedNumber, which fill only places that exist.
    number.SetLength(length);
    return number;
}

// Both bars hang from the bottom centre with their pivot at the left. At x -260, half the track's
// 520, the track is centred and the fill shares its left edge: a share of 0.45 gives a fill 234
// wide that ends short on the right.
void DrawTimer(Node& area, float bottom, float share) {
    MatchArt::Image(area, "TimerTrack", "NumberMemoryBar", {520, 26}, Ui::Theme::Ink.WithAlpha(0.18f), true);
    Ui::ImageView& fill =
        MatchArt::Image(area, "TimerBar", "NumberMemoryBar", {520 * share, 26}, Ui::Theme::PrimaryAction.Face, true);
    for (Node* node : {area.Find("TimerTrack"), &fill.GetNode()}) {
        Ui::Rect& rect = Ui::RectOf(*node);
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetPivot({0, 0});
        rect.SetPosition({-260, bottom});
    }
}

Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;

    SlideSpec watch;
    watch.Draw = [](Node& area) {
        DrawDisplay(area, 5, 250).SetRevealedNumber({4, 8, 2, 1, 7});
        DrawTimer(area, 180, 0.45f);
    };
    watch.Sentence = "Remember the number before its bar runs out.";

    SlideSpec type;
    type.Draw = [](Node& area) {
        // Three digits typed into five places: the last two show only their underlines, as in a
        // match.
        DrawDisplay(area, 5, 370).SetNumber({4, 8, 2});
        NumberMemoryKeyboard& keyboard = NumberMemoryKeyboard::Build(area, 10);
        keyboard.GetNode().SetLocalScale(0.5f);
        Ui::RectOf(keyboard.GetNode()).SetPosition({0, 30});
        keyboard.SetColor(PlayerColor::Blue);
        // Build leaves the keypad inactive. Show would open it too, but its tween runs to the
        // keypad's own Scale and would undo the 0.5 set above.
        keyboard.GetNode().SetActive(true);
    };
    type.Sentence = "Then type it on your keypad, and press the tick.";

    SlideSpec out;
    out.Draw = [](Node& area) {
        NumberMemoryNumber& number = DrawDisplay(area, 5, 260);
        number.SetNumber({4, 8, 5, 1, 7});
        // The checked look is set by hand here, because ShowCorrectNumberAnimated would also play
        // the feedback sounds. Only the third place differs, 5 typed for 2: it turns to
        // IncorrectColor, loses its underline and gets a small 2 below, while the other four take
        // CorrectColor.
        const int right[] = {4, 8, 2, 1, 7}, typed[] = {4, 8, 5, 1, 7};
        for (int i = 0; i < 5; ++i) {
            NumberMemoryNumberDigit& digit = *number.Digits[static_cast<std::size_t>(i)];
            if (digit.Label)
                digit.Label->Tint = typed[i] == right[i] ? digit.CorrectColor : digit.IncorrectColor;
            if (typed[i] != right[i] && digit.Underline)
                digit.Underline->GetNode().SetActive(false);
            if (typed[i] != right[i] && digit.CorrectNumberLabel) {
                digit.CorrectNumberLabel->SetText(std::to_string(right[i]));
                digit.CorrectNumberLabel->GetNode().SetActive(true);
            }
        }
    };
    out.Sentence = "Right, and the next player gets a digit more. One wrong digit, and you are out!";
    return HowToPlay::BuildSlides(parent, {watch, type, out});
}

} // namespace

GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Number Memory",
                                  .SceneName = "NumberMemory",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "NumberMemoryThumb",
                                  .ThumbAccentColor = Ui::Theme::SecondaryAction.Face,
                                  .MaxPlayers = 4,
                                  .KeptSets = {"NumberMemory"}});
    // Only the function is stored; the slides' nodes are made when it is called with a parent.
    data.HowToPlaySlides = BuildSlides;
    // The shell counts "3, 2, 1, GO" before the first number shows.
    data.CountdownOnGameStart = true;
    // Registered under the same KEY that the controller's Config() reads, so the two must stay in
    // step.
    data.RemoteDefaults = {RemoteDefault::Document<NumberMemoryConfig>(NumberMemoryConfig::KEY)};
    // The leagues table, data/NumberMemory_LeaguesDifficultyConfig.json: per league, how far the table's bots climb,
    // and for each match the length of the number at which the bot types a digit wrong.
    data.LeaguesDifficultyDefault = [] {
        // The table is fetched inside the function, so it is read when asked for and not while the
        // description is being built.
        return Assets::DataOf("NumberMemory", "NumberMemory_LeaguesDifficultyConfig");
    };
    return data;
}

} // namespace Zintworks::Duomino::NumberMemory

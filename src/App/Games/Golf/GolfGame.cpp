// The description of golf that the catalog registers: everything the shell needs to list, explain, set up and open
// the game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Golf/Golf.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Ui/Theme.hpp"

namespace Zintworks::Duomino::Golf {

using namespace Engine;

namespace {

// Builds the course picker: the random choice first, then one picture per entry of GolfCourses()
// in that list's order. A course added there shows up here without a change, as long as its Id,
// Label and Tile are filled in.
CustomizationData CourseChoices() {
    CustomizationData data;
    data.Id = "GOLF_COURSE";
    data.Color = Ui::Theme::PrimaryAction.Face;
    data.ItemMachineUnlockedTitleText = "NEW COURSE!";
    data.DirectBuyEnabled = false;
    data.Customizations.push_back(PictureChoice(RANDOM_COURSE, "RANDOM", "GolfCourseRandom", Ui::Theme::Light, false));
    for (const GolfCourse& course : GolfCourses())
        data.Customizations.push_back(PictureChoice(course.Id, course.Label, course.Tile, Ui::Theme::Light, false));
    // Runs once the list is complete and ties the choice to GolfPersistence::Course, with
    // RANDOM_COURSE passed along as in the first entry.
    UseStandardCustomization(data, {"COURSE", GolfPersistence::Course, RANDOM_COURSE});
    return data;
}

// Describe hands this over as a function, so no slide nodes are made until it is called with a
// parent.
Node& BuildSlides(Node& parent) {
    using HowToPlay::SlideSpec;
    SlideSpec aim{.Picture = "GolfSlide1",
                  .Sentence = "Pull back from your ball like a slingshot and let go: the farther, the harder."};
    SlideSpec hole{.Picture = "GolfSlide2",
                   .Sentence = "Take turns. Every shot is a stroke: the fewest strokes into the hole wins!"};
    SlideSpec hazards{.Picture = "GolfSlide3",
                      .Sentence = "Water puts your ball back, sand holds it. Drag anywhere else to look around."};
    // The qualified name is needed, since plain BuildSlides names this function here. The slides
    // are passed in reading order.
    return HowToPlay::BuildSlides(parent, {aim, hole, hazards});
}

} // namespace

// Starts from what DescribeGame fills in from the short list, then overwrites single fields. Those
// assignments have to follow the call, because its result replaces the whole of data.
GameData Describe() {
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Golf",
                                  .SceneName = "Golf",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "GolfThumbnail",
                                  .ThumbAccentColor = Color::Hex("#3E8E3A"),
                                  .MaxPlayers = 4,
                                  .KeptSets = {"GolfHome"}});
    // Friends only: no bot plays golf, and it has no leagues.
    data.StandardBotSupported = false;
    data.LeaguesSceneName.clear();
    data.LeaguesScene = {};
    data.Customizations = {CourseChoices()};
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {RemoteDefault::Document<GolfConfig>(GolfConfig::KEY)};
    return data;
}

} // namespace Zintworks::Duomino::Golf

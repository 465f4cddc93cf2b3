// The description of flappy friends that the catalog registers: everything the shell needs to list, explain and open
// the game.
#include "App/Core/RemoteDefault.hpp"
#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/FlappyFriends/FlappyFriends.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Picture.hpp"

namespace Zintworks::Duomino::FlappyFriends {

using namespace Engine;

namespace {

// Holds the slides' pictures for as long as the slides are open.
class FlappyFriendsSlidesArt final : public Component {
public:
    Assets::SetHandle Set;
};

Node& BuildSlides(Node& parent) {
    Assets::SetHandle art = Assets::Load("FlappyFriendsSlides");
    using HowToPlay::SlideSpec;
    SlideSpec halves;
    halves.Picture = "FlappyFriendsSlide1";
    halves.Sentence = "Tap your side of the screen to flap your friend.";

    SlideSpec pipes;
    pipes.Video = HowToPlay::Video("FlappyFriendsVideo", 12, 8);
    pipes.Sentence = "Fly through the gaps. Don't touch pipes or the ground!";

    SlideSpec crown;
    crown.Picture = "FlappyFriendsSlide3";
    crown.Sentence = "Everyone meets the same pipes. The last one flying wins!";
    Node& slides = HowToPlay::BuildSlides(parent, {halves, pipes, crown});
    slides.Add<FlappyFriendsSlidesArt>().Set = std::move(art);
    return slides;
}

} // namespace

GameData Describe() {
    // The slides' pictures, loaded while the game's home, slides or match is open.
    GameData data = DescribeGame({.Id = GAME_ID,
                                  .Name = "Flappy Friends",
                                  .SceneName = "FlappyFriends",
                                  .BuildScene = BuildScene,
                                  .Thumbnail = "FlappyFriendsThumbnail",
                                  .ThumbAccentColor = Color::Hex("#2FB7E8"),
                                  .MaxPlayers = 4,
                                  .KeptSets = {"FlappyFriendsHome", "FlappyFriendsSlides"}});
    // Fingers find their side during the count.
    data.CountdownOnGameStart = true;
    data.HowToPlaySlides = BuildSlides;
    data.RemoteDefaults = {
        RemoteDefault::Document<FlappyFriendsConfig>(FlappyFriendsConfig::KEY),
        RemoteDefault::Of(FlappyFriendsRemote::JUMP_DISTANCE, FlappyFriendsRemote::JUMP_DISTANCE_DEFAULT, 0.1f, 2.0f),
        RemoteDefault::Of(FlappyFriendsRemote::GRAVITY_SCALE, FlappyFriendsRemote::GRAVITY_SCALE_DEFAULT, 0.2f, 4.0f),
        RemoteDefault::Of(FlappyFriendsRemote::PLATFORM_SPEED, FlappyFriendsRemote::PLATFORM_SPEED_DEFAULT, 0.2f, 4.0f),
        RemoteDefault::Of(FlappyFriendsRemote::STOP_GAME_WHEN_ONE_PLAYER_LEFT,
                          FlappyFriendsRemote::STOP_GAME_WHEN_ONE_PLAYER_LEFT_DEFAULT),
    };
    // The leagues table, data/FlappyFriends_LeaguesDifficultyConfig.json. Per league: how far the table's bots climb,
    // and for each match the pipes the bot flies cleanly before it loosens (read when the remote switch turns the bot's
    // learning off). The first leagues meet a bot that falls within the first pipes a beginner passes; the last ones
    // one that flies on past the narrowest gaps.
    data.LeaguesDifficultyDefault = [] {
        return Assets::DataOf("FlappyFriendsHome", "FlappyFriends_LeaguesDifficultyConfig");
    };
    return data;
}

} // namespace Zintworks::Duomino::FlappyFriends

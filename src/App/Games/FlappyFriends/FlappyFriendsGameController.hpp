#pragma once
// One match of flappy friends: the friends and tap buttons of the colours in play, the shared course, hits and the
// last friend alive. Two to four players share the screen (Blue and Green in the bottom half, Red and Yellow in the
// top half, upside down), or the user plays Blue against the bot's Red.
//
//     controller.State = [game] { return game ? game->State() : GameState::Over; };
//     controller.PlayerCount = 3;                 // Blue, Red, Green
//     controller.OnGameOver = [match](PlayerColor winner) { match.End(winner, 1.5f); };
//     controller.SetBotDifficulty(8);             // the bot flies 8 pipes tightly (bot modes)
//     StartWithTheMatch(controller);              // in the entry: its StartGame at the match's start
//
// Taps count only while the match is started. A hit ends a friend; with one friend left it wears the crown, and the
// match ends with it as the winner (at once when "stop" is on, else when the survivor hits something too). Main thread.

#include "App/Games/FlappyFriends/FlappyFriendsConfig.hpp"
#include "App/Games/FlappyFriends/FlappyFriendsWorld.hpp"
#include "Engine/Scene/Component.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::Duomino::FlappyFriends {

class FlappyFriendsGameController final : public Engine::Component {
public:
    Engine::Ref<FlappyFriendsSingleGameController> TopGameController, BottomGameController;
    Engine::Ref<Engine::Node> InputButtonsParent;
    std::function<void(PlayerColor winner)> OnGameOver;
    // A friend passed a pipe (for the score on its bar); the match started.
    std::function<void(FlappyFriend&)> OnPipePassed;
    std::function<void()> OnStarted;
    // The match's pictures, held for as long as the match stands.
    Engine::Assets::SetHandle ArtSet;
    std::vector<Engine::Ref<FlappyFriend>> FlappyFriends;
    std::vector<Engine::Ref<FlappyFriendsInputButton>> InputButtons;

    MatchState State;
    // Copied from the remote model at the first frame: a hit stops the physics and the scrolling for a moment.
    bool FreezeFrameOnHit = false;
    int PlayerCount = 2;
    bool IsBotMode = false;
    // The course's random offsets are drawn from this when set, else from the shared generator.
    Engine::Random* CourseRandom = nullptr;

    static const FlappyFriendsConfig& Config() { return FlappyFriendsConfig::Cached(); }
    static float GetPlatformSpeedFromConfig() { return FlappyFriendsRemote::PlatformSpeed(); }
    static void SetPhysicsEnabled(bool enabled);

    void StartGame();
    void SetBotDifficulty(int pipes) { botDifficulty_ = pipes; }
    int BotDifficulty() const { return botDifficulty_; }
    int GetPlayerScore(PlayerColor color) const;
    void SetPlatformSpeed(float speed);
    // A tap of one player's button: its friends jump (while the match is started).
    void OnInputButtonClicked(FlappyFriendsInputButton& button);
    void OnFriendHit(FlappyFriend& friendOf);

    const std::vector<FlappyFriend*>& AliveFriends() const { return aliveFriends_; }
    FlappyFriend* FriendOf(PlayerColor color) const;
    const std::optional<FlappyCourse>& Course() const { return course_; }
    bool IsOver() const { return over_; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool IsStarted() const { return State && State() == GameState::Started; }

    std::vector<FlappyFriend*> aliveFriends_;
    std::optional<FlappyCourse> course_;
    int botDifficulty_ = 5;
    bool over_ = false;
};

} // namespace Zintworks::Duomino::FlappyFriends

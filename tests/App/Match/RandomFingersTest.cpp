// Random fingers on a match at every stage: taps, holds and drags anywhere (the pause button and the dialogs'
// buttons included) while the match counts down, plays, pauses, ends, restarts and quits. Nothing may log an error,
// and whatever stage the fingers stop at, the match can still be brought to its end or is already gone.
#include "MatchFixture.hpp"

#include "Engine/Core/Random.hpp"
#include "Engine/Ui/Inspect.hpp"

using namespace MatchTest;

namespace {

class RandomFingers : public MatchFixture {};

} // namespace

TEST_F(RandomFingers, NeitherFingersNorTheWaysOutOfAMatchLeaveItStuck) {
    Random random(20261229);
    const GameMode modes[] = {GameMode::Standard2Player, GameMode::Standard4Player, GameMode::StandardBot};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        StartPlaying(modes[round % 3]);
        int held = 0;
        for (int step = 0; step < 240; ++step) {
            const Vec2 at{random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f)};
            const int finger = random.Range(1, 5);
            switch (random.Range(0, 6)) {
            case 0:
                Input::Queue(finger, FingerEvent::Down, at);
                held |= 1 << finger;
                break;
            case 1: Input::Queue(finger, FingerEvent::Move, at); break;
            case 2:
                Input::Queue(finger, FingerEvent::Up, at);
                held &= ~(1 << finger);
                break;
            case 3: {
                // A tap, half of them on something that takes taps (the pause button, a dialog's buttons).
                Vec2 target = at;
                std::vector<Ui::ShownElement> tappable;
                for (const Ui::ShownElement& shown : Ui::ShownElements())
                    if (shown.Tappable)
                        tappable.push_back(shown);
                if (!tappable.empty() && random.Range(0, 2) == 0) {
                    const Vec4 r =
                        tappable[static_cast<std::size_t>(random.Range(0, static_cast<int>(tappable.size())))]
                            .ScreenRect;
                    target = {r.x + r.z / 2, r.y + r.w / 2};
                }
                Input::Queue(finger, FingerEvent::Down, target);
                Frames(1);
                Input::Queue(finger, FingerEvent::Up, target);
                held &= ~(1 << finger);
                break;
            }
            case 4:
                if (Game* game = Game::Instance(); game && random.Range(0, 30) == 0)
                    game->Win(static_cast<PlayerColor>(random.Range(0, 5)), random.Range(0.0f, 1.0f));
                break;
            default: break;
            }
            Frames(random.Range(1, 8));
        }
        for (int finger = 1; finger < 5; ++finger)
            if (held & (1 << finger))
                Input::Queue(finger, FingerEvent::Up, {0, 0});
        Frames(2);
        // Wherever the fingers left it, the match ends, or has gone home.
        if (Game* game = Game::Instance()) {
            if (game->State() == GameState::Paused)
                game->ResumeGame();
            Seconds(2.1f);
            game = Game::Instance();
            if (game) {
                game->Win(PlayerColor::Blue, 0);
                EXPECT_EQ(game->State(), GameState::Over);
            }
        }
        Seconds(1);
        if (SceneManager::Current().Name() == HomeScene) {
            EXPECT_EQ(Time::Scale(), 1) << "home never inherits a pause";
        }
        EXPECT_FALSE(Time::Scale() == 0 && (!Game::Instance() || Game::Instance()->State() != GameState::Paused))
            << "time stands still only in a pause";
    }
    // The fingers found the ways out too: the pause dialog's buttons and the result's.
    EXPECT_GT(analytics->Named("PAUSE_RESTART").size() + analytics->Named("PAUSE_QUIT").size(), 0u);
    EXPECT_GT(analytics->Named("GAME_STARTED").size(), 6u) << "rematches or restarts started matches again";
    for (const std::string& error : errors)
        EXPECT_NE(error.find("no sound named"), std::string::npos) << error; // the clips come with the shared sounds
}

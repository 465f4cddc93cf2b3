/*
 * Keeps the players' bars in step with turns and scores, and sends star particles to a target.
 * PlayerBars::OnCreate lists the bars and links Turns and Scores to itself; SetPlayerCount then
 * picks those in play. Both helpers work on the resulting active_ list, whose order matches the
 * seats given to the turn logic, so a turn index is also an index into it. Turn changes reach the
 * bars through events, scores by colour through UpdateLabel. The bot bar stands apart and dresses
 * itself for a bot or a named opponent.
 */
#include "App/Match/PlayerBars.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Match/LeaguesGame.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <cctype>

namespace Zintworks::Duomino {

using namespace Engine;

// --- PlayerBar -------------------------------------------------------------------------------------------------------

Vec3 PlayerBar::GetTurnIndicatorHiddenPosition() const {
    // Each side hides outwards: a left bar's indicator waits at x -200, a right bar's at 200, and
    // both show at 0.
    return OnLeft ? Vec3(-200, 0, 0) : Vec3(200, 0, 0);
}

void PlayerBar::ShowTurnIndicator() {
    Node* indicator = TurnIndicator.Get();
    if (!indicator)
        return;
    indicator->SetActive(true);
    // A hide may still be running; left alive, it would pull the indicator back out while this one
    // moves it in.
    Tweens::Kill(*indicator);
    indicator->SetLocalPosition(GetTurnIndicatorHiddenPosition());
    Tweens::LocalMoveX(*indicator, 0, 0.25f).Ease(Ease::OutBack);
}

void PlayerBar::HideTurnIndicator() {
    Node* indicator = TurnIndicator.Get();
    if (!indicator)
        return;
    // Moves from wherever the indicator is now, so a show that was cut short turns back without a
    // jump.
    Tweens::Kill(*indicator);
    Tweens::LocalMove(*indicator, GetTurnIndicatorHiddenPosition(), 0.25f).Ease(Ease::OutBack);
}

void PlayerBar::DisableTurnIndicator() {
    if (Node* indicator = TurnIndicator.Get())
        indicator->SetActive(false);
}

void PlayerBar::PlayWinnerParticles() {
    if (auto* particles = WinnerParticles.Get())
        particles->Play();
}

// --- Turns -----------------------------------------------------------------------------------------------------------

void PlayerBarsTurns::Attach(PlayerBars& bars) {
    // Must run once per bars object: the handlers are added, not replaced, so a second call would
    // animate each turn twice. They capture `this`, so this object has to stay in place as long as
    // turns_ can raise events.
    bars_ = &bars;
    turns_.OnTurnEnd.Add([this](PlayerColor) {
        if (indicatorsEnabled_)
            if (PlayerBar* bar = GetPlayerBar(endingIndex_))
                bar->HideTurnIndicator();
    });
    turns_.OnTurnStart.Add([this](PlayerColor) {
        if (indicatorsEnabled_)
            if (PlayerBar* bar = GetPlayerBar(turns_.CurrentTurnIndex()))
                bar->ShowTurnIndicator();
    });
}

void PlayerBarsTurns::SetTurn(int playerIndex) {
    // The turn end handler receives only a colour, so the index of the ending turn is kept here,
    // before turns_ moves on. Randomize does the same; changing turns_ directly would hide the bar
    // of an older turn.
    endingIndex_ = turns_.CurrentTurnIndex();
    turns_.SetTurn(playerIndex);
}

void PlayerBarsTurns::NextTurn() {
    if (turns_.Active().empty())
        return;
    // Wraps around: with four seats, index 3 leads to (3 + 1) % 4 = 0. The check above keeps the
    // divisor from being zero.
    SetTurn((turns_.CurrentTurnIndex() + 1) % static_cast<int>(turns_.Active().size()));
}

void PlayerBarsTurns::Randomize() {
    endingIndex_ = turns_.CurrentTurnIndex();
    turns_.Randomize();
}

PlayerBar* PlayerBarsTurns::GetPlayerBar(int playerIndex) const {
    // An index outside the active bars, or a call before Attach, gives null, which the turn
    // handlers skip.
    if (!bars_ || playerIndex < 0 || playerIndex >= static_cast<int>(bars_->active_.size()))
        return nullptr;
    return bars_->active_[static_cast<std::size_t>(playerIndex)];
}

void PlayerBarsTurns::DisableTurnIndicators() {
    // Cleared first, so later turn events leave the indicators alone; those now in view slide out
    // below.
    indicatorsEnabled_ = false;
    if (!bars_)
        return;
    for (PlayerBar* bar : bars_->active_)
        bar->HideTurnIndicator();
}

// --- Scores ----------------------------------------------------------------------------------------------------------

void PlayerBarsScores::ShowScores() {
    std::vector<PlayerColor> colors;
    for (PlayerBar* bar : bars_->active_) {
        colors.push_back(bar->PlayerColor);
        if (Node* icon = bar->Icon.Get())
            icon->SetActive(false);
        if (Node* counter = bar->ScoreCounter.Get())
            counter->SetActive(true);
    }
    // Entries must exist before the labels are written, because UpdateLabel skips a colour that
    // has none.
    scores_.Start(colors);
    for (PlayerBar* bar : bars_->active_)
        UpdateLabel(bar->PlayerColor);
}

// Bars without a score icon are passed over. Needs PlayerBars::OnCreate to have set bars_, as
// ShowScores does.
void PlayerBarsScores::ShowScoreIcons(const Ui::Picture& picture) {
    for (PlayerBar* bar : bars_->active_)
        if (auto* icon = bar->ScoreIcon.Get()) {
            icon->GetNode().SetActive(true);
            icon->SetSprite(picture);
        }
}

void PlayerBarsScores::SetTargetScoresEnabled(bool targetScoresEnabled, int defaultTargetScore) {
    // The labels are rewritten because their text comes from scores_, whose target settings have
    // just changed.
    scores_.SetTargetScoresEnabled(targetScoresEnabled, defaultTargetScore);
    for (PlayerBar* bar : bars_->active_)
        UpdateLabel(bar->PlayerColor);
}

// With updateLabel false the score counts at once but the bar keeps its old text, for instance
// until flying stars arrive; the next UpdateLabel for the colour catches up.
void PlayerBarsScores::SetScore(PlayerColor playerColor, int score, bool updateLabel) {
    scores_.SetScore(playerColor, score);
    if (updateLabel)
        UpdateLabel(playerColor);
}

void PlayerBarsScores::AddScore(PlayerColor playerColor, int score, bool updateLabel) {
    // Adds to the stored score, not to the label, so points not yet shown are counted: 3 plus 2
    // stores 5 even while the bar still reads less.
    SetScore(playerColor, scores_.GetScore(playerColor) + score, updateLabel);
}

void PlayerBarsScores::UpdateLabel(PlayerColor playerColor) {
    PlayerBar* bar = bars_ ? bars_->Get(playerColor) : nullptr;
    if (!bar || !scores_.GetEntry(playerColor))
        return; // a kicked player keeps its entry but has no bar to write on
    if (auto* text = bar->ScoreText.Get())
        text->SetText(scores_.Label(playerColor));
}

// --- PlayerBars ------------------------------------------------------------------------------------------------------

void PlayerBars::OnCreate() {
    // This order becomes the turn order, since active_ and the seats are filled by walking all_.
    // Missing bars stay in it as null and are skipped.
    all_ = {BluePlayerBar.Get(), YellowPlayerBar.Get(), RedPlayerBar.Get(), GreenPlayerBar.Get(), BotPlayerBar.Get()};
    for (PlayerBar* bar : all_)
        if (bar)
            bar->DisableTurnIndicator();
    Turns.Attach(*this);
    Scores.bars_ = this;
}

void PlayerBars::SetPlayerCount(int playerCount, bool isBotMode) {
    const auto show = [](PlayerBar* bar, bool shown) {
        if (bar)
            bar->GetNode().SetActive(shown);
    };
    show(BluePlayerBar.Get(), true);
    // The thresholds add colours one by one: three players without a bot show Blue, Red and Green,
    // as 3 > 3 fails for Yellow. Walking all_ then gives the seats Blue 0, Red 1, Green 2. In bot
    // mode Red makes way for the bot's bar.
    show(RedPlayerBar.Get(), !isBotMode);
    show(GreenPlayerBar.Get(), playerCount > 2);
    show(YellowPlayerBar.Get(), playerCount > 3);
    show(BotPlayerBar.Get(), isBotMode);
    active_.clear();
    std::vector<Seat> seats;
    for (PlayerBar* bar : all_)
        if (bar && bar->GetNode().ActiveSelf()) {
            // Bar and seat are added together, so both lists keep the same length and order.
            active_.push_back(bar);
            seats.push_back({bar->PlayerColor, bar == BotPlayerBar.Get()});
        }
    Turns.turns_.SetSeats(std::move(seats));
}

void PlayerBars::SetPlayersForMode(GameMode gameMode) {
    SetPlayerCount(GameModeMethods::GetPlayerCount(gameMode), GameModeMethods::IsBot(gameMode));
}

// Looks among the active bars only, so a hidden or kicked colour gives null.
PlayerBar* PlayerBars::Get(PlayerColor playerColor) const {
    for (PlayerBar* bar : active_)
        if (bar->PlayerColor == playerColor)
            return bar;
    return nullptr;
}

PlayerBar* PlayerBars::KickPlayer(PlayerColor playerColor) {
    for (auto it = active_.rbegin(); it != active_.rend(); ++it) {
        if ((*it)->PlayerColor != playerColor)
            continue;
        PlayerBar* bar = *it;
        bar->GetNode().SetActive(false);
        // A reverse iterator's base() points one element further on, so next(it).base() is the
        // very bar found. The bar leaves active_ and its seat leaves turns_ in the same call,
        // which keeps turn indexes matched to bars.
        active_.erase(std::next(it).base());
        Turns.turns_.KickPlayer(playerColor);
        return bar;
    }
    return nullptr;
}

PlayerBar* PlayerBars::GetOtherPlayerBar(PlayerColor playerColor) const {
    if (active_.size() != 2) {
        Log::Error("GetOtherPlayerBar can be used only with 2 active bars.");
        return nullptr;
    }
    // A colour that belongs to neither bar gets the first one.
    return active_[0]->PlayerColor == playerColor ? active_[1] : active_[0];
}

// --- Point particles -------------------------------------------------------------------------------------------------

void PointParticle::Show(Node& target, std::function<void()> onCompleted) {
    GetNode().SetActive(true);
    Ui::Particles* effect = Effect.Get();
    // With no effect to wait for, the callback runs at once, so a caller counting on it still goes
    // on.
    if (!effect) {
        if (onCompleted)
            onCompleted();
        return;
    }
    effect->Attractor = &target;
    // The particle is reused, and an old handler left here would run the previous caller's
    // callback again.
    effect->OnLastParticle.Clear();
    effect->OnLastParticle.Add([self = Ref<PointParticle>(this), done = std::move(onCompleted)] {
        // The callback runs even if the particle is gone by then; only stopping the effect needs
        // it alive.
        if (PointParticle* particle = self.Get())
            if (auto* fx = particle->Effect.Get())
                fx->Stop();
        if (done)
            done();
    });
    effect->Play();
}

namespace {
PointParticle& DefaultPointParticle(Node& parent) {
    Node& node = parent.AddChild("PointParticle");
    Ui::RectOf(node);
    auto& effect = node.Add<Ui::Particles>();
    effect.Sprite = Ui::Picture("Star").Frame();
    // The node becomes active before Show has set its attractor, so it must not start by itself.
    effect.PlayOnEnable = false;
    Ui::ParticleSettings& s = effect.Settings();
    s.Duration = 0.1f;
    // Twelve stars burst out together, slow down by drag, and after 0.25 s are drawn to the
    // target, where they arrive within a radius of 40.
    s.Bursts = {{0, 12}};
    s.Lifetime = {1.6f, 2.0f};
    s.Speed = {300, 700};
    s.StartSize = {34, 52};
    s.EndSizeFactor = 0.6f;
    s.Spin = {-240, 240};
    s.Colors = {Ui::Theme::Light, Ui::Theme::Yellow.Face, Ui::Theme::Paper};
    s.Drag = 2.5f;
    s.Attraction = 9000;
    s.AttractDelay = 0.25f;
    s.ArriveRadius = 40;
    auto& particle = node.Add<PointParticle>();
    particle.Effect = &effect;
    return particle;
}
} // namespace

void PointParticles::Show(Vec3 origin, Node& target) {
    PointParticle* particle = nullptr;
    // Takes returned particles from the back and drops those destroyed meanwhile: a pool of a live
    // and then a dead entry loses the dead one and yields the live one. An empty pool leads to a
    // new particle.
    while (!pool_.empty() && !particle) {
        particle = pool_.back().Get();
        pool_.pop_back();
    }
    if (!particle)
        particle = ParticleTemplate ? &ParticleTemplate(GetNode()) : &DefaultPointParticle(GetNode());
    // Placed before it plays, so the burst starts at the origin even when the particle last served
    // elsewhere.
    particle->GetNode().SetWorldPosition(origin);
    // Goes back to the pool only after its last star, so overlapping calls use different
    // particles. If the pool's owner or the particle is gone, there is nothing to return.
    particle->Show(target, [self = Ref<PointParticles>(this), used = Ref<PointParticle>(particle)] {
        PointParticles* owner = self.Get();
        PointParticle* done = used.Get();
        if (!owner || !done)
            return;
        done->GetNode().SetActive(false);
        owner->pool_.push_back(done);
    });
}

// --- Bot bar ---------------------------------------------------------------------------------------------------------

namespace {
const char* FaceOf(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Medium: return "RobotNeutral";
    case BotDifficulty::Hard: return "RobotSad";
    // Covers the easy level and any other value.
    default: return "RobotHappy";
    }
}
} // namespace

void BotPlayerBar::OnStart() {
    const bool botMode = FlowController::CurrentGameMode == GameMode::StandardBot;
    if (Node* bot = Bot.Get())
        bot->SetActive(botMode);
    if (Node* avatar = OpponentAvatar.Get())
        avatar->SetActive(!botMode);
    // A bar that shows no level keeps the happy face whatever the difficulty.
    if (auto* face = Face.Get())
        face->SetSprite(Ui::Picture(ShowsLevel ? FaceOf(FlowController::CurrentBotDifficulty) : "RobotHappy"));
    if (auto* name = NameText.Get())
        name->SetText(botMode ? "Bot" : ""); // one name in every game; the face tells the level where there is one
    // The rest is for a named opponent, whose name stays blank until ShowOpponent writes it.
    if (botMode)
        return;
    if (auto* text = TurnText.Get())
        text->SetText("OPPONENT\nTURN");
    if (LeaguesGame* leagues = LeaguesGame::Instance())
        leagues->OnOpponentUsernameUpdated.Add([self = Ref<BotPlayerBar>(this)](const std::string& username) {
            if (BotPlayerBar* bar = self.Get())
                bar->ShowOpponent(username);
        });
}

// Searches from the end for a capital right after a small letter and breaks the name there, so
// "RedBigFox" becomes "RedBig" over "Fox". Index 0 is never tested, as it has no letter before it;
// empty names and names like "ANNA" stay on one line. The casts matter because isupper and islower
// are undefined for negative char values.
std::string BotPlayerBar::NameLines(const std::string& username) {
    // The last capital that starts a word: "PeachyToucan" reads "Peachy" over "Toucan".
    for (std::size_t i = username.size(); i-- > 1;)
        if (std::isupper(static_cast<unsigned char>(username[i])) &&
            std::islower(static_cast<unsigned char>(username[i - 1])))
            return username.substr(0, i) + "\n" + username.substr(i);
    return username;
}

void BotPlayerBar::ShowOpponent(const std::string& username) {
    if (auto* name = NameText.Get())
        name->SetText(NameLines(username));
    Node* avatar = OpponentAvatar.Get();
    if (!avatar)
        return;
    // Clears an earlier avatar, going backwards so that removing a child doesn't shift the indexes
    // still to come.
    for (int i = avatar->ChildCount() - 1; i >= 0; --i)
        avatar->Child(i).Destroy();
    if (!Screens::CreateAvatarImage) {
        Screens::Call("CreateAvatarImage", Screens::CreateAvatarImage, *avatar, username); // says so, once
        return;
    }
    // The avatar feature draws at a size of its own: it is scaled to the bar's slot.
    Node& image = Screens::CreateAvatarImage(*avatar, username);
    Ui::Rect& rect = Ui::RectOf(image);
    rect.SetAnchor(Ui::Anchor::Center);
    rect.SetPosition({0, 0});
    const Vec2 room = Ui::RectOf(*avatar).Size();
    // The longer side is fitted to the slot's shorter one, so the whole picture stays inside:
    // drawn at 400 by 300 in a slot of 120 by 100, it is scaled by 100 / 400 = 0.25. A size of
    // zero keeps its scale, which avoids dividing by zero.
    const float drawn = std::max(rect.Width(), rect.Height());
    if (drawn > 0)
        image.SetLocalScale(std::min(room.x, room.y) / drawn);
}

} // namespace Zintworks::Duomino

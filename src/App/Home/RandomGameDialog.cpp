/*
 * Draws a random game for a mode and plays it in as an arcade machine: a spin through candidates,
 * a countdown, a fade to dark, then the game itself. StartGameMode draws the game and opens the
 * dialog; Show runs the entrance and hands over to RunSequence, whose last step calls
 * StartSelectedGame, which reaches Start directly or by way of the how-to-play screen. The steps
 * are chained by tween callbacks, so they share two flags: cancelled_ stops the steps still to
 * come, and started_ lets the game start once and shuts out a late cancel.
 */
#include "App/Home/RandomGameDialog.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/DynamicCategories.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Random.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Group.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <string>

namespace Zintworks::Duomino::DynamicCategories {

using namespace Engine;

namespace {
constexpr float MachineWidth = 760;
constexpr float ScreenSide = 560;

void PlayTick(float pitch) {
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().CountdownTickSound), 1, pitch);
}

Node& Element(Node& parent, const char* name, Vec2 size, Ui::Anchor anchor, Vec2 offset = {0, 0}) {
    Node& node = parent.AddChild(name);
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetSize(size);
    rect.SetAnchor(anchor);
    rect.SetPosition(offset);
    return node;
}

Ui::ImageView& Picture(Node& parent, const char* name, const Ui::Picture& sprite, Color tint, Vec2 size,
                       Ui::Anchor anchor = Ui::Anchor::Center, Vec2 offset = {0, 0}) {
    Node& node = Element(parent, name, size, anchor, offset);
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(sprite);
    image.Tint = tint;
    image.HitTarget = false;
    return image;
}
} // namespace

// Builds the whole dialog in code and stores in the component the parts that the later steps
// animate or fill. Parts that are only for show stay unreferenced.
Node& RandomGameDialog::Build(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("RandomGameDialog");
    auto& self = dialog.Add<RandomGameDialog>();
    self.Background = dialog.Get<Ui::Group>();

    // The cabinet: a violet body with a marquee, a screen that shows the spin, and a coin slot under it.
    Node& machine = Element(dialog, "ArcadeMachine", {MachineWidth, 1180}, Ui::Anchor::Center, {0, 40});
    self.ArcadeMachine = machine;
    Picture(machine, "Shadow", Assets::Sprite("SoftShadow"), Ui::Theme::Shadow, {MachineWidth + 80, 1260},
            Ui::Anchor::Center, {0, -20});
    Picture(machine, "Lip", Assets::Sprite("CardLip"), Ui::Theme::SecondaryAction.Lip, {MachineWidth, 1180},
            Ui::Anchor::Center, {0, -14});
    Picture(machine, "Body", Assets::Sprite("CardFace"), Ui::Theme::SecondaryAction.Face, {MachineWidth, 1180});
    Ui::ImageView& marquee = Picture(machine, "Marquee", Assets::Sprite("ButtonFace"), Ui::Theme::Night,
                                     {MachineWidth - 96, 170}, Ui::Anchor::Top, {0, -48});
    Node& titleNode = Element(marquee.GetNode(), "Title", {0, 0}, Ui::Anchor::Fill);
    auto& title = titleNode.Add<Ui::TextView>();
    title.SetFont(Ui::Theme::DisplayFont);
    title.SetText("Quick Start");
    title.Settings.Size = Ui::Theme::Type::Title;
    title.Settings.Wrap = false;
    title.Settings.Align = TextAlign::Center;
    title.Settings.VerticalAlign = TextVerticalAlign::Middle;
    title.Tint = Ui::Theme::Yellow.Face;
    title.ShadowColor = Ui::Theme::Ink.WithAlpha(0.5f);
    self.TitleText = title;

    // The well is 56 larger than the screen and sits 28 higher, so a rim of 28 shows evenly around
    // it: 616 against 560, and -262 against -290.
    Picture(machine, "ScreenWell", Assets::Sprite("CardFace"), Ui::Theme::Ink, {ScreenSide + 56, ScreenSide + 56},
            Ui::Anchor::Top, {0, -262});
    Node& screen = Element(machine, "Screen", {ScreenSide, ScreenSide}, Ui::Anchor::Top, {0, -290});
    self.GameThumbAccent =
        Picture(screen, "Accent", Assets::Sprite("CardFace"), Ui::Theme::Paper, {ScreenSide, ScreenSide});
    // The picture is 24 smaller than the accent behind it, which leaves a border of 12 in the
    // game's colour. It starts transparent because Show fades it in.
    self.GameThumb = Picture(screen, "Thumbnail", Assets::Sprite("White"), Colors::White.WithAlpha(0),
                             {ScreenSide - 24, ScreenSide - 24});
    self.GameThumb->PreserveAspect = true;
    Node& gameTitleNode = Element(machine, "GameTitle", {MachineWidth - 96, 110}, Ui::Anchor::Top, {0, -880});
    auto& gameTitle = gameTitleNode.Add<Ui::TextView>();
    gameTitle.SetFont(Ui::Theme::DisplayFont);
    // Game names differ in length and may not wrap, so the size shrinks between the two limits to
    // fit the box.
    gameTitle.Settings.AutoSize = true;
    gameTitle.Settings.MaxSize = Ui::Theme::Type::Heading + 8;
    gameTitle.Settings.MinSize = Ui::Theme::Type::Small;
    gameTitle.Settings.Wrap = false;
    gameTitle.Settings.Align = TextAlign::Center;
    gameTitle.Settings.VerticalAlign = TextVerticalAlign::Middle;
    gameTitle.Tint = Ui::Theme::Light;
    gameTitle.ShadowColor = Ui::Theme::SecondaryAction.Lip;
    self.GameTitle = gameTitle;
    // The coin slot and two buttons of the cabinet, for the look.
    Picture(machine, "Slot", Assets::Sprite("Pill"), Ui::Theme::Night, {160, 36}, Ui::Anchor::Bottom, {-150, 96});
    Picture(machine, "ButtonA", Assets::Sprite("RoundButton"), Ui::Theme::Red.Face, {80, 80}, Ui::Anchor::Bottom,
            {150, 72});
    Picture(machine, "ButtonB", Assets::Sprite("RoundButton"), Ui::Theme::Yellow.Face, {80, 80}, Ui::Anchor::Bottom,
            {250, 72});

    Node& cancelRow = Element(dialog, "CancelRow", {600, 160}, Ui::Anchor::Bottom, {0, 150});
    Ui::Button& cancel = Ui::TextButton(cancelRow, "Cancel", Style::Secondary, {.Width = 420});
    Ui::Place(cancel.GetNode(), Ui::Anchor::Center);
    cancel.GetNode().SetName("CancelButton");
    self.CancelButton = cancel;

    // Added last so that it covers the machine and the cancel row when StartSelectedGame darkens
    // it. Picture turns its hit target off, so the Cancel button can still be pressed through it
    // during the fade.
    Ui::ImageView& overlay =
        Picture(dialog, "BlackOverlay", Assets::Sprite("White"), Ui::Theme::Ink.WithAlpha(0), {0, 0}, Ui::Anchor::Fill);
    Ui::RectOf(overlay.GetNode()).Fill();
    self.BlackOverlay = overlay;
    return dialog;
}

void RandomGameDialog::OnCreate() {
    Ref<RandomGameDialog> self(this);
    if (CancelButton)
        CancelButton->OnClick = [self] {
            if (self)
                self->OnCancelButtonClicked();
        };
}

// Starts the entrance and remembers the draw. Only the address of randomGame is kept, so the game
// data must outlive the dialog.
void RandomGameDialog::Show(const GameData& randomGame, GameMode gameMode) {
    randomGame_ = &randomGame;
    gameMode_ = gameMode;
    if (auto* popup = GetNode().Get<Ui::Popup>())
        popup->FadeSeconds = 0.3f;
    if (Background) {
        Background->Alpha = 0;
        Tweens::To(Background, Background->Alpha, 1.0f, 0.3f);
    }
    if (ArcadeMachine) {
        // The layout has to be settled first, since the lines below read the machine's position
        // and its parent's scale.
        Ui::Layout::Force(GetNode());
        Node& machine = *ArcadeMachine;
        // Turns 8 world units into the parent's local units through its vertical scale: a scale of
        // 0.01 gives 800. The lower bound keeps a parent scaled to zero from causing a division by
        // zero.
        const float units = 8 / std::max(1e-6f, machine.Parent()->WorldMatrix()[1][1]);
        // The machine is dropped by the same distance that the relative tween then raises it, so
        // it comes to rest where the layout put it.
        machine.SetLocalPosition(machine.LocalPosition() - Vec3(0, units, 0));
        Tweens::LocalMoveY(machine, units, 0.5f).Relative().Ease(Ease::OutBack);
    }
    // Hidden during the entrance and the spin; RunSequence brings it back once the drawn game is
    // shown.
    if (CancelButton)
        CancelButton->GetNode().SetActive(false);
    Ref<RandomGameDialog> self(this);
    // The spin begins when the thumbnail has faded in. With no thumbnail there is no tween to wait
    // for, so it begins at once.
    if (GameThumb) {
        GameThumb->Tint = Colors::White.WithAlpha(0);
        Tweens::FromTo(GameThumb, 0.0f, 1.0f, 0.3f,
                       [self](float alpha) {
                           if (self && self->GameThumb)
                               self->GameThumb->Tint = Colors::White.WithAlpha(alpha);
                       })
            .Ease(Ease::InQuad)
            .OnComplete([self] {
                if (self)
                    self->RunSequence();
            });
    } else {
        RunSequence();
    }
}

// Queues the spin, the reveal and the countdown on one timeline. The result is already fixed in
// randomGame_; the spin only shows other candidates on the way to it.
void RandomGameDialog::RunSequence() {
    if (cancelled_ || !randomGame_)
        return;
    std::vector<const GameData*> games = RandomGameManager::GetCandidates(gameMode_);
    // Shuffles the local list, so the order of the spin differs from one showing to the next.
    ZintTools::ShuffleUtil::ShuffleListFisherYates(games);
    // With no candidates the spin shows the drawn game.
    if (games.empty())
        games.push_back(randomGame_);
    Ref<RandomGameDialog> self(this);
    Timeline& sequence = Tweens::Sequence(*this);
    for (int step = 0; step < SpinSteps; ++step) {
        // The index wraps when there are fewer games than steps: three games show as 0, 1, 2, 0
        // and so on. The list can't be empty here, which the modulo relies on. The callback
        // captures the game's pointer, not the list, because the list is gone by the time it runs.
        const GameData* shown = games[static_cast<std::size_t>(step) % games.size()];
        sequence.AppendCallback([self, shown] {
            if (self)
                self->SetGame(*shown);
        });
        // The first picture is held longer, so a spin of ten steps would take 0.25 + 9 * 0.1 =
        // 1.15 seconds.
        sequence.AppendInterval(step == 0 ? 0.25f : 0.1f);
        // The tap comes at the end of each picture's time, with a pitch drawn between 0.92 and
        // 1.08 so that the quick repeats don't sound alike.
        sequence.AppendCallback([] {
            ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().TapSound1), 1,
                                    1 + 0.04f * Engine::Random::Shared().Range(-2.0f, 2.0f));
        });
    }
    // Whatever picture the spin stopped on, the drawn game replaces it here. From now on the
    // player knows the result and can cancel.
    sequence.AppendCallback([self] {
        if (!self)
            return;
        self->SetGame(*self->randomGame_);
        if (Ui::Button* cancel = self->CancelButton.Get()) {
            cancel->GetNode().SetActive(true);
            cancel->GetNode().SetLocalScale(0.25f);
            Tweens::Scale(cancel->GetNode(), 1.0f, 0.2f).Ease(Ease::OutBack);
        }
    });
    // Counts 3, 2, 1 in the title's place, 0.6 seconds each, so the player has 1.8 seconds before
    // the fade begins.
    for (int count = 3; count >= 1; --count) {
        sequence.AppendCallback([self, count] {
            if (!self)
                return;
            if (self->TitleText) {
                self->TitleText->SetText(std::to_string(count));
                self->TitleText->Settings.Size = Ui::Theme::Type::Display + 10;
                // Ends a tween still running on the title, which would otherwise fight the new one
                // over its scale.
                Tweens::Kill(self->TitleText->GetNode());
                self->TitleText->GetNode().SetLocalScale(1.35f);
                Tweens::Scale(self->TitleText->GetNode(), 1.0f, 0.3f).Ease(Ease::OutBack);
            }
            // The pitch climbs as the count falls: 0.925, 0.95, 0.975. The last tick, before the
            // start, drops to 0.875.
            PlayTick(1 - 0.025f * static_cast<float>(count));
        });
        sequence.AppendInterval(0.6f);
    }
    sequence.AppendCallback([self] {
        if (!self)
            return;
        PlayTick(0.875f);
        self->StartSelectedGame();
    });
    // Kept so that OnCancelButtonClicked can stop the timeline.
    sequence_ = sequence;
}

// Shows one game on the machine, both for the passing candidates of the spin and for the drawn
// game at its end.
void RandomGameDialog::SetGame(const GameData& gameData) {
    if (GameThumb)
        GameThumb->SetSprite(Ui::Picture(gameData.Thumbnail));
    if (GameThumbAccent)
        GameThumbAccent->Tint = gameData.ThumbAccentColor;
    if (GameTitle) {
        GameTitle->SetText(gameData.GameName);
        GameTitle->Tint = Ui::Theme::Light;
    }
}

// Darkens the screen for 0.2 seconds and then moves on to the start. The fade is kept in closing_
// so that a cancel can still stop it.
void RandomGameDialog::StartSelectedGame() {
    if (cancelled_ || !randomGame_)
        return;
    Ref<RandomGameDialog> self(this);
    auto fade = [self](float alpha) {
        if (self && self->BlackOverlay)
            self->BlackOverlay->Tint = Ui::Theme::Ink.WithAlpha(alpha);
    };
    closing_ = Tweens::FromTo(*this, 0.0f, 1.0f, 0.2f, fade).Ease(Ease::Linear).OnComplete([self] {
        if (!self || self->cancelled_)
            return;
        const GameData& game = *self->randomGame_;
        // The callback may run much later, when the how-to-play screen is done, so the dialog's
        // existence and the cancel are tested again inside it.
        ShowHowToPlayIfNeeded(RandomGameManager::Config(), game, [self] {
            if (self && !self->cancelled_)
                self->Start();
        });
    });
}

void RandomGameDialog::Start() {
    if (started_ || !randomGame_)
        return;
    // Set before the flow controller is called, so that neither a second call nor a cancel gets
    // through from here on.
    started_ = true;
    const GameData& game = *randomGame_;
    switch (gameMode_) {
    case GameMode::Leagues: FlowController::StartLeagueGame(game); break;
    case GameMode::StandardBot:
        // A bot game needs a difficulty, and this path doesn't ask for one: it uses Medium and
        // stores it as the game's last choice.
        GamesPersistence::Get(game.Id).LastBotDifficulty.Set(BotDifficulty::Medium);
        FlowController::StartBotGame(game, BotDifficulty::Medium);
        break;
    default: FlowController::StartGame(game, gameMode_); break;
    }
}

// Runs startGameCallback at once or leaves it to the how-to-play screen. The screen is wanted if
// the config asks for it and the game isn't marked as having shown it. When Screens::Call returns
// false, the code falls through and the game starts without the slides.
void RandomGameDialog::ShowHowToPlayIfNeeded(const RandomGameConfig& config, const GameData& gameData,
                                             std::function<void()> startGameCallback) {
    const bool wanted = config.ShowHowToPlay && !GamesPersistence::Get(gameData.Id).HowToPlayDisplayed.Value();
    // A game without slides has nothing to show: the start runs at once.
    if (wanted && gameData.HasHowToPlaySlides() &&
        Screens::Call("ShowHowToPlay", Screens::ShowHowToPlay, gameData, startGameCallback))
        return;
    if (startGameCallback)
        startGameCallback();
}

// Works until Start has run, the fade included. The flag goes up before the tweens are killed, so
// a callback that still arrives finds it and stops. Nothing here lowers it again, so a dialog
// serves one draw.
void RandomGameDialog::OnCancelButtonClicked() {
    if (cancelled_ || started_)
        return;
    cancelled_ = true;
    if (sequence_)
        sequence_->Kill();
    if (closing_)
        closing_->Kill();
    // A popup closes through its own Hide; a node without one is destroyed directly.
    if (auto* popup = GetNode().Get<Ui::Popup>())
        popup->Hide();
    else
        GetNode().Destroy();
}

// Entry point of the quick start. If no game can be drawn for the mode, nothing opens.
void RandomGameStarter::StartGameMode(GameMode gameMode) {
    const GameData* game = RandomGameManager::GetRandomGame(gameMode);
    if (!game)
        return;
    const NodeTemplate& dialogTemplate = AppConfig::Instance().RandomGameDialogTemplate;
    SceneContext* context = SceneContext::Instance();
    // Both are needed: the template builds the dialog and the scene context supplies its parent.
    // Without either, the draw is dropped with a warning and no game starts.
    if (!dialogTemplate || !context) {
        Engine::Log::Warning("Quick Start: no dialog to show the draw in");
        return;
    }
    Node& root = dialogTemplate(context->DialogsParentOrRoot());
    if (auto* dialog = root.Get<RandomGameDialog>())
        dialog->Show(*game, gameMode);
}

} // namespace Zintworks::Duomino::DynamicCategories

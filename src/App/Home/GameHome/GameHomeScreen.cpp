#include "App/Home/GameHome/GameHomeScreen.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/LeaguesPersistence.hpp"
#include "App/Core/RemoteConfigManager.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Home/GameHome/BotDifficulty.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "App/Home/GameHome/HowToPlay.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"

#include <algorithm>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {
// Room kept for the top bar and for Play, in canvas units from the screen's edges.
constexpr float TopBarRoom = 200;
constexpr float PlayRoom = 300;
} // namespace

void GameHomeScreen::OnCreate() {
    if (Panels)
        panelsRest_ = Panels->LocalPosition();
    Ref<GameHomeScreen> self(this);
    if (BackButton)
        BackButton->OnClick = [self] {
            if (self) {
                GameHome::PlayClick();
                self->Hide();
            }
        };
    if (HowToPlayButton)
        HowToPlayButton->OnClick = [self] {
            if (self && self->gameData_) {
                GameHome::PlayClick();
                HowToPlay::Open(*self->gameData_);
            }
        };
    if (PlayButton)
        PlayButton->OnClick = [self] {
            if (self)
                self->Play();
        };
}

void GameHomeScreen::Show(const GameData& gameData, GameMode gameMode) {
    gameData_ = &gameData;
    gameMode_ = gameMode;
    // What the last game shown left draws from its sets, which may be gone: it goes before the screen wakes.
    for (Node* holder : {CustomizationButtonsContainer.Get(), LeaguesPanel.Get()})
        if (holder)
            for (int i = holder->ChildCount() - 1; i >= 0; --i) {
                holder->Child(i).SetActive(false);
                holder->Child(i).Destroy();
            }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    // The game's home sets are read on a background task while the screen waits unseen; it shows in the frame
    // after they are there, so no frame pays for their decoding.
    sets_.Hold(gameData, true);
    waiting_ = !sets_.Ready();
    Tweens::Kill(*this);
    if (CanvasGroup) {
        Tweens::Kill(*CanvasGroup);
        CanvasGroup->Alpha = 0;
        CanvasGroup->Interactable = false;
    }
    if (!waiting_)
        ShowNow();
}

void GameHomeScreen::ShowNow() {
    const GameData& gameData = *gameData_;
    const GameMode gameMode = gameMode_;
    if (BackgroundImage)
        GameHome::SetThumbnail(*BackgroundImage, gameData);
    if (TitleText)
        TitleText->SetText(gameData.GameName);

    // A Show during the slide or the fade of a Hide starts over from the rest position, so nothing stays displaced
    // or is deactivated by the old fade.
    Tweens::Kill(*this);
    if (CanvasGroup) {
        Tweens::Kill(*CanvasGroup);
        CanvasGroup->Alpha = 0;
        CanvasGroup->Interactable = false;
    }
    GameHome::PlaySwoosh();
    Timeline& show = Tweens::Sequence(*this);
    if (Panels) {
        Tweens::Kill(*Panels);
        Panels->SetLocalPosition(panelsRest_ - Vec3(0, PanelsDrop, 0));
        show.Join(Tweens::LocalMove(*Panels, panelsRest_, ShowSeconds));
    }
    if (CanvasGroup)
        show.Join(Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 1.0f, ShowSeconds));
    Ref<GameHomeScreen> self(this);
    show.AppendCallback([self] {
        if (self && self->CanvasGroup)
            self->CanvasGroup->Interactable = true;
    });

    if (CustomizationButtonsContainer) {
        GameHome::ClearChildren(*CustomizationButtonsContainer);
        for (const CustomizationData& customization : gameData.Customizations) {
            if (!customization.ButtonTemplate)
                continue;
            Node& button = GameHome::Create(*CustomizationButtonsContainer, customization.ButtonTemplate);
            if (auto* component = button.GetInChildren<CustomizationButton>(true))
                component->SetGameMode(gameMode);
        }
    }
    if (HowToPlayButton)
        HowToPlayButton->GetNode().SetActive(gameData.HasHowToPlaySlides());
    if (CustomizationsContent)
        CustomizationsContent->SetActive(gameData.HasCustomizations());

    const bool leagues = gameMode == GameMode::Leagues &&
                         (RemoteConfigManager::GetBool(RemoteConfigManager::LEAGUES_SHOW_INFO_BEFORE_RANKED) ||
                          Leagues::LeaguesPersistence::Get(gameData.Id).GlobalMatchStarts.Value() > 0);
    if (LeaguesPanel) {
        GameHome::ClearChildren(*LeaguesPanel);
        LeaguesPanel->SetActive(leagues);
        if (leagues)
            Screens::Call("CreateLeaguesPanel", Screens::CreateLeaguesPanel, *LeaguesPanel, gameData);
    }
    if (LeaguesPanel && leagues) {
        // The panel stands on the holder's bottom edge, just above Play.
        for (int i = 0; i < LeaguesPanel->ChildCount(); ++i)
            if (!LeaguesPanel->Child(i).IsDestroying())
                if (Ui::Rect* rect = Ui::FindRect(LeaguesPanel->Child(i))) {
                    const Vec2 size = rect->Size();
                    rect->SetAnchor(Ui::Anchor::Bottom);
                    rect->SetSize(size);
                    rect->SetPosition({0, 0});
                }
    }
    containerY_ = leagues ? CONTAINER_Y_LEAGUES : CONTAINER_Y_DEFAULT;
    if (Container) {
        Vec3 at = Container->LocalPosition();
        at.y = containerY_;
        Container->SetLocalPosition(at);
    }
    fittedFor_ = Vec3(0);
    Ui::Layout::Force();
    FitContainer();
}

void GameHomeScreen::Hide() {
    Tweens::Kill(*this);
    waiting_ = false;
    if (!CanvasGroup) {
        GetNode().SetActive(false);
        sets_.Release();
        return;
    }
    CanvasGroup->Interactable = false;
    Tweens::Kill(*CanvasGroup);
    Ref<GameHomeScreen> self(this);
    Timeline& hide = Tweens::Sequence(*this);
    hide.Append(Tweens::To(*CanvasGroup, CanvasGroup->Alpha, 0.0f, HideSeconds));
    hide.AppendCallback([self] {
        if (self) {
            self->GetNode().SetActive(false);
            self->sets_.Release();
        }
    });
}

void GameHomeScreen::Play() {
    if (!gameData_ || (startDialog_ && startDialog_->ActiveInHierarchy()) || SceneManager::LoadPending())
        return;
    GameHome::PlayClick();
    const GameData& game = *gameData_;
    const GameMode mode = gameMode_;
    Ref<GameHomeScreen> self(this);
    if (mode == GameMode::StandardBot) {
        const NodeTemplate& dialogTemplate = AppConfig::Instance().BotDifficultyDialogTemplate;
        if (!dialogTemplate) {
            Log::Warning("Game home: no bot level dialog; the match starts at the last level.");
            FlowController::StartBotGame(game, GamesPersistence::Get(game.Id).LastBotDifficulty.Value());
            return;
        }
        Node& parent = GameHome::DialogParent();
        Node& root = GameHome::Create(parent, dialogTemplate);
        startDialog_ = root;
        if (auto* dialog = root.Get<BotDifficultyDialog>())
            dialog->Show(game, [self, &game](BotDifficulty difficulty) {
                if (!self)
                    return;
                self->HowToPlayStep(game, [self, &game, difficulty] {
                    if (!self)
                        return;
                    self->HookStep(game, GameMode::StandardBot,
                                   [&game, difficulty] { FlowController::StartBotGame(game, difficulty); });
                });
            });
        return;
    }
    HowToPlayStep(game, [self, &game, mode] {
        if (!self)
            return;
        self->HookStep(game, mode, [&game, mode] { FlowController::StartGame(game, mode); });
    });
}

void GameHomeScreen::HowToPlayStep(const GameData& gameData, std::function<void()> next) {
    if (!FlowController::ShouldShowHowToPlay(gameData)) {
        next();
        return;
    }
    if (HowToPlay::HowToPlayDialog* dialog = HowToPlay::Open(gameData, std::move(next)))
        startDialog_ = dialog->GetNode();
}

void GameHomeScreen::HookStep(const GameData& gameData, GameMode mode, std::function<void()> next) {
    gameData.RunGameStarter(std::move(next), mode);
}

void GameHomeScreen::OnLateFrame() {
    if (waiting_ && sets_.Ready()) {
        waiting_ = false;
        ShowNow();
    }
    FitContainer();
}

void GameHomeScreen::FitContainer() {
    if (!Container)
        return;
    Ui::Rect* root = Ui::FindRect(GetNode());
    Ui::Rect* content = Ui::FindRect(*Container);
    if (!root || !content)
        return;
    float panel = 0;
    if (IsLeaguesPanelShown())
        for (int i = 0; i < LeaguesPanel->ChildCount(); ++i)
            if (!LeaguesPanel->Child(i).IsDestroying())
                if (Ui::Rect* rect = Ui::FindRect(LeaguesPanel->Child(i)))
                    panel = std::max(panel, rect->Height() + Theme::Gap);
    const Vec3 key(root->Height(), content->Height(), panel + containerY_);
    if (key == fittedFor_)
        return;
    fittedFor_ = key;
    // The content sits at its own height where there is room, and always between the top bar and what is above
    // Play (the leagues panel, when shown), shrunk when the screen is too short for it.
    const float top = root->Height() / 2 - TopBarRoom;
    const float bottom = -root->Height() / 2 + PlayRoom + panel;
    const float height = content->Height();
    const float scale = height > 0 ? std::clamp((top - bottom) / height, 0.4f, 1.0f) : 1.0f;
    const float half = height * scale / 2;
    const float y =
        bottom + half <= top - half ? std::clamp(containerY_, bottom + half, top - half) : (top + bottom) / 2;
    Container->SetLocalScale(Vec3(scale, scale, 1));
    Vec3 at = Container->LocalPosition();
    at.y = y;
    Container->SetLocalPosition(at);
}

Node& BuildGameHomeScreen(Node& parent) {
    Wiring wiring;
    Node& root = GameHome::Element(parent, "GameHomeScreen");
    Ui::RectOf(root).Fill();
    auto& group = root.Add<Ui::Group>();
    auto& ground = root.Add<Ui::ImageView>();
    ground.Tint = Theme::Night; // also takes every touch, so the home list behind stays still

    // Soft light behind the game's picture.
    Node& rays = GameHome::Element(root, "Rays");
    GameHome::Place(rays, Ui::Anchor::Center, {1500, 1500}, {0, 200});
    auto& raysImage = rays.Add<Ui::ImageView>();
    raysImage.SetSprite(Assets::Sprite("Rays"));
    raysImage.Tint = Colors::White.WithAlpha(0.06f);
    raysImage.HitTarget = false;
    Tweens::Rotate(rays, -360.0f, 40.0f).Relative().Ease(Ease::Linear).Loops(-1, LoopKind::Incremental);

    Node& panels = GameHome::Element(root, "Panels");
    Ui::RectOf(panels).Fill();

    Node& container = Ui::Column(panels, {.Spacing = 40});
    container.SetName("Container");
    Ui::Place(container, Ui::Anchor::Center, {0, GameHomeScreen::CONTAINER_Y_DEFAULT});
    static const GameData placeholder;
    Ui::ImageView& thumbnail = GameHome::Thumbnail(container, placeholder, {760, 760});
    Ui::TextView& title = Ui::Label(container, "",
                                    {.Size = Theme::Type::Display,
                                     .Color = Theme::Light,
                                     .Display = true,
                                     .Width = 960,
                                     .ShrinkToFit = true,
                                     .Shadow = Theme::Ink});
    title.GetNode().SetName("TitleText");

    Node& options = Ui::Card(container, {.Size = {940, 0}, .Padding = 36, .Spacing = 20});
    options.SetName("CustomizationsContent");
    Ui::Label(options, "OPTIONS", {.Size = Theme::Type::Small, .Color = Theme::Muted, .Display = true});
    Node& buttons = Ui::Row(options, {.Spacing = Theme::Gap});
    buttons.SetName("CustomizationButtonsContainer");
    // The card is the column's child; its content node is what Card returned.
    Node* optionsCard = &options;
    while (optionsCard->Parent() && optionsCard->Parent() != &container)
        optionsCard = optionsCard->Parent();

    Node& leagues = GameHome::Element(panels, "LeaguesPanel");
    GameHome::Place(leagues, Ui::Anchor::Bottom, {980, 0}, {0, PlayRoom});
    leagues.SetActive(false);

    Ui::Button& play =
        Ui::TextButton(panels, "Play", Style::Primary,
                       {.Width = 640, .Height = 170, .TextSize = Theme::Type::Title, .Icon = "IconPlay"});
    play.GetNode().SetName("PlayButton");
    Ui::Place(play.GetNode(), Ui::Anchor::Bottom, {0, Theme::Margin + 40});

    Ui::Button& back = Ui::IconButton(panels, "IconBack", Style::Paper);
    back.GetNode().SetName("BackButton");
    Ui::Place(back.GetNode(), Ui::Anchor::TopLeft, {Theme::Margin, -Theme::Margin});
    Ui::Button& help = Ui::IconButton(panels, "IconHelp", Style::Blue);
    help.GetNode().SetName("HowToPlayButton");
    Ui::Place(help.GetNode(), Ui::Anchor::TopRight, {-Theme::Margin, -Theme::Margin});

    auto& screen = root.Add<GameHomeScreen>();
    screen.CanvasGroup = group;
    screen.BackgroundImage = thumbnail;
    screen.TitleText = title;
    screen.HowToPlayButton = help;
    screen.PlayButton = play;
    screen.BackButton = back;
    screen.Container = container;
    screen.Panels = panels;
    screen.CustomizationsContent = *optionsCard;
    screen.CustomizationButtonsContainer = buttons;
    screen.LeaguesPanel = leagues;
    root.SetActive(false);
    return root;
}

GameHomeScreen* ShowGameHome(const GameData& gameData, GameMode gameMode) {
    SceneContext* context = SceneContext::Instance();
    if (!context) {
        Log::Warning("Game home: the open scene has no context; {} is not shown.", gameData.Id);
        return nullptr;
    }
    GameHomeScreen* screen = context->GameHomeScreen ? context->GameHomeScreen->Get<GameHomeScreen>() : nullptr;
    if (!screen) {
        Node& root = BuildGameHomeScreen(context->DialogsParentOrRoot());
        context->GameHomeScreen = root;
        screen = root.Get<GameHomeScreen>();
    }
    screen->Show(gameData, gameMode);
    return screen;
}

} // namespace Zintworks::Duomino

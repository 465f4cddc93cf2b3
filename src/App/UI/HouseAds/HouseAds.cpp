/*
 * Draws the game's own full-screen and banner ads on the service overlay and reports how each
 * full-screen one ended. One process-wide State holds the list of games, the turn counter that
 * both kinds of ad draw from, and references to what is on screen. A rewarded ad also carries a
 * RewardTimer on its dialog: the timer counts, the close button settles whether the reward is
 * earned, and the dialog's OnHidden passes that answer to the caller. The banner is built at its
 * first showing and after that only switched on and off.
 */
#include "App/UI/HouseAds/HouseAds.hpp"

#include "App/UI/ServiceOverlay/Overlay.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Group.hpp"

#include <cmath>

namespace Zintworks::Duomino::HouseAds {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;
using ServiceScreens::OverlayDialog;

namespace {

struct State {
    // Never empty: it starts with the fallback, and SetGames puts the fallback in place of an
    // empty list. NextGame divides by its size and relies on this.
    std::vector<AdGame> Games = FallbackGames();
    std::size_t Next = 0; // the game the next ad shows
    Ref<Node> Fullscreen;
    Ref<Ui::Button> Close;
    Ref<Node> Banner;
};
State& S() {
    // Built on the first call, so the fallback list and its theme colours are not made during
    // static start-up unless something asks for them then.
    static State state;
    return state;
}

// The reference points into the list and is good only until SetGames replaces it, so use it while
// building and do not keep it in a callback. With three games, a counter of 4 gives index 1, the
// second game.
const AdGame& NextGame() {
    State& s = S();
    const AdGame& game = s.Games[s.Next % s.Games.size()];
    ++s.Next;
    return game;
}

// Counts the reward down on real time (an ad pauses the game) and says when it is earned.
class RewardTimer final : public Component {
public:
    Ref<Ui::TextView> Text;
    Ref<Ui::ImageView> Bar;
    Ref<Ui::Group> Pill;
    float Left = RewardSeconds;
    bool Earned() const { return Left <= 0; }

protected:
    void OnFrame() override {
        // Time stops counting once the ad is closing, so a reward cannot be earned during the
        // fade. The dialog must carry an OverlayDialog on the same node; ShowFullscreen adds it
        // right after this timer.
        if (Earned() || GetNode().Get<OverlayDialog>()->IsHiding())
            return;
        // Comparing rounded-up seconds changes the text and ticks only when a whole second is
        // crossed: from 4.02 to 3.99 the values are 5 and 4, so it reads 4. A long frame that
        // skips several seconds ticks once.
        const int before = static_cast<int>(std::ceil(Left));
        Left -= Time::RealDelta();
        const int after = static_cast<int>(std::ceil(Left));
        if (Bar)
            Bar->FillAmount = std::clamp(1 - Left / RewardSeconds, 0.0f, 1.0f);
        if (Earned()) {
            if (Text)
                Text->SetText("Reward earned");
            ServiceScreens::PlaySound("Coin");
            if (Ui::TextView* text = Text.Get()) {
                text->Tint = Theme::Green.Lip;
                // The text's parent is the whole pill, so the plate grows along with the words: up
                // to 1.12 and back in two steps of 0.12 s.
                Tweens::Scale(*text->GetNode().Parent(), 1.12f, 0.12f)
                    .Loops(2, LoopKind::Yoyo)
                    .IgnoreTimeScale()
                    .ProcessWide();
            }
        } else if (after != before) {
            if (Text)
                Text->SetText("Reward in " + std::to_string(after) + " s");
            ServiceScreens::PlaySound("Tick", 0.6f);
        }
    }
};

// A game's picture on its coloured plate, with the rays turning slowly behind.
void Showcase(Ui::Parent parent, const AdGame& game, float size) {
    Node& stage = Ui::Column(parent, {.Spacing = 0, .Size = size});
    Ui::RectOf(stage).SetWidth(size);
    // The pictures hang from this plain node rather than from the column, so they can lie on top
    // of each other, placed by anchor. They are added from back to front.
    Node& free = stage.AddChild("Stage");
    Ui::RectOf(free).SetSize({size, size});
    auto& rays = Ui::Image(free, "Rays", {.Size = {size, size}, .Tint = Theme::Light.WithAlpha(0.35f)});
    Ui::Place(rays.GetNode(), Ui::Anchor::Center);
    Tweens::Rotate(rays.GetNode(), -360.0f, 24).Relative().Ease(Ease::Linear).Loops(-1).IgnoreTimeScale().ProcessWide();
    // Plate and face are the same size but 16 units apart in height (-10 and 6), so the accent
    // colour shows as a rim below the light disc. At size 720 both are about 475 across and the
    // picture about 317.
    auto& plate = Ui::Image(free, "RoundButton", {.Size = {size * 0.66f, size * 0.66f}, .Tint = game.Accent});
    Ui::Place(plate.GetNode(), Ui::Anchor::Center, {0, -10});
    auto& face = Ui::Image(free, "RoundButton", {.Size = {size * 0.66f, size * 0.66f}, .Tint = Theme::Light});
    Ui::Place(face.GetNode(), Ui::Anchor::Center, {0, 6});
    auto& picture = Ui::Image(free, std::string_view(game.Thumbnail), {.Size = {size * 0.44f, size * 0.44f}});
    Ui::Place(picture.GetNode(), Ui::Anchor::Center, {0, 6});
    Tweens::Scale(picture.GetNode(), 1.06f, 0.9f)
        .Ease(Ease::InOutSine)
        .Loops(-1, LoopKind::Yoyo)
        .IgnoreTimeScale()
        .ProcessWide();
}

} // namespace

// Must return at least one game, as State and SetGames both lean on it to keep the list filled.
std::vector<AdGame> FallbackGames() {
    return {
        {"Tic Tac Toe", "Fellow", Theme::Rgb(0xFF8A5B), Theme::Red.Face},
        {"Stacks", "Coin", Theme::Rgb(0x3FB8AF), Theme::Yellow.Face},
        {"Spin Wars", "LogoMark", Theme::Rgb(0x5B7CFF), Theme::SecondaryAction.Face},
    };
}

// Starts the turns again from the first game. Ads already built are not redrawn, and references
// taken from Games() into the old list must not be used after this.
void SetGames(std::vector<AdGame> games) {
    State& s = S();
    s.Games = games.empty() ? FallbackGames() : std::move(games);
    s.Next = 0;
}

const std::vector<AdGame>& Games() {
    return S().Games;
}

Node* FullscreenNode() {
    return S().Fullscreen.Get();
}
Ui::Button* CloseButton() {
    return S().Close.Get();
}
Node* BannerNode() {
    return S().Banner.Get();
}

void ShowFullscreen(bool rewarded, std::function<void()> opened, std::function<void(bool earned)> closed) {
    State& s = S();
    // An ad that is already fading does not block a new one. It still reports to its own caller,
    // because its callbacks hold their own references and do not read State.
    if (s.Fullscreen && !s.Fullscreen->Get<OverlayDialog>()->IsHiding()) {
        // One at a time: the one up stays, and this one ends unshown and unpaid.
        Log::Warning("House ads: an ad is already on screen; the new one is not shown.");
        // The refused call is answered at once, before this function returns, and its `opened` is
        // not run.
        if (closed)
            closed(false);
        return;
    }
    const AdGame& game = NextGame();
    Node& dialog = Ui::Dialog(ServiceScreens::OverlayCanvas(), {.Scrim = game.Ground});
    dialog.SetName(rewarded ? "RewardedAd" : "InterstitialAd");
    Node* safe = nullptr;
    {
        Wiring wiring;
        // The contents go under this node, which follows the safe area, while the dialog's
        // coloured ground still covers the whole screen.
        safe = &dialog.AddChild("Safe");
        Ui::RectOf(*safe).Fill();
        safe->Add<Ui::FitSafeArea>();
    }

    // The corner: what this is, and the way out.
    auto& tag = Ui::Pill(*safe, "AD",
                         {.Face = Theme::Ink.WithAlpha(0.35f), .Text = Theme::Light, .TextSize = Theme::Type::Small});
    // Ui::Pill hands back the text inside, so the pill itself is reached through the parent, here
    // and for the reward pill below.
    Ui::Place(*tag.GetNode().Parent(), Ui::Anchor::TopLeft, {Theme::Margin, -Theme::Margin - 30});
    Ui::Button& close = Ui::IconButton(*safe, "IconClose", Style::Paper);
    close.GetNode().SetName("Close");
    Ui::Place(close.GetNode(), Ui::Anchor::TopRight, {-Theme::Margin, -Theme::Margin});

    // The game itself.
    Node& middle = Ui::Column(*safe, {.Spacing = 24});
    Ui::Place(middle, Ui::Anchor::Center, {0, 60});
    Ui::Label(middle, "FROM THE COLLECTION",
              {.Size = Theme::Type::Small, .Color = Theme::Light.WithAlpha(0.85f), .Display = true});
    Showcase(middle, game, 720);
    Ui::Title(middle, game.Name, {.Size = Theme::Type::Display, .Color = Theme::Light});
    Ui::Label(middle, "Find it on the home screen of Duomino.", {.Color = Theme::Light, .Width = 860});

    // Stays null for an ad without a reward; the close handler then finds no timer and settles on
    // false.
    RewardTimer* reward = nullptr;
    if (rewarded) {
        Node& bottom = Ui::Column(*safe, {.Spacing = 22});
        Ui::Place(bottom, Ui::Anchor::Bottom, {0, 140});
        // Has to agree with RewardSeconds: the timer leaves this text alone until the first whole
        // second has passed, and then writes 4.
        auto& text = Ui::Pill(bottom, "Reward in 5 s", {.Icon = "Coin", .Face = Theme::Paper, .Text = Theme::Ink});
        text.GetNode().Parent()->SetName("Reward");
        Node& track = Ui::Row(bottom, {.Spacing = 0});
        track.SetName("Track");
        auto& well = Ui::Image(track, "Pill", {.Size = {620, 36}, .Tint = Theme::Ink.WithAlpha(0.3f)});
        well.PreserveAspect = false;
        // Centred in the 620 by 36 well, the bar leaves 12 units free at each end and 10 above and
        // below.
        auto& bar = Ui::Image(well.GetNode(), "White", {.Size = {596, 16}, .Tint = Theme::Yellow.Face});
        bar.PreserveAspect = false;
        bar.Fill = FillMethod::Horizontal;
        bar.FillAmount = 0;
        Ui::Place(bar.GetNode(), Ui::Anchor::Center);
        reward = &dialog.Add<RewardTimer>();
        reward->Text = text;
        reward->Bar = bar;
    }

    auto& overlay = dialog.Add<OverlayDialog>();
    // Carries the result from the press to the end of the fade, which happen at different times.
    // If the dialog is hidden in some other way, it stays false and the ad ends unpaid.
    auto earned = std::make_shared<bool>(false);
    overlay.OnHidden = [closed = std::move(closed), earned] {
        if (closed)
            closed(*earned);
    };
    // What the ad pays is settled when the close is pressed, not when the fade ends.
    close.OnClick = [hide = Ref<OverlayDialog>(overlay), pay = Ref<RewardTimer>(reward), earned] {
        // A second press during the fade must not settle the result again.
        if (!hide || hide->IsHiding())
            return;
        *earned = pay && pay->Earned();
        ServiceScreens::PlaySound("Click");
        hide->Hide();
    };
    // State is filled before `opened` runs, so the caller can already reach the ad and its close
    // button from there.
    s.Fullscreen = dialog;
    s.Close = close;
    ServiceScreens::PlaySound("Pop");
    if (opened)
        opened();
}

void SetBannerVisible(bool visible) {
    State& s = S();
    if (!visible) {
        if (s.Banner)
            s.Banner->SetActive(false);
        return;
    }
    // Only the first showing takes a turn from the games; later ones bring back the same strip
    // with the same game. If the strip has been destroyed, the reference reads as empty and a new
    // one is built.
    if (!s.Banner) {
        const AdGame& game = NextGame();
        Node& strip = ServiceScreens::OverlayLayer().AddChild("Banner");
        {
            Wiring wiring;
            Ui::Rect& rect = Ui::RectOf(strip);
            rect.SetAnchor(Ui::Anchor::FillBottom);
            rect.SetHeight(BannerHeight);
            auto& face = strip.Add<Ui::ImageView>();
            face.SetSprite(Assets::Sprite("White"));
            face.Tint = game.Ground; // the game's own ground, so the strip stands out from the screen it is on
            // The width of 0 is only a placeholder, since the FillTop anchor stretches the line
            // across the strip; the height is set again once that anchor is in place.
            auto& edge = Ui::Image(strip, "White", {.Size = {0, 8}, .Tint = Theme::Ink.WithAlpha(0.35f)});
            edge.PreserveAspect = false;
            Ui::RectOf(edge.GetNode()).SetAnchor(Ui::Anchor::FillTop);
            Ui::RectOf(edge.GetNode()).SetHeight(8);
            Node& row = Ui::Row(strip, {.Spacing = 28});
            // The edge takes the top 8 of the 180 units, so the middle of what remains is 4 units
            // below the strip's own middle.
            Ui::Place(row, Ui::Anchor::Center, {0, -4});
            Node& plate = Ui::Row(row, {.Spacing = 0});
            auto& dot = Ui::Image(plate, "RoundButton", {.Size = {120, 120}, .Tint = game.Accent});
            auto& thumb = Ui::Image(dot.GetNode(), std::string_view(game.Thumbnail), {.Size = {84, 84}});
            Ui::Place(thumb.GetNode(), Ui::Anchor::Center);
            Node& words = Ui::Column(row, {.Spacing = 2, .Alignment = Ui::Align::Left});
            Ui::Label(words, game.Name,
                      {.Size = Theme::Type::Heading, .Color = Theme::Light, .Display = true, .Align = TextAlign::Left});
            Ui::Label(words, "Play it in Duomino",
                      {.Size = Theme::Type::Small, .Color = Theme::Light.WithAlpha(0.75f), .Align = TextAlign::Left});
            auto& tag =
                Ui::Pill(row, "AD",
                         {.Face = Theme::Light.WithAlpha(0.18f), .Text = Theme::Light, .TextSize = Theme::Type::Small});
            (void)tag;
        }
        s.Banner = strip;
    }
    s.Banner->SetActive(true);
}

} // namespace Zintworks::Duomino::HouseAds

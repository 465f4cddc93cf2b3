/*
 * Builds the store page and the coins-received dialog in code and runs their opening and closing.
 * Each Create puts its component on the root of a new dialog, keeps references to the parts that
 * are needed later, ties the button to Hide and returns without showing, so Show has to follow.
 * The store page simply fades out, while the coins dialog first plays its claim with the two
 * balances that Show stored. Button handlers and delayed steps hold a Ref to the component and
 * test it, because the dialog may be gone by the time they run.
 */
#include "App/Meta/Store/StoreScreens.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/UI/Dialogs/CommonDialogs.hpp"
#include "App/UI/Screens.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"

namespace Zintworks::Duomino::Store {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

void LoadArt() {
    // The static is set up on the first call only, so each builder can call this freely: one load
    // happens and the handle is held until the process ends.
    static const Assets::SetHandle art = Assets::Load("Store");
    (void)art;
}

namespace {

// One line of the "how to earn" card: a round icon on its colour, a title and a sentence.
void EarnRow(Node& parent, const char* icon, Ui::Swatch swatch, std::string_view title, std::string_view sentence) {
    Node& row = Ui::Row(parent, {.Spacing = 28, .Alignment = Ui::Align::Left});
    Node& badge = row.AddChild("Badge");
    Ui::RectOf(badge).SetSize({120, 120});
    badge.Add<Ui::LayoutElement>().PreferredWidth = 120;
    // The lip is added before the face so that the face covers it. With the lip 6 below the centre
    // and the face 2 above, 8 units of lip stay visible under the face as a raised edge.
    auto& lip = Ui::Image(badge, "RoundButton", {.Size = {120, 120}, .Tint = swatch.Lip});
    Ui::Place(lip.GetNode(), Ui::Anchor::Center, {0, -6});
    auto& face = Ui::Image(badge, "RoundButton", {.Size = {120, 120}, .Tint = swatch.Face});
    Ui::Place(face.GetNode(), Ui::Anchor::Center, {0, 2});
    auto& glyph = Ui::Image(badge, std::string_view(icon), {.Size = {70, 70}, .Tint = Theme::Light});
    Ui::Place(glyph.GetNode(), Ui::Anchor::Center, {0, 2});
    Node& words = Ui::Column(row, {.Spacing = 2, .Alignment = Ui::Align::Left});
    Ui::Label(words, title, {.Size = Theme::Type::Heading, .Display = true, .Align = TextAlign::Left, .Width = 600});
    Ui::Label(words, sentence,
              {.Size = Theme::Type::Small, .Color = Theme::Muted, .Align = TextAlign::Left, .Width = 600});
}

} // namespace

// --- Store screen
// ------------------------------------------------------------------------------------------------------

StoreScreen& StoreScreen::Create(Node& parent) {
    LoadArt();
    Wiring wiring;
    // A page of its own: its ground hides the home beneath, whose header would show a second balance through it.
    Node& root = Ui::Dialog(parent, {.Scrim = Theme::Night});
    root.SetName("StoreScreen");
    auto& screen = root.Add<StoreScreen>();
    screen.Popup = *root.Get<Ui::Popup>();
    screen.CanvasGroup = *root.Get<Ui::Group>();

    Node& safe = root.AddChild("Safe");
    Ui::RectOf(safe).Fill();
    safe.Add<Ui::FitSafeArea>();

    // The top bar: the close button on the left, as on every page, the title, the balance on the right, where the
    // home keeps it.
    Node& top = safe.AddChild("TopBar");
    Ui::RectOf(top).SetAnchor(Ui::Anchor::FillTop);
    Ui::RectOf(top).SetHeight(200);
    Ui::Button& close = Widgets::CloseButton(top);
    Ui::Place(close.GetNode(), Ui::Anchor::Left, {Theme::Margin, 0});
    Ui::TextView& title = Ui::Title(top, "STORE", {.Size = Theme::Type::Title, .Color = Theme::Light});
    Ui::Place(title.GetNode(), Ui::Anchor::Center);
    title.ShadowColor = Theme::Ink.WithAlpha(0.5f);
    // The false keeps a tap on the balance from opening the store, which is already on screen
    // here.
    auto& bar = CoinsBar::Create(top, false);
    Ui::Place(bar.GetNode(), Ui::Anchor::Right, {-Theme::Margin, 0});
    screen.CloseButton = close;

    // The panels, in a scroll so that a short screen reaches them all.
    Ui::ScrollView& scroll = Ui::Scroll(safe, {.Spacing = 40, .Padding = {90, 90, 20, 80}});
    // The 200 keeps the panels clear of the top bar, whose height is also 200; change the two
    // together.
    Ui::RectOf(scroll.GetNode()).Fill({0, 0, 200, 0});
    scroll.GetNode().SetName("Panels");
    screen.Panels = scroll.GetNode();
    Node& panels = scroll.Content->GetNode();

    // The entry is empty until Install has filled it, and the page then goes without the tile. The
    // returned pointer, null when there is no tile, is not needed, as the tile is built under the
    // panels.
    if (Screens::CreateFreeCoinsStoreTile)
        Screens::CreateFreeCoinsStoreTile(panels);

    Node& earn = Ui::Card(panels, {.Size = {900, 0}, .Padding = 40});
    Ui::Title(earn, "MORE COINS", {.Size = Theme::Type::Heading + 8, .Color = Theme::SecondaryAction.Face});
    EarnRow(earn, "IconTrophy", Theme::PrimaryAction, "Win matches",
            "Every win can drop coins or a new look for your games.");
    EarnRow(earn, "IconCalendar", Theme::Green, "Spin every day", "The daily spin always lands on a prize.");
    EarnRow(earn, "IconTrendUp", Theme::Blue, "Climb the leagues", "Each promotion pays 300 coins.");

    Node& spend = Ui::Card(panels, {.Size = {900, 0}, .Padding = 40});
    Ui::Title(spend, "SPEND THEM", {.Size = Theme::Type::Heading + 8, .Color = Theme::Blue.Face});
    // The sentence is chosen once, while the page is built: with 0 unlocked games it promises the
    // free unlock, from 1 on it shows the general text. An unlock made later shows in the next
    // page that is created.
    EarnRow(spend, "IconLock", Theme::Yellow, "Unlock games",
            Persistence::UnlockedGames().Value() == 0 ? "Your first unlock is free."
                                                      : "Open new games for the whole table.");
    EarnRow(spend, "IconShuffle", Theme::Red, "Roll the item machine", "Win avatars, skins, boards and themes.");

    Ref<StoreScreen> self(screen);
    close.OnClick = [self] {
        if (self)
            self->Hide();
    };
    return screen;
}

void StoreScreen::Show() {
    // Set before Popup->Show so that this fade uses it; Hide leaves another value in the same
    // field.
    Popup->FadeSeconds = ShowSeconds;
    Popup->Show();
    CanvasGroup->Interactable = false;
    Ref<StoreScreen> self(*this);
    // Within these 0.25 seconds the page may have been destroyed or told to close. The IsOpen test
    // keeps a page that is no longer open from answering to taps again.
    Tweens::DelayedCall(*this, ShowSeconds, [self] {
        if (self && self->Popup && self->Popup->IsOpen())
            self->CanvasGroup->Interactable = true;
    });
    if (Node* panels = Panels.Get()) {
        // The layout must run before the position is read, or the slide could end at a place the
        // panels had before they were laid out. With a rest height of 0 they start at -1100 and
        // reach 0 as the fade ends.
        Ui::Layout::Force();
        Node& slide = *panels;
        const Vec3 rest = slide.LocalPosition();
        slide.SetLocalPosition(rest - Vec3(0, SlideDistance, 0));
        Tweens::LocalMoveY(slide, rest.y, ShowSeconds).IgnoreTimeScale();
    }
    PlayUiSound(AppConfig::Instance().SwooshSound1, 0.6f);
}

// A second tap on the close button during the fade is ignored, so the fade is not started anew.
void StoreScreen::Hide() {
    if (!Popup || Popup->IsHiding())
        return;
    Popup->FadeSeconds = 0.2f;
    Popup->Hide();
}

// --- Coins received --------------------------------------------------------------------------------------------------

PurchaseCompletedDialog& PurchaseCompletedDialog::Create(Node& parent) {
    LoadArt();
    Wiring wiring;
    Node& root = Ui::Dialog(parent);
    root.SetName("PurchaseCompletedDialog");
    auto& dialog = root.Add<PurchaseCompletedDialog>();
    dialog.Popup = *root.Get<Ui::Popup>();
    dialog.CanvasGroup = *root.Get<Ui::Group>();

    Node& card = Ui::Card(root, {.Size = {860, 0}, .Header = "COINS RECEIVED!", .HeaderStyle = Style::Green});
    card.Add<FitToParentHeight>();
    // This bar is the dialog's own: Show sets it to the balance before the reward, and Hide makes
    // it count up to the new one.
    auto& bar = CoinsBar::Create(card, false, false);
    dialog.Bar = bar;

    Node& stage = card.AddChild("Stage");
    Ui::RectOf(stage).SetSize({420, 320});
    // The layout reserves 420 by 320 only. The rays are 520 square and centred, so they reach 50
    // units past the stage at each side and 100 above and below without pushing the rest of the
    // card away.
    auto& stageSize = stage.Add<Ui::LayoutElement>();
    stageSize.PreferredWidth = 420;
    stageSize.PreferredHeight = 320;
    auto& rays = Ui::Image(stage, "Rays", {.Size = {520, 520}, .Tint = Theme::Yellow.Face.WithAlpha(0.7f)});
    Ui::Place(rays.GetNode(), Ui::Anchor::Center);
    // A relative full turn ends at the angle where it began, and the linear ease keeps the speed
    // even, so the endless loop shows no seam. One turn takes 16 seconds, or 22.5 degrees a
    // second.
    Tweens::Rotate(rays.GetNode(), -360.0f, 16).Relative().Ease(Ease::Linear).Loops(-1).IgnoreTimeScale();
    auto& bag = Ui::Image(stage, Assets::Sprite("EmojiMoneyBag"), {.Size = {240, 240}});
    Ui::Place(bag.GetNode(), Ui::Anchor::Center);
    Tweens::Scale(bag.GetNode(), 1.07f, 0.8f).Ease(Ease::InOutSine).Loops(-1, LoopKind::Yoyo).IgnoreTimeScale();

    Node& reward = Ui::Row(card, {.Spacing = 0});
    reward.SetName("CoinsReward");
    // The group gives the whole pill, icon and text together, one alpha that Hide can fade.
    dialog.CoinsReward = reward.Add<Ui::Group>();
    Ui::TextView& amount = Ui::Pill(reward, "0",
                                    {.Icon = Assets::Sprite("Coin"),
                                     .Face = Theme::Sand,
                                     .Text = Theme::Ink,
                                     .TextSize = Theme::Type::Display * 0.8f});
    dialog.CoinsRewardText = amount;

    Ui::Button& claim = Ui::TextButton(card, "Claim", Style::Primary, {.Width = 440});
    claim.GetNode().SetName("ClaimButton");
    dialog.ClaimButton = claim;
    Ref<PurchaseCompletedDialog> self(dialog);
    claim.OnClick = [self] {
        if (self)
            self->Hide();
    };
    return dialog;
}

// Takes the balances before and after the reward, not the amount: 250 and 550 show "300" on the
// pill while the bar starts at 250. Both are stored because the claim needs them later.
void PurchaseCompletedDialog::Show(int coinsFrom, int coinsTo) {
    coinsFrom_ = coinsFrom;
    coinsTo_ = coinsTo;
    Popup->Show();
    if (CoinsRewardText)
        CoinsRewardText->SetText(std::to_string(coinsTo - coinsFrom));
    if (Bar)
        Bar->SetCoins(coinsFrom);
    if (CoinsReward) {
        Node& reward = CoinsReward->GetNode();
        // The small scale is set at once, since the tween begins only after its delay of 0.1
        // seconds and the pill would otherwise show at full size first.
        reward.SetLocalScale(0.4f);
        Tweens::Scale(reward, 1.0f, 0.45f).Delay(0.1f).Ease(Ease::OutBack).IgnoreTimeScale();
    }
    PlayUiSound(AppConfig::Instance().PositiveFeedbackSound);
}

void PurchaseCompletedDialog::Hide() {
    if (claimed_ || !Popup || Popup->IsHiding())
        return;
    // The popup itself starts hiding only at the end of the sequence, so IsHiding alone would let
    // a second tap play the claim again. This flag closes that gap.
    claimed_ = true;
    CanvasGroup->Interactable = false;
    Ref<PurchaseCompletedDialog> self(*this);
    Timeline& sequence = Tweens::Sequence(*this);
    if (CoinsReward) {
        Node& reward = CoinsReward->GetNode();
        // Growth, fade and flying coins are joined into one step, so the coins leave while the
        // pill dissolves. The origin is measured when the callback runs, not when the sequence is
        // built.
        sequence.Append(Tweens::Scale(reward, 2.0f, 0.5f))
            .Join(Tweens::To(*CoinsReward, CoinsReward->Alpha, 0.0f, 0.5f))
            .JoinCallback([self] {
                if (self && self->Bar && self->CoinsRewardText)
                    self->Bar->ShowAnimation(self->coinsFrom_, self->coinsTo_,
                                             Ui::RectOf(self->CoinsRewardText->GetNode()).WorldCenter());
            });
    }
    // The wait leaves the bar time to count up. After the half second of the pill, the popup
    // starts to hide at 0.5 + 1.5 = 2 seconds, or at 1.5 if there is no pill.
    sequence.AppendInterval(1.5f).AppendCallback([self] {
        if (self && self->Popup)
            self->Popup->Hide();
    });
    sequence.IgnoreTimeScale();
}

} // namespace Zintworks::Duomino::Store

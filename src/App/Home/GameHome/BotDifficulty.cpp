/*
 * Builds and drives the dialog in which a player picks the bot's level before a game. Dragging,
 * tapping a stop's name and loading the stored level all end in DifficultySlider::MoveHandleTo,
 * which turns a world x into a value from 0 to 1 and reports it through OnValueChanged.
 * BotDifficultyDialog passes that value to the robot face, which blends from one expression to the
 * next, and to the level text, which switches at thresholds. Play stores the chosen level, hides
 * the dialog and only then runs the continuation given to Show.
 */
#include "App/Home/GameHome/BotDifficulty.hpp"

#include "App/Core/Persistence.hpp"
#include "App/Home/GameHome/GameHomeAssets.hpp"
#include "App/Home/GameHome/GameHomeUi.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

// The clamp keeps a factor outside 0 to 1 from pushing a channel past either colour. Alpha is
// blended like the other channels.
Color Blend(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.R + (to.R - from.R) * t, from.G + (to.G - from.G) * t, from.B + (to.B - from.B) * t,
            from.A + (to.A - from.A) * t};
}

// The three stops of the level, shared by the slider, the face and the text.
constexpr Color EasyStop = Theme::Green.Face;
constexpr Color MediumStop = Theme::Yellow.Face;
constexpr Color HardStop = Theme::Red.Face;

} // namespace

// --- Slider -------------------------------------------------------------------------------------------------------

void DifficultySlider::Ends(float& left, float& right) const {
    // Without a Background both ends stay 0, which the callers treat as a track of no length.
    // Otherwise the ends are in world units, so they compare directly with pointer positions.
    left = right = 0;
    if (!Background)
        return;
    const auto corners = Background->WorldCorners();
    left = corners[0].x;
    right = corners[2].x;
}

// Reads a position without moving the handle. The division also holds when the ends are reversed:
// with left 100 and right 0, x 75 gives -25 / -100 = 0.25. A track of no length gives 0 instead of
// dividing by zero.
float DifficultySlider::ValueAt(Vec3 worldPosition) const {
    float left, right;
    Ends(left, right);
    if (right == left)
        return 0;
    return std::clamp((worldPosition.x - left) / (right - left), 0.0f, 1.0f);
}

Color DifficultySlider::ColorAt(float value) const {
    if (value < 0.5f)
        return Blend(EasyColor, MediumColor, 2 * value);
    return Blend(MediumColor, HardColor, 2 * (value - 0.5f));
}

// Every change of the slider goes through here, so handle, Value, fill, listener and tint stay in
// step. Only the x of the position counts; the handle keeps its own y and z.
void DifficultySlider::MoveHandleTo(Vec3 worldPosition) {
    float left, right;
    Ends(left, right);
    const float x = std::clamp(worldPosition.x, std::min(left, right), std::max(left, right));
    if (Handle) {
        Vec3 at = Handle->WorldPosition();
        at.x = x;
        Handle->SetWorldPosition(at);
    }
    // Value is derived from the clamped x, not taken from the caller, so it ends as 0 whenever the
    // track has no length.
    Value = right == left ? 0 : std::clamp((x - left) / (right - left), 0.0f, 1.0f);
    if (FillTransform && Background) {
        // The fill runs from the track's left end to the handle, and is never shorter than its own round ends.
        Ui::Rect& fill = Ui::RectOf(*FillTransform);
        const float height = fill.Height();
        // Half a fill height is added at the middle so that the round end sits behind the handle.
        // With a 560 track and a height of 56 the width is 56 at value 0, 280 + 28 = 308 at 0.5
        // and 560 at 1.
        fill.SetWidth(std::max(height, Value * Background->Width() + height * (1 - Value)));
    }
    // Value has to be set before this call, because the dialog's listener reads the level back
    // through GetBotDifficulty.
    if (OnValueChanged)
        OnValueChanged(Value);
    const Color color = ColorAt(Value);
    if (Fill)
        Fill->Tint = color;
    if (InnerCircle)
        InnerCircle->Tint = color;
}

void DifficultySlider::SetValue(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy: SetValue(0.0f); break;
    case BotDifficulty::Medium: SetValue(0.5f); break;
    case BotDifficulty::Hard: SetValue(1.0f); break;
    }
}

// The value is turned into a world x and handed to MoveHandleTo, which computes Value again from
// it. The track must therefore have its final size and place before this is called.
void DifficultySlider::SetValue(float value) {
    Value = std::clamp(value, 0.0f, 1.0f);
    float left, right;
    Ends(left, right);
    Vec3 at = Handle ? Handle->WorldPosition() : Vec3(0);
    at.x = left + (right - left) * Value;
    MoveHandleTo(at);
}

// These bands name the level at any point of a drag or snap, while GetStickyValue decides where a
// release comes to rest. A handle held at 0.7 reads Hard, but let go there it glides to 0.5 and
// reads Medium.
BotDifficulty DifficultySlider::GetBotDifficulty() const {
    if (Value < 0.33f)
        return BotDifficulty::Easy;
    if (Value < 0.66f)
        return BotDifficulty::Medium;
    return BotDifficulty::Hard;
}

// Picks the nearest of the stops 0, 0.5 and 1, with the borders halfway between them: 0.2 goes to
// 0, 0.25 and 0.7 to 0.5, 0.75 to 1. All three results fall well inside the bands of
// GetBotDifficulty.
float DifficultySlider::GetStickyValue(float value) {
    if (value < 0.25f)
        return 0;
    if (value < 0.75f)
        return 0.5f;
    return 1;
}

void DifficultySlider::OnPointerDown(Ui::PointerEvent&) {
    // Taken so that the release comes here; a new touch stops a snap that is still running.
    Tweens::Kill(TweenId("DifficultySnap"));
}

void DifficultySlider::OnInitializeDrag(Ui::PointerEvent& event) {
    event.UseDragThreshold = false;
}

void DifficultySlider::OnDrag(Ui::PointerEvent& event) {
    MoveHandleTo(event.WorldPosition);
}

// The target comes from the release position, not from Value, so a plain tap on the track moves
// the handle too although no drag preceded it.
void DifficultySlider::OnPointerUp(Ui::PointerEvent& event) {
    SnapTo(GetStickyValue(ValueAt(event.WorldPosition)));
}

// Starts from the current Value, so a snap that replaces a running one goes on from where the
// handle is. The old tween is killed first, or both would set the value in turn. Every step goes
// through SetValue, so the face and text follow the glide.
void DifficultySlider::SnapTo(float target) {
    Ref<DifficultySlider> self(this);
    Tweens::Kill(TweenId("DifficultySnap"));
    Tweens::FromTo(*this, Value, target, SnapSeconds, [self](const float& v) {
        if (self)
            self->SetValue(v);
    }).Id("DifficultySnap");
    GameHome::PlayClick();
}

void DifficultySlider::OnEnable() {
    if (!Handle)
        return;
    // An earlier pulse is stopped and the scale put back to 1 before the new one starts; otherwise
    // a handle caught in mid-pulse would swing between its current scale and 1.1.
    Tweens::Kill(*Handle);
    Handle->SetLocalScale(1.0f);
    Tweens::Scale(*Handle, 1.1f, PulseSeconds).Loops(-1, LoopKind::Yoyo).Ease(Ease::InOutSine);
}

void DifficultySlider::OnDisable() {
    if (Handle)
        Tweens::Kill(*Handle);
}

// --- Robot face ---------------------------------------------------------------------------------------------------

void DifficultyBot::Set(BotDifficulty difficulty) {
    switch (difficulty) {
    case BotDifficulty::Easy: Set(0.0f); break;
    case BotDifficulty::Medium: Set(0.5f); break;
    case BotDifficulty::Hard: Set(1.0f); break;
    }
}

// Scales each picture rather than the group, so the eyes and mouth shrink in their own places
// instead of drawing together towards the middle of the face.
void DifficultyBot::ScaleImages(Node* group, float scale) {
    if (!group)
        return;
    for (Ui::ImageView* image : group->GetAllInChildren<Ui::ImageView>())
        image->GetNode().SetLocalScale(Vec3(scale));
}

// Crossfades two neighbouring expressions: easy and medium below 0.5, medium and hard from there
// on. At 0.5 the second branch shows medium at full scale and hard at scale 0, which is where the
// first branch was heading, so crossing the middle shows no jump.
void DifficultyBot::Set(float v) {
    Color screen;
    if (v < 0.5f) {
        const float t = 2 * v;
        screen = Blend(EasyColor, MediumColor, t);
        // The cube holds the face parts near white for most of the way and darkens them late: at v
        // 0.25, t is 0.5 and c 0.125, a tint of 0.875. Near 0.5 it reaches the black of the other
        // branch.
        const float c = std::clamp(t * t * t, 0.0f, 1.0f);
        for (auto& face : FaceElements)
            if (face)
                face->Tint = Color{1 - c, 1 - c, 1 - c, 1};
        if (EasyElements)
            EasyElements->SetActive(true);
        if (MediumElements)
            MediumElements->SetActive(true);
        if (HardElements)
            HardElements->SetActive(false);
        // The two scales add up to 1 at every t, as OutCubic of 1 - t equals 1 - t cubed. At t 0.5
        // the easy parts stand at 0.875 and the medium ones at 0.125.
        ScaleImages(EasyElements.Get(), Evaluate(Ease::OutCubic, 1 - t));
        ScaleImages(MediumElements.Get(), Evaluate(Ease::InCubic, t));
    } else {
        const float t = 2 * (v - 0.5f);
        screen = Blend(MediumColor, HardColor, t);
        for (auto& face : FaceElements)
            if (face)
                face->Tint = Color{0, 0, 0, 1};
        if (EasyElements)
            EasyElements->SetActive(false);
        if (MediumElements)
            MediumElements->SetActive(true);
        if (HardElements)
            HardElements->SetActive(true);
        ScaleImages(MediumElements.Get(), Evaluate(Ease::OutCubic, 1 - t));
        ScaleImages(HardElements.Get(), Evaluate(Ease::InCubic, t));
    }
    if (Screen)
        Screen->Tint = screen;
    for (auto& image : ElementsSameColorAsScreen)
        if (image)
            image->Tint = screen;
}

namespace {

// Pictures made here take no touches, so those over the slider leave them to its own hit area.
Ui::ImageView& Part(Node& parent, const char* name, const Ui::Picture& picture, Vec2 size, Vec2 at) {
    Node& node = GameHome::Element(parent, name);
    GameHome::Place(node, Ui::Anchor::Center, size, at);
    auto& image = node.Add<Ui::ImageView>();
    image.SetSprite(picture);
    image.HitTarget = false;
    return image;
}

// A group of face parts, centred on the face.
Node& Group(Node& parent, const char* name) {
    Node& node = GameHome::Element(parent, name);
    Ui::RectOf(node).Fill();
    return node;
}

} // namespace

// All sizes and offsets are written for a face 360 units wide and scaled by k. The dialog asks for
// 340, so k is about 0.944 and the eyes sit about 47 units either side of the centre.
DifficultyBot& BuildDifficultyBot(Node& parent, float size) {
    GameHome::LoadAssets();
    Wiring wiring;
    const float k = size / 360;
    Node& root = GameHome::Element(parent, "DifficultyBot");
    Ui::RectOf(root).SetSize({size, size});
    auto& element = root.Add<Ui::LayoutElement>();
    element.PreferredWidth = element.PreferredHeight = size;
    auto& bot = root.Add<DifficultyBot>();

    Ui::ImageView& shadow = Part(root, "Shadow", "ShadowBlob", Vec2(300, 60) * k, Vec2(0, -178) * k);
    shadow.Tint = Theme::Shadow;
    Part(root, "Body", Assets::Sprite("DifficultyBotBody"), Vec2(360) * k, {0, 0});
    Ui::ImageView& bulb = Part(root, "Bulb", Assets::Sprite("DifficultyBotBulb"), Vec2(46) * k, Vec2(0, 150) * k);
    bot.Screen = Part(root, "Screen", Assets::Sprite("DifficultyBotScreen"), Vec2(216, 162) * k, Vec2(0, -15) * k);
    bot.ElementsSameColorAsScreen.emplace_back(bulb);

    Node& easy = Group(root, "EasyElements");
    Node& medium = Group(root, "MediumElements");
    Node& hard = Group(root, "HardElements");
    const Vec2 eyeLeft = Vec2(-50, 14) * k, eyeRight = Vec2(50, 14) * k, mouth = Vec2(0, -52) * k;
    auto face = [&](Ui::ImageView& image) { bot.FaceElements.emplace_back(image); };
    face(Part(easy, "EyeLeft", Assets::Sprite("DifficultyBotEyeHappy"), Vec2(56, 36) * k, eyeLeft));
    face(Part(easy, "EyeRight", Assets::Sprite("DifficultyBotEyeHappy"), Vec2(56, 36) * k, eyeRight));
    face(Part(easy, "Mouth", Assets::Sprite("DifficultyBotSmile"), Vec2(100, 48) * k, mouth));
    face(Part(medium, "EyeLeft", Assets::Sprite("DifficultyBotEyeDot"), Vec2(40) * k, eyeLeft));
    face(Part(medium, "EyeRight", Assets::Sprite("DifficultyBotEyeDot"), Vec2(40) * k, eyeRight));
    face(Part(medium, "Mouth", Assets::Sprite("DifficultyBotMouthFlat"), Vec2(72, 16) * k, mouth));
    face(Part(hard, "EyeLeft", Assets::Sprite("DifficultyBotEyeAngry"), Vec2(54, 52) * k, eyeLeft));
    // The angry eye is the one sprite that needs mirroring for the right side, so it is held in a
    // variable to set FlipX before it joins the face parts.
    Ui::ImageView& rightAngry =
        Part(hard, "EyeRight", Assets::Sprite("DifficultyBotEyeAngry"), Vec2(54, 52) * k, eyeRight);
    rightAngry.FlipX = true;
    face(rightAngry);
    face(Part(hard, "Mouth", Assets::Sprite("DifficultyBotMouthZigzag"), Vec2(96, 38) * k, mouth));
    bot.EasyElements = easy;
    bot.MediumElements = medium;
    bot.HardElements = hard;
    bot.EasyColor = EasyStop;
    bot.MediumColor = MediumStop;
    bot.HardColor = HardStop;
    // Comes last because Set reads the colours, groups and image lists filled in above.
    bot.Set(0.0f);
    return bot;
}

// --- Dialog -------------------------------------------------------------------------------------------------------

void BotDifficultyDialog::OnCreate() {
    Ref<BotDifficultyDialog> self(this);
    if (Slider)
        Slider->OnValueChanged = [self](float value) {
            if (self)
                self->SliderChanged(value);
        };
    if (PlayButton)
        PlayButton->OnClick = [self] {
            if (self)
                self->Play();
        };
    if (BackButton)
        BackButton->OnClick = [self] {
            if (self && !self->hidden_) {
                GameHome::PlayClick();
                self->Hide();
            }
        };
}

// The game data is kept by pointer and read again in Play, so it must outlive the dialog. Nothing
// here clears hidden_, so a dialog that has been hidden ignores its buttons even if shown again.
void BotDifficultyDialog::Show(const GameData& gameData, std::function<void(BotDifficulty)> onContinue) {
    gameData_ = &gameData;
    onContinue_ = std::move(onContinue);
    if (Popup)
        Popup->Show();
    // Setting the slider measures the track's world corners, so the layout has to be up to date
    // first. That one SetValue also brings the face and text to the stored level, through
    // SliderChanged.
    Ui::Layout::Force();
    if (Slider)
        Slider->SetValue(GamesPersistence::Get(gameData.Id).LastBotDifficulty.Value());
}

// The face takes the raw value and the text the banded level: at 0.4 the face is still part easy,
// part medium, while the text already says MEDIUM.
void BotDifficultyDialog::SliderChanged(float value) {
    if (Bot)
        Bot->Set(value);
    if (!DifficultyText || !Slider)
        return;
    switch (Slider->GetBotDifficulty()) {
    case BotDifficulty::Easy:
        DifficultyText->SetText("EASY");
        DifficultyText->Tint = EasyTextColor;
        break;
    case BotDifficulty::Medium:
        DifficultyText->SetText("MEDIUM");
        DifficultyText->Tint = MediumTextColor;
        break;
    case BotDifficulty::Hard:
        DifficultyText->SetText("HARD");
        DifficultyText->Tint = HardTextColor;
        break;
    }
}

// The level is stored only here, so leaving with Back keeps the previous one. Hide may destroy the
// node, so the continuation and level are held in locals and no member is touched after it.
void BotDifficultyDialog::Play() {
    if (hidden_ || !gameData_)
        return;
    GameHome::PlayClick();
    const BotDifficulty difficulty = Slider ? Slider->GetBotDifficulty() : BotDifficulty::Easy;
    GamesPersistence::Get(gameData_->Id).LastBotDifficulty.Set(difficulty);
    // Hidden first, so that nothing the start does can reach the dialog twice.
    auto onContinue = std::move(onContinue_);
    onContinue_ = nullptr;
    Hide();
    if (onContinue)
        onContinue(difficulty);
}

void BotDifficultyDialog::Hide() {
    if (hidden_)
        return;
    // Set before the slider and popup are touched, so a repeated call, or a button pressed while
    // the popup closes, does nothing.
    hidden_ = true;
    if (Slider)
        Slider->SetEnabled(false);
    if (Popup)
        Popup->Hide();
    else
        GetNode().Destroy();
}

Node& BuildBotDifficultyDialog(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("BotDifficultyDialog");
    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Header = "BOT LEVEL", .HeaderStyle = Style::Secondary});
    DifficultyBot& bot = BuildDifficultyBot(card, 340);
    Ui::TextView& text = Ui::Label(card, "EASY", {.Size = Theme::Type::Title, .Display = true});
    text.GetNode().SetName("DifficultyText");

    // The slider: a sand track, a coloured fill up to the handle, and a white handle with a coloured heart.
    constexpr float trackWidth = 560, trackHeight = 56, handleSize = 112;
    Node& sliderNode = GameHome::Element(card, "DifficultySlider");
    // The node is one handle wider than the track, 560 + 112 = 672, so the handle still lies
    // inside it when centred on either end.
    Ui::RectOf(sliderNode).SetSize({trackWidth + handleSize, handleSize + 20});
    auto& sliderElement = sliderNode.Add<Ui::LayoutElement>();
    sliderElement.PreferredWidth = trackWidth + handleSize;
    sliderElement.PreferredHeight = handleSize + 20;
    sliderNode.Add<Ui::HitArea>();
    Node& track = GameHome::Element(sliderNode, "Background");
    GameHome::Place(track, Ui::Anchor::Center, {trackWidth, trackHeight});
    auto& trackImage = track.Add<Ui::ImageView>();
    trackImage.SetSprite(Assets::Sprite("Pill"));
    trackImage.Tint = Theme::Sand;
    trackImage.HitTarget = false;
    Node& fill = GameHome::Element(track, "Fill");
    // Anchored at the left so that a change of width extends it to the right only. It starts as
    // wide as it is high, the shortest length MoveHandleTo allows.
    GameHome::Place(fill, Ui::Anchor::Left, {trackHeight, trackHeight});
    auto& fillImage = fill.Add<Ui::ImageView>();
    fillImage.SetSprite(Assets::Sprite("Pill"));
    fillImage.HitTarget = false;
    Node& handle = GameHome::Element(sliderNode, "Handle");
    GameHome::Place(handle, Ui::Anchor::Center, {handleSize, handleSize});
    Ui::ImageView& handleShadow = Part(handle, "Shadow", "Dot", Vec2(handleSize), {0, -8});
    handleShadow.Tint = Theme::Shadow;
    Part(handle, "Face", "Dot", Vec2(handleSize), {0, 0});
    Ui::ImageView& inner = Part(handle, "InnerCircle", "Dot", Vec2(handleSize * 0.55f), {0, 0});
    auto& slider = sliderNode.Add<DifficultySlider>();
    slider.Background = Ui::RectOf(track);
    slider.FillTransform = fill;
    slider.Handle = handle;
    slider.Fill = fillImage;
    slider.InnerCircle = inner;
    slider.EasyColor = EasyStop;
    slider.MediumColor = MediumStop;
    slider.HardColor = HardStop;

    // The names of the three stops, each centred under its stop.
    constexpr float labelWidth = 200;
    // The gap is 560 / 2 - 200 = 80, which puts the label centres 200 + 80 = 280 apart, the same
    // as the stops on the track. Changing the track or label width keeps this as long as the gap
    // stays positive.
    Node& labels = Ui::Row(card, {.Spacing = trackWidth / 2 - labelWidth});
    // A tap on a stop's name slides the handle there, as a drag to it would.
    constexpr std::array<std::pair<const char*, float>, 3> stops{{{"Easy", 0.0f}, {"Medium", 0.5f}, {"Hard", 1.0f}}};
    for (const auto& [name, value] : stops) {
        Ui::TextView& label =
            Ui::Label(labels, name, {.Size = Theme::Type::Small, .Color = Theme::Muted, .Width = labelWidth});
        Node& node = label.GetNode();
        node.SetName(std::string(name) + "Stop");
        // A finger's room, though the words are small.
        auto& element = node.GetOrAdd<Ui::LayoutElement>();
        element.MinHeight = element.PreferredHeight = Theme::MinTouch;
        node.Add<Ui::HitArea>();
        auto& button = node.Add<Ui::Button>();
        // The stop is copied into the lambda because the array it comes from is local to this
        // function and gone by the time of a tap.
        button.OnClick = [stop = value, ref = Ref<DifficultySlider>(slider)] {
            if (ref)
                ref->SnapTo(stop);
        };
    }

    Node& row = Ui::Row(card, {.Spacing = Theme::Gap});
    Ui::Button& back = Ui::TextButton(row, "Back", Style::Secondary, {.Width = 300, .Icon = "IconBack"});
    back.GetNode().SetName("BackButton");
    Ui::Button& play = Ui::TextButton(row, "Play", Style::Primary, {.Width = 420, .Icon = "IconPlay"});
    play.GetNode().SetName("PlayButton");

    auto& component = dialog.Add<BotDifficultyDialog>();
    // The dereference relies on Ui::Dialog having put a Popup on the node. Closing then goes
    // through that popup rather than destroying the node directly.
    component.Popup = *dialog.Get<Ui::Popup>();
    component.Bot = bot;
    component.Slider = slider;
    component.DifficultyText = text;
    component.EasyTextColor = Theme::Green.Lip;
    component.MediumTextColor = Theme::Yellow.Lip;
    component.HardTextColor = Theme::Red.Lip;
    component.PlayButton = play;
    component.BackButton = back;
    return dialog;
}

} // namespace Zintworks::Duomino

#include "App/Games/Pool/PoolCueCustomization.hpp"

#include "App/Games/Contract/GameDescription.hpp"
#include "App/Games/Parts/SkinSelector.hpp"
#include "App/Games/Pool/PoolPersistence.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Rect.hpp"
#include "Engine/Ui/Theme.hpp"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Zintworks::Duomino::Pool {

using namespace Engine;

namespace {

// The default first; then the order of the remote price list. The ids stay as saved; a name that is someone else's
// character is shown as our own generic one.
constexpr std::array<CueSpec, 18> CueTable{{
    {CUE_DEFAULT_VALUE, "Classic", "PoolCueDefault"},
    {"FLOWERS", "Flowers", "PoolCueFlowers"},
    {"FLAME", "Flame", "PoolCueFlame"},
    {"GOLDEN", "Golden", "PoolCueGolden"},
    {"MAGIC_WAND", "Magic Wand", "PoolCueMagicWand"},
    {"PENCIL", "Pencil", "PoolCuePencil"},
    {"MILITARY", "Camo", "PoolCueMilitary"},
    {"VINEWOOD", "Vines", "PoolCueVinewood"},
    {"ZOMBIE", "Zombie", "PoolCueZombie"},
    {"BONE", "Bone", "PoolCueBone"},
    {"EBONY", "Ebony", "PoolCueEbony"},
    {"ROCKET", "Rocket", "PoolCueRocket"},
    {"KATANA", "Katana", "PoolCueKatana"},
    {"LIGHTSABER", "Laser Blade", "PoolCueLaser"},
    {"PIXEL", "Pixel", "PoolCuePixel"},
    {"SILVER", "Silver", "PoolCueSilver"},
    {"TRADITIONAL", "Traditional", "PoolCueTraditional"},
    {"UNICORN", "Unicorn", "PoolCueUnicorn"},
}};

// Thickness over length of a cue picture (its SVGs are 960 by 48, the tip at the left).
constexpr float CueAspect = 48.0f / 960.0f;

// A cue on its area. On the selector's round plate it lies aslant across it, a cue ball at its tip; in a slot of the
// option button (taller than wide) it fills the slot lengthwise, and the button's fan turns the slot.
class CuePreview final : public SkinPreview {
public:
    explicit CuePreview(Node& area) {
        const Vec2 size = Ui::RectOf(area).Size();
        if (size.x < 0.8f * size.y) {
            Ui::ImageView& cue = Ui::Image(area, "", {.PreserveAspect = false});
            cue.GetNode().SetName("CuePicture");
            Ui::RectOf(cue.GetNode()).Fill();
            cue.HitTarget = false;
            cue_ = cue;
            return;
        }
        const float side = std::min(size.x, size.y);
        // The holder's -x, where the tip points, runs up to the left: the plate's top right keeps its new mark.
        Node& holder = area.AddChild("CueAslant");
        Ui::RectOf(holder).SetSize({side, side});
        Ui::Place(holder, Ui::Anchor::Center);
        holder.SetRotationZ(-36);
        // Cue, gap and ball stay within the plate's disc, clear of the arrows beside it.
        const float length = 1.15f * side, ball = 0.15f * side, gap = 0.03f * side;
        const float shift = (gap + ball) / 2;
        const float ballX = shift - length / 2 - gap - ball / 2;
        Ui::ImageView& cue = Ui::Image(holder, "", {.Size = {length, length * CueAspect}, .PreserveAspect = false});
        cue.GetNode().SetName("CuePicture");
        Ui::Place(cue.GetNode(), Ui::Anchor::Center, {shift, 0});
        cue.HitTarget = false;
        // The offset turns with the holder: the shadow falls to the ball's lower right on the screen.
        Ui::ImageView& shadow =
            Ui::Image(holder, "PoolCueBall", {.Size = {ball, ball}, .Tint = Ui::Theme::Ink.WithAlpha(0.25f)});
        Ui::Place(shadow.GetNode(), Ui::Anchor::Center, {ballX + 7, -1});
        shadow.HitTarget = false;
        Ui::ImageView& cueBall = Ui::Image(holder, "PoolCueBall", {.Size = {ball, ball}});
        Ui::Place(cueBall.GetNode(), Ui::Anchor::Center, {ballX, 0});
        cueBall.HitTarget = false;
        cue_ = cue;
    }

    void Show(const Customization& value, PlayerColor) override {
        if (!cue_)
            return;
        cue_->SetSprite(Ui::Picture(std::string_view(value.Background)));
        cue_->Tint = value.Background.empty() ? Colors::Clear : Colors::White;
    }

private:
    Ref<Ui::ImageView> cue_;
};

// The option button's cues, fanned out from one hand below the middle of its face: butts together, tips apart.
void FanCues(const std::vector<Node*>& shown) {
    constexpr float Length = 165, Thickness = 11;
    constexpr Vec2 Hand{0, -60};
    const std::size_t count = shown.size();
    if (count == 0)
        return;
    const float spread = count == 1 ? 0.0f : count == 2 ? 24.0f : count == 3 ? 40.0f : 54.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // A lone cue leans a little, as one held does.
        const float lean =
            count == 1 ? 16.0f : -spread / 2 + spread * static_cast<float>(i) / static_cast<float>(count - 1);
        const float radians = glm::radians(lean);
        Node& slot = *shown[i];
        Ui::Rect& rect = Ui::RectOf(slot);
        rect.SetSize({Length, Thickness});
        rect.SetPosition(Hand + Length / 2 * Vec2(std::sin(radians), std::cos(radians)));
        // The slot's -x, the tip's end, points up the fan.
        slot.SetRotationZ(-90 - lean);
    }
}

} // namespace

std::span<const CueSpec> Cues() {
    return CueTable;
}

CustomizationData CueCustomization() {
    CustomizationData data;
    data.Id = CUE_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Green.Face;
    data.ItemMachineUnlockedTitleText = "NEW CUE!";
    for (const CueSpec& cue : CueTable) {
        const bool isDefault = std::string_view(cue.Id) == CUE_DEFAULT_VALUE;
        Customization value = PictureChoice(cue.Id, cue.Label, cue.Sprite, Ui::Theme::Ink, !isDefault);
        // In the machine's tall window the cue stands aslant over a disc of cloth.
        ItemMachineDisplayOptions& machine = value.ItemMachineDisplayOptions;
        machine.OverrideBackground = true;
        machine.Background = "PoolCueCloth";
        machine.Icon = cue.Sprite;
        machine.IconRotation = 180 + 58;
        machine.IconScale = 2.3f;
        data.Customizations.push_back(std::move(value));
    }

    SkinSelectorSpec spec;
    spec.ButtonLabel = "CUES";
    spec.Colors = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
    spec.Saved = [](PlayerColor color) -> PersistedValue<std::string>& { return PoolPersistence::Cue(color); };
    spec.DefaultId = CUE_DEFAULT_VALUE;
    spec.BuildPreview = [](Node& area) -> std::unique_ptr<SkinPreview> { return std::make_unique<CuePreview>(area); };
    spec.RefreshOthersOnUnlock = true;
    spec.ArrangeButton = FanCues;
    UseSkinSelector(data, std::move(spec));
    return data;
}

} // namespace Zintworks::Duomino::Pool

// The weapon option of the blob shooter: the option button and the dialog of the shared skin picker over the seven
// weapons, each shown mounted on a tank of the player's colour, and the pre-start hook that opens the dialog before
// every match and starts the match when it closes.
#include "App/Games/BlobShooter/BlobShooter.hpp"
#include "App/Games/Parts/SkinSelector.hpp"
#include "App/Home/GameHome/CustomizationDialogs.hpp"
#include "App/Meta/Customizations/CustomizationsManager.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <array>
#include <memory>

namespace Zintworks::Duomino::BlobShooter {

using namespace Engine;

namespace {

constexpr std::array<const char*, WeaponTypeCount> WeaponLabels{"Standard", "Light",   "Dual", "Shotgun",
                                                                "Sniper",   "Missile", "Bomb"};

// The tank's parts in a box of 100 units: one world unit of the match is 66 units here, the body sits low so that
// the longest barrel stays inside.
constexpr float Unit = 66;
constexpr float BodyY = -10;

Ui::ImageView& Part(Node& parent, const char* name, Vec2 size, Vec2 at) {
    Node& node = parent.AddChild(name);
    Ui::Rect& rect = node.Add<Ui::Rect>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSize(size);
    rect.SetPosition(at);
    auto& image = node.Add<Ui::ImageView>();
    image.HitTarget = false;
    return image;
}

// A tank drawn with interface images: base, treads, the weapon's barrels and the turret cap, scaled to fit the area
// it stands in.
class BlobShooterUITank final : public Component, public SkinPreview {
public:
    Ref<Node> Area, Box;
    Ref<Ui::ImageView> Base, Turret;
    std::vector<Ref<Ui::ImageView>> Treads;
    // The barrels of each weapon type (two for the dual).
    std::array<std::vector<Ref<Ui::ImageView>>, WeaponTypeCount> Weapons;

    static BlobShooterUITank& Build(Node& area) {
        // The tank's pictures come with the match's set, which is one of the game's home sets too: the dialog and
        // the option button draw them at home.
        Node& box = area.AddChild("Tank");
        Ui::Rect& rect = box.Add<Ui::Rect>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSize({100, 100});
        auto& tank = box.Add<BlobShooterUITank>();
        tank.Area = area;
        tank.Box = box;
        for (float x : {-0.42f, 0.42f}) {
            Ui::ImageView& tread = Part(box, "Tread", {0.22f * Unit, 0.9f * Unit}, {x * Unit, BodyY});
            tread.SetSprite(Assets::Sprite("BlobTread"));
            tank.Treads.emplace_back(tread);
        }
        tank.Base = Part(box, "Base", {0.95f * Unit, 0.95f * Unit}, {0, BodyY});
        // The barrels as the match mounts them: (x, width, length), from the turret's centre up.
        struct Barrel {
            float X, Width, Length;
        };
        const std::array<std::vector<Barrel>, WeaponTypeCount> barrels{{
            {{0, 0.26f, 0.62f}},
            {{0, 0.19f, 0.52f}},
            {{-0.14f, 0.18f, 0.56f}, {0.14f, 0.18f, 0.56f}},
            {{0, 0.4f, 0.5f}},
            {{0, 0.17f, 0.9f}},
            {{0, 0.38f, 0.58f}},
            {{0, 0.46f, 0.44f}},
        }};
        for (int type = 0; type < WeaponTypeCount; ++type)
            for (const Barrel& b : barrels[static_cast<std::size_t>(type)])
                tank.Weapons[static_cast<std::size_t>(type)].emplace_back(
                    Part(box, "Barrel", {b.Width * Unit, b.Length * Unit}, {b.X * Unit, BodyY + b.Length / 2 * Unit}));
        tank.Turret = Part(box, "Turret", {0.5f * Unit, 0.5f * Unit}, {0, BodyY});
        return tank;
    }

    // The tank of a colour with the weapon of that id (the standard one for an id that names none).
    void SetTank(const std::string& tankId, PlayerColor color) {
        const BlobShooterConfig& config = BlobShooterConfig::Instance();
        const BlobShooterPlayerThemeConfig* theme = config.GetThemeConfig(color);
        if (!theme)
            return;
        const BlobShooterWeaponConfig* weapon = config.FindWeapon(tankId);
        const BlobShooterWeaponType type = weapon ? weapon->Type : BlobShooterWeaponType::Standard;
        if (Base)
            Base->SetSprite(Assets::Sprite(theme->BaseSprite));
        if (Turret)
            Turret->SetSprite(Assets::Sprite(theme->TurretSprite));
        for (int t = 0; t < WeaponTypeCount; ++t)
            for (auto& barrel : Weapons[static_cast<std::size_t>(t)])
                if (barrel) {
                    barrel->GetNode().SetActive(t == static_cast<int>(type));
                    if (t == static_cast<int>(type))
                        barrel->SetSprite(Assets::Sprite(theme->GetGunSprite(type)));
                }
    }

    void Show(const Customization& value, PlayerColor color) override { SetTank(value.Id, color); }

protected:
    void OnLateFrame() override {
        if (!Area || !Box)
            return;
        const Ui::Rect* area = Area->Get<Ui::Rect>();
        if (!area)
            return;
        Box->SetLocalScale(std::max(0.01f, std::min(area->Width(), area->Height()) / 100.0f));
    }
};

// The preview the skin picker keeps: it forwards to the tank component that lives in the scene.
class TankPreview final : public SkinPreview {
public:
    explicit TankPreview(BlobShooterUITank& tank) : tank_(tank) {}
    void Show(const Customization& value, PlayerColor color) override {
        if (tank_)
            tank_->Show(value, color);
    }

private:
    Ref<BlobShooterUITank> tank_;
};

} // namespace

CustomizationData WeaponChoices() {
    CustomizationData data;
    data.Id = WEAPON_CUSTOMIZATION_ID;
    data.Color = Ui::Theme::Red.Face;
    data.ItemMachineUnlockedTitleText = "NEW WEAPON!";
    const BlobShooterConfig& config = BlobShooterConfig::Instance();
    for (const BlobShooterWeaponConfig& weapon : config.WeaponConfigs) {
        Customization value;
        value.Id = weapon.ID;
        value.LabelText = WeaponLabels[static_cast<std::size_t>(weapon.Type)];
        value.Background = config.PlayerThemeConfigs.front().GetGunSprite(weapon.Type);
        value.LabelColor = Ui::Theme::Ink;
        value.ItemMachineDisplayOptions.LabelColor = Ui::Theme::Ink;
        data.Customizations.push_back(value);
    }

    SkinSelectorSpec spec;
    spec.Title = "CHOOSE YOUR WEAPON";
    spec.Colors = {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow};
    spec.Saved = [](PlayerColor color) -> PersistedValue<std::string>& {
        PersistedValue<std::string>* saved = BlobShooterPersistence::WeaponOf(color);
        return saved ? *saved : BlobShooterPersistence::BlueWeapon();
    };
    spec.DefaultId = BlobShooterPersistence::WEAPON_DEFAULT_VALUE;
    spec.BuildPreview = [](Node& area) -> std::unique_ptr<SkinPreview> {
        return std::make_unique<TankPreview>(BlobShooterUITank::Build(area));
    };
    UseSkinSelector(data, std::move(spec));
    return data;
}

void BlobShooterGameStarter::StartGame(std::function<void()> startGameCallback, GameMode gameMode) {
    const CustomizationData* data = CustomizationsManager::FindCustomizationData(WEAPON_CUSTOMIZATION_ID);
    CustomizationDialog* dialog = data ? OpenCustomization(*data, gameMode) : nullptr;
    if (!dialog) {
        if (startGameCallback)
            startGameCallback();
        return;
    }
    // The match starts whenever the dialog closes, whichever way.
    dialog->LeadToMatch(std::move(startGameCallback));
}

} // namespace Zintworks::Duomino::BlobShooter

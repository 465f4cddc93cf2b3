/*
 * Keeps the colours and the sprite names of the seven leagues in two tables that share one index,
 * from 0 for wooden to 6 for diamond. LookOf hands out a row of the first table; MakeLeagueData
 * turns a row of the second into a LeagueData whose ScreenTemplate builds the table screen when it
 * is called. The sprite names are plain text here, so the dialogs call LoadLeaguesArt before they
 * look pictures up.
 */
#include "App/Meta/Leagues/LeaguesArt.hpp"
#include "App/Meta/Leagues/LeagueScreens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Ui/Theme.hpp"

#include <algorithm>
#include <array>

namespace Zintworks::Duomino::Leagues {

namespace {
using Engine::Ui::Theme::Rgb;

// The position in the array is the league index, so the order must match LeagueSprites: entry 4 is
// GOLD here and the LeagueGold pictures there.
constexpr std::array<LeagueLook, 7> Looks{{
    {"WOODEN", Rgb(0xC68642), Rgb(0x8E5A26), Rgb(0xE8B27A), Rgb(0x5A3A1E)},
    {"IRON", Rgb(0x8C9AB0), Rgb(0x5E6B82), Rgb(0xC3CDDC), Rgb(0x3A4356)},
    {"BRONZE", Rgb(0xE0894A), Rgb(0xA95A22), Rgb(0xF6BD8E), Rgb(0x6B3516)},
    {"SILVER", Rgb(0xB9C6D8), Rgb(0x7F8EA8), Rgb(0xE9F0F8), Rgb(0x4B5A78)},
    {"GOLD", Rgb(0xFFC22E), Rgb(0xDB950B), Rgb(0xFFE59A), Rgb(0x8A5A00)},
    {"PLATINUM", Rgb(0x38D1C4), Rgb(0x1C9A92), Rgb(0xA6F2EA), Rgb(0x0E5B60)},
    {"DIAMOND", Rgb(0x7B5CFF), Rgb(0x5A3CDB), Rgb(0xC4B5FF), Rgb(0x2E1E8C)},
}};

struct Sprites {
    const char *Panel, *Background, *Logo, *LogoClear, *Badge, *Ribbon, *Banner;
};
// Written out so that the asset-name check sees every picture a league uses.
constexpr std::array<Sprites, 7> LeagueSprites{{
    {"LeagueWoodenPanel", "LeagueWoodenBackground", "LeagueWoodenLogo", "LeagueWoodenLogoClear", "LeagueWoodenBadge",
     "LeagueWoodenRibbon", "LeagueWoodenBanner"},
    {"LeagueIronPanel", "LeagueIronBackground", "LeagueIronLogo", "LeagueIronLogoClear", "LeagueIronBadge",
     "LeagueIronRibbon", "LeagueIronBanner"},
    {"LeagueBronzePanel", "LeagueBronzeBackground", "LeagueBronzeLogo", "LeagueBronzeLogoClear", "LeagueBronzeBadge",
     "LeagueBronzeRibbon", "LeagueBronzeBanner"},
    {"LeagueSilverPanel", "LeagueSilverBackground", "LeagueSilverLogo", "LeagueSilverLogoClear", "LeagueSilverBadge",
     "LeagueSilverRibbon", "LeagueSilverBanner"},
    {"LeagueGoldPanel", "LeagueGoldBackground", "LeagueGoldLogo", "LeagueGoldLogoClear", "LeagueGoldBadge",
     "LeagueGoldRibbon", "LeagueGoldBanner"},
    {"LeaguePlatinumPanel", "LeaguePlatinumBackground", "LeaguePlatinumLogo", "LeaguePlatinumLogoClear",
     "LeaguePlatinumBadge", "LeaguePlatinumRibbon", "LeaguePlatinumBanner"},
    {"LeagueDiamondPanel", "LeagueDiamondBackground", "LeagueDiamondLogo", "LeagueDiamondLogoClear",
     "LeagueDiamondBadge", "LeagueDiamondRibbon", "LeagueDiamondBanner"},
}};
} // namespace

// The clamp keeps the array access in range: -1 gives the wooden look and 9 the diamond one. The
// reference points into a constant table, so callers may keep it.
const LeagueLook& LookOf(int leagueIndex) {
    return Looks[static_cast<std::size_t>(std::clamp(leagueIndex, 0, 6))];
}

void LoadLeaguesArt() {
    // The static handle outlives the call, so once it is set later calls do nothing.
    static Engine::Assets::SetHandle set;
    if (!set)
        set = Engine::Assets::Load("Leagues");
}

LeagueData MakeLeagueData(int leagueIndex) {
    const Sprites& sprites = LeagueSprites[static_cast<std::size_t>(std::clamp(leagueIndex, 0, 6))];
    LeagueData data;
    // The index is captured by value because the template runs after this function has returned.
    data.ScreenTemplate = [leagueIndex](Engine::Node& parent) -> Engine::Node& {
        return BuildLeagueScreen(parent, leagueIndex).GetNode();
    };
    data.GameHomePanelBackground = sprites.Panel;
    data.Background = sprites.Background;
    data.Logo = sprites.Logo;
    data.LogoClear = sprites.LogoClear;
    data.BadgeSprite = sprites.Badge;
    data.RibbonSprite = sprites.Ribbon;
    data.GameThumbBanner = sprites.Banner;
    return data;
}

} // namespace Zintworks::Duomino::Leagues

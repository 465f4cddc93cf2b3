#include "App/Match/ResultWarmup.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Match/GameOverDialog.hpp"
#include "App/Meta/Leagues/LeaguesArt.hpp"
#include "App/Meta/RewardDrops/RewardRoller.hpp"
#include "Engine/Text/Font.hpp"
#include "Engine/Text/Fonts.hpp"
#include "Engine/Text/RichText.hpp"
#include "Engine/Ui/Picture.hpp"
#include "Engine/Ui/TextView.hpp"
#include "Engine/Ui/Theme.hpp"

#include <memory>
#include <set>
#include <string_view>
#include <utility>

namespace Zintworks::Duomino::Match {

using namespace Engine;

namespace {

// Renders each glyph of `text` in `font` once.
class Glyphs {
public:
    void Render(const std::shared_ptr<Font>& font, std::string_view text) {
        if (!font)
            return;
        for (std::size_t at = 0; at < text.size();) {
            const char32_t code = NextCodePoint(text, at);
            if (done_.emplace(font.get(), code).second)
                font->Glyph(code);
        }
    }
    void RenderAll(const Node& root) {
        for (Ui::TextView* view : root.GetAllInChildren<Ui::TextView>(true))
            Render(view->Font(), view->PlainText());
    }

private:
    std::set<std::pair<const Font*, char32_t>> done_;
};

} // namespace

void WarmResult(Node& at, GameMode mode) {
    const NodeTemplate& make = AppConfig::Instance().GameOverDialogTemplate;
    if (!GameModeMethods::IsStandard(mode) || !make)
        return;
    // What it makes stays made: once a mode is warmed, its later matches have nothing to pay for.
    static std::set<GameMode> warmed;
    if (!warmed.insert(mode).second)
        return;
    // Inactive, so that none of its components starts and nothing of it draws.
    Node& holder = at.AddChild("ResultWarmup");
    holder.SetActive(false);
    Node& root = make(holder);
    Glyphs glyphs;
    glyphs.RenderAll(root);
    if (auto* dialog = root.GetInChildren<GameOverDialog>(true)) {
        const int players = GameModeMethods::GetPlayerCount(mode);
        for (int seat = -1; seat < players && seat < static_cast<int>(GameOverDialog::SeatColors.size()); ++seat) {
            dialog->Dress(mode, seat < 0 ? PlayerColor::None : GameOverDialog::SeatColors[seat]);
            if (auto* title = dialog->Title.Get())
                glyphs.Render(title->Font(), title->PlainText());
        }
    }
    // The reveal's icons (in the leagues' set), and the figures in the display face: the scores, "+N" and the coin
    // bar's balance.
    Leagues::LoadLeaguesArt();
    const RewardRoller& roller = holder.Add<RewardRoller>();
    for (const ItemType type : {ItemType::Coins, ItemType::Avatar, ItemType::Customization})
        (void)Ui::Picture(roller.GetIconSprite(type)).Frame();
    glyphs.Render(FindFont(Ui::Theme::DisplayFont), "0123456789+");
    holder.Destroy();
}

} // namespace Zintworks::Duomino::Match

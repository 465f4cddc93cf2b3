/*
 * Shows each colour's wins in a mode, as a bar and as a dialog with totals and a scrolling list of
 * games, and builds the nodes of both. Tapping the bar creates the dialog and passes it the mode;
 * the dialog then fills its totals and its list. Scores are not stored here: they are read from
 * GameScoreCounterManager, and a reset clears them there before the dialog reads them again. The
 * bar refreshes when OnGameHistoryChanged is raised. List rows know only their index, which the
 * dialog turns into a game through playedGamesIds_.
 */
#include "App/Match/GameHistoryDialog.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/Match/GameScoreCounter.hpp"
#include "App/Match/MatchArt.hpp"
#include "App/UI/Widgets/CloseButton.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Layout.hpp"

#include <array>

namespace Zintworks::Duomino::GameScoreCounter {

using namespace Engine;

// --- Bar -------------------------------------------------------------------------------------------------------------

void GameScoreCounterBar::OnCreate() {
    // The Button reference has to be set before OnCreate runs, or the bar has no tap handler. The
    // handler reads gameMode_ at the tap, so the dialog opens for the mode the bar shows then.
    if (auto* button = Button.Get())
        button->OnClick = [this] {
            const NodeTemplate& make = AppConfig::Instance().GameHistoryDialogTemplate;
            SceneContext* context = SceneContext::Instance();
            if (!make || !context)
                return;
            Node& root = make(context->DialogsParentOrRoot());
            if (auto* dialog = root.GetInChildren<GameHistoryDialog>())
                dialog->Show(gameMode_);
        };
}

void GameScoreCounterBar::OnEnable() {
    // The stored mode is applied again on each change, which rereads the scores and also hides the
    // bar once its last game is cleared.
    listener_ = GameScoreCounterManager::OnGameHistoryChanged().Add([self = Ref<GameScoreCounterBar>(this)] {
        if (GameScoreCounterBar* bar = self.Get())
            bar->SetGameMode(bar->gameMode_);
    });
    listening_ = true;
    // Changes made while the bar was disabled were not heard, so it catches up here.
    SetGameMode(gameMode_);
}

// listening_ guards against removing a listener that was never added, as listener_ means something
// only after OnEnable.
void GameScoreCounterBar::OnDisable() {
    if (listening_)
        GameScoreCounterManager::OnGameHistoryChanged().Remove(listener_);
    listening_ = false;
}

void GameScoreCounterBar::SetGameMode(GameMode gameMode) {
    gameMode_ = gameMode;
    // The bar's look hangs under its own node, so hiding it keeps this component listening.
    Node* look = GetNode().ChildCount() > 0 ? &GetNode().Child(0) : nullptr;
    // The bar appears only outside the leagues and once the mode has at least one counted game.
    // With 0 games it is hidden and the texts below are left alone; they are filled again before
    // it next matters.
    const bool shown = !GameModeMethods::IsLeagues(gameMode) && GameScoreCounterManager::GetGameCount(gameMode) > 0;
    if (look)
        look->SetActive(shown);
    shown_ = shown;
    // Called on each SetGameMode, not only when the visibility changes, so a handler must cope
    // with the same value twice.
    if (OnShown)
        OnShown(shown);
    if (!shown)
        return;
    const int players = GameModeMethods::GetPlayerCount(gameMode);
    // Chips hidden for an earlier mode must be reached too, or Green and Yellow could not come
    // back when the mode changes from two players to four.
    for (GameScoreCounterBarItem* item : GetNode().GetAllInChildren<GameScoreCounterBarItem>(true)) {
        if (auto* text = item->ScoreText.Get())
            text->SetText(std::to_string(GameScoreCounterManager::GetScore(item->PlayerColor, gameMode)));
        // Two players show neither Green nor Yellow, three show Green, and four show both. Blue
        // and Red are left as they are, since they play in each mode.
        if (item->PlayerColor == PlayerColor::Green)
            item->GetNode().SetActive(players > 2);
        if (item->PlayerColor == PlayerColor::Yellow)
            item->GetNode().SetActive(players > 3);
    }
}

// --- Scores ----------------------------------------------------------------------------------------------------------

void GameHistoryScores::SetScores(int blue, int red) {
    // The four-value version switches all chips on, so it has to run first and the unused ones are
    // hidden afterwards. The text's parent is the chip itself, so its background goes with the
    // number.
    SetScores(blue, red, 0, 0);
    if (auto* t = GreenScore.Get())
        t->GetNode().Parent()->SetActive(false);
    if (auto* t = YellowScore.Get())
        t->GetNode().Parent()->SetActive(false);
}

void GameHistoryScores::SetScores(int blue, int red, int green) {
    SetScores(blue, red, green, 0);
    if (auto* t = YellowScore.Get())
        t->GetNode().Parent()->SetActive(false);
}

void GameHistoryScores::SetScores(int blue, int red, int green, int yellow) {
    // Texts and values are paired by position, so both arrays must keep the order blue, red,
    // green, yellow. A text that is not set is skipped.
    const std::array<Ref<Ui::TextView>, 4> texts{BlueScore, RedScore, GreenScore, YellowScore};
    const std::array<int, 4> values{blue, red, green, yellow};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (Ui::TextView* text = texts[i].Get()) {
            text->GetNode().Parent()->SetActive(true);
            text->SetText(std::to_string(values[i]));
        }
}

// Green and Yellow are asked for only in modes that have them. A mode not listed in the switch
// leaves the row as it was.
void GameHistoryScores::SetForMode(GameMode gameMode, const std::function<int(PlayerColor)>& scoreOf) {
    const int blue = scoreOf(PlayerColor::Blue), red = scoreOf(PlayerColor::Red);
    switch (gameMode) {
    case GameMode::Standard2Player:
    case GameMode::StandardBot: SetScores(blue, red); break;
    case GameMode::Standard3Player: SetScores(blue, red, scoreOf(PlayerColor::Green)); break;
    case GameMode::Standard4Player:
        SetScores(blue, red, scoreOf(PlayerColor::Green), scoreOf(PlayerColor::Yellow));
        break;
    default: break;
    }
}

// --- Row -------------------------------------------------------------------------------------------------------------

void GameHistoryGameScores::OnCreate() {
    InfiniteScrollItem::OnCreate();
    if (auto* button = ResetButton.Get())
        button->OnClick = [this] {
            if (OnResetRequested)
                OnResetRequested(*this);
        };
}

// The row has no access to the list of games; it passes its new index to the handler that the
// dialog installed, which answers by calling SetGame.
void GameHistoryGameScores::SetItemIndex(int index) {
    if (OnItemSetIndex)
        OnItemSetIndex(*this, index);
}

// A row can be given another index later, so each part is set on each call, or something of the
// previous game would remain. A null game gives an empty title, a muted accent, no picture and
// scores of 0.
void GameHistoryGameScores::SetGame(const GameData* game, GameMode gameMode) {
    Game = game;
    if (auto* thumbnail = Thumbnail.Get()) {
        const bool hasPicture = game && !game->Thumbnail.empty();
        // The picture's node is hidden when there is none, because the sprite of an earlier game
        // may still be set on it.
        thumbnail->GetNode().SetActive(hasPicture);
        if (hasPicture)
            thumbnail->SetSprite(Ui::Picture(std::string_view(game->Thumbnail)));
    }
    if (auto* accent = ThumbnailAccent.Get())
        accent->Tint = game ? game->ThumbAccentColor : Ui::Theme::Muted;
    if (auto* title = GameTitle.Get())
        title->SetText(game ? game->GameName : "");
    UpdateScores(game, gameMode);
}

void GameHistoryGameScores::UpdateScores(const GameData* game, GameMode gameMode) {
    if (auto* scores = Scores.Get())
        scores->SetForMode(gameMode, [&](PlayerColor color) {
            return game ? GameScoreCounterManager::GetScore(color, gameMode, game->Id) : 0;
        });
}

// --- Dialog ----------------------------------------------------------------------------------------------------------

void GameHistoryDialog::OnCreate() {
    for (Ui::Button* button : {CloseButton.Get(), DoneButton.Get()})
        if (button)
            button->OnClick = [this] { Hide(); };
    if (auto* button = ResetAllButton.Get())
        button->OnClick = [this] {
            // A popup that is already closing ignores the tap, so the scores cannot be wiped while
            // the dialog is fading out.
            if (Popup && Popup->IsHiding())
                return;
            GameScoreCounterManager::ClearOutcomesForGameMode(gameMode_);
            UpdateScores();
        };
}

// Checked each frame, since both the card's height and the canvas can change. The margins and
// shadow count as part of the height: if they and the card come to 2000 and the canvas has 1800,
// the scale is 0.9; at 1600 it is 1.
void GameHistoryDialog::OnLateFrame() {
    // A short screen (a wide one, whose canvas keeps its width) still shows the whole card.
    Node* card = Card.Get();
    auto* canvas = GetNode().GetInParents<Ui::Canvas>();
    if (!card || !canvas)
        return;
    const float height = Ui::RectOf(*card).Height() + 2 * Ui::Theme::Margin + 2 * Ui::Theme::ShadowSpread;
    const float room = canvas->Size().y;
    card->SetLocalScale(height > room && height > 0 ? room / height : 1.0f);
}

// The mode is stored first because both updates read it, and the popup is shown last so that it
// opens with its scores in place.
void GameHistoryDialog::Show(GameMode gameMode) {
    gameMode_ = gameMode;
    UpdateTotalScores();
    UpdateGameScores();
    if (auto* popup = Popup.Get())
        popup->Show();
}

// Without a popup there is nothing to play the closing, so the dialog's node is destroyed
// directly.
void GameHistoryDialog::Hide() {
    if (auto* popup = Popup.Get())
        popup->Hide();
    else
        GetNode().Destroy();
}

void GameHistoryDialog::UpdateScores() {
    UpdateTotalScores();
    UpdateGameScores();
}

// No game id is passed here, unlike in the rows, so the score covers the whole mode.
void GameHistoryDialog::UpdateTotalScores() {
    if (auto* totals = TotalScores.Get())
        totals->SetForMode(gameMode_,
                           [this](PlayerColor color) { return GameScoreCounterManager::GetScore(color, gameMode_); });
}

// The ids are fetched before the list is reinitialised, because the rows look their game up in
// playedGamesIds_ by index. The two must change together, or a row would show the wrong game. With
// no ids the message appears and the list gets a count of 0.
void GameHistoryDialog::UpdateGameScores() {
    playedGamesIds_ = GameScoreCounterManager::GetPlayedGamesSortedByMostRecent(gameMode_);
    if (auto* empty = EmptyText.Get())
        empty->GetNode().SetActive(playedGamesIds_.empty());
    // Layout is brought up to date before the list is set up, since on the first Show the dialog
    // has only just been built.
    Ui::Layout::Force();
    InfiniteScroll::InfiniteScrollList* list = GamesList.Get();
    if (!list)
        return;
    // Runs for an item of the list to connect it to this dialog. The handlers hold a Ref, so a row
    // that outlives the dialog does nothing.
    list->Reinit(static_cast<int>(playedGamesIds_.size()),
                 [self = Ref<GameHistoryDialog>(this)](InfiniteScroll::InfiniteScrollItem& item) {
                     auto* row = dynamic_cast<GameHistoryGameScores*>(&item);
                     if (!row)
                         return;
                     row->OnItemSetIndex = [self](GameHistoryGameScores& r, int index) {
                         if (GameHistoryDialog* dialog = self.Get())
                             dialog->SetGameListItem(r, index);
                     };
                     // The game is read from the row at the tap, so the reset applies to what the
                     // row shows at that moment. A row whose game is not registered has no id to
                     // clear, and a closing popup ignores the tap as it does for the full reset.
                     row->OnResetRequested = [self](GameHistoryGameScores& r) {
                         GameHistoryDialog* dialog = self.Get();
                         if (!dialog || !r.Game || (dialog->Popup && dialog->Popup->IsHiding()))
                             return;
                         GameScoreCounterManager::ClearGameOutcomesForGameMode(r.Game->Id, dialog->gameMode_);
                         dialog->UpdateScores();
                     };
                 });
    // Each refresh returns to the top, a reset included, because the number of rows may have
    // shrunk below the old scroll position.
    list->ScrollToItemTop(0);
    list->UpdateScroll();
}

// With three ids only the indexes 0 to 2 are filled. An id that AppConfig does not know gives a
// null game, which SetGame accepts.
void GameHistoryDialog::SetGameListItem(GameHistoryGameScores& row, int index) {
    if (index < 0 || index >= static_cast<int>(playedGamesIds_.size()))
        return;
    row.SetGame(AppConfig::Instance().FindGameData(playedGamesIds_[static_cast<std::size_t>(index)]), gameMode_);
}

} // namespace Zintworks::Duomino::GameScoreCounter

// --- Templates -------------------------------------------------------------------------------------------------------

namespace Zintworks::Duomino::Match {

using namespace Engine;
using namespace Engine::Ui;
using namespace GameScoreCounter;
using namespace MatchArt;

namespace {

// Shared by the row, the list's item size and the height of the visible area, which must agree for
// the scrolling to line up.
constexpr float RowHeight = 190;

TextView& Number(Node& parent, float size, Color color, Vec2 box) {
    return DisplayText(parent, "Score", "0", size, color, box);
}

// A colour's score chip: its colour with a lip and the number on it.
TextView& Chip(Node& parent, PlayerColor color, Vec2 size, float textSize) {
    const Swatch swatch = SwatchOf(color);
    Node& chip = Element(parent, ToString(color) + "Chip");
    Fixed(chip, size);
    // The lip sits at −8 + 4 = −4 and the face at 0 + 4 = 4, so the lip shows 8 units below the
    // face. The lip is created first to lie behind it. Neither takes hits, which leaves taps to
    // the button under the chips in the bar.
    for (auto [name, tint, y] : {std::tuple{"Lip", swatch.Lip, -8.0f}, std::tuple{"Face", swatch.Face, 0.0f}}) {
        Node& node = Element(chip, name);
        RectOf(node).Fill({0, 0, 8, 0});
        node.SetLocalPosition(Vec3(0, y + 4, 0));
        auto& image = node.Add<ImageView>();
        image.SetSprite("Pill");
        image.Mode = ImageMode::Sliced;
        image.Tint = tint;
        image.HitTarget = false;
    }
    // The number must stay a direct child of the chip: SetScores hides a chip through the text's
    // parent. Its box is smaller than the chip, for example 80 by 64 in a chip of 96 by 76.
    TextView& number = Number(chip, textSize, Theme::Light, size - Vec2(16, 12));
    number.ShadowColor = swatch.Lip;
    return number;
}

// Builds all four chips whatever the mode; SetForMode later hides those that the mode does not
// use.
GameHistoryScores& ScoresRow(Node& parent, Vec2 chip, float textSize, float spacing) {
    Node& row = Ui::Row(parent, {.Spacing = spacing});
    row.SetName("Scores");
    auto& scores = row.Add<GameHistoryScores>();
    scores.BlueScore = &Chip(row, PlayerColor::Blue, chip, textSize);
    scores.RedScore = &Chip(row, PlayerColor::Red, chip, textSize);
    scores.GreenScore = &Chip(row, PlayerColor::Green, chip, textSize);
    scores.YellowScore = &Chip(row, PlayerColor::Yellow, chip, textSize);
    return scores;
}

// Serves as the list's item template, so the list calls it to make rows. The game's data is absent
// here and arrives later through SetGame.
InfiniteScroll::InfiniteScrollItem& MakeRow(Node& parent) {
    Wiring wiring;
    Node& row = Element(parent, "GameHistoryGameScores", {780, RowHeight});
    RectOf(row).SetAnchor(Anchor::Top);
    auto& back = row.Add<ImageView>();
    back.SetSprite("CardFace");
    back.Tint = Theme::Sand;
    back.HitTarget = false;

    Node& thumb = Element(row, "Thumb", {150, 150});
    RectOf(thumb).SetAnchor(Anchor::Left);
    // The thumbnail spans 24 to 174 from the left, so the column at 196 leaves a gap of 22.
    RectOf(thumb).SetPosition({24, 0});
    auto& accent = thumb.Add<ImageView>();
    accent.SetSprite("RoundButton");
    accent.HitTarget = false;
    Node& pictureNode = Element(thumb, "Thumbnail", {130, 130});
    auto& picture = pictureNode.Add<ImageView>();
    picture.PreserveAspect = true;
    picture.HitTarget = false;

    Node& info = Ui::Column(row, {.Spacing = 14, .Alignment = Align::Left});
    Place(info, Anchor::Left, {196, 0});
    TextView& title = Ui::Label(info, "",
                                {.Size = Theme::Type::Heading,
                                 .Color = Theme::Ink,
                                 .Display = true,
                                 .Align = TextAlign::Left,
                                 .Width = 420,
                                 .ShrinkToFit = true});
    // Four chips of 96 and three gaps of 12 make 420, the same as the title's width. Wider chips
    // or gaps would push the column towards the reset button.
    GameHistoryScores& scores = ScoresRow(info, {96, 76}, 46, 12);

    auto& reset = IconButton(row, "IconTrash", Style::Paper, {.Size = 120, .IconSize = 60, .Square = true});
    reset.GetNode().SetName("ResetButton");
    Place(reset.GetNode(), Anchor::Right, {-30, 6});

    auto& item = row.Add<GameHistoryGameScores>();
    item.Thumbnail = &picture;
    item.ThumbnailAccent = &accent;
    item.GameTitle = &title;
    item.Scores = &scores;
    item.ResetButton = &reset;
    return item;
}

} // namespace

// The component sits on the root, while everything visible, the button included, sits under
// "Look". SetGameMode switches the root's first child, so "Look" has to stay first.
GameScoreCounterBar& BuildGameScoreCounterBar(Node& parent) {
    Wiring wiring;
    Node& root = Element(parent, "GameScoreCounterBar", {700, 130});
    Node& look = Element(root, "Look", {700, 130});
    auto& button = look.Add<Ui::Button>();
    Node& lip = Element(look, "Lip", {700, 122});
    lip.SetLocalPosition(Vec3(0, -8, 0));
    Node& face = Element(look, "Face", {700, 122});
    // The lip and the face share one look, but only the face takes hits, so the button has a
    // single target.
    for (auto [node, tint] : {std::pair{&lip, Theme::Ink}, std::pair{&face, Theme::Night}}) {
        auto& image = node->Add<ImageView>();
        image.SetSprite("Pill");
        image.Mode = ImageMode::Sliced;
        image.Tint = tint;
        image.HitTarget = node == &face;
    }
    button.Face = &face;
    // Equal to the lip's offset of 8, so a fully pressed face comes down exactly onto the lip.
    button.PressDepth = 8;
    Node& row = Ui::Row(face, {.Spacing = 14});
    auto& trophy = Ui::Image(row, "IconTrophy", {.Size = {72, 72}, .Tint = Theme::Yellow.Face});
    (void)trophy;
    for (PlayerColor color : {PlayerColor::Blue, PlayerColor::Red, PlayerColor::Green, PlayerColor::Yellow}) {
        TextView& number = Chip(row, color, {110, 84}, 52);
        // The item goes on the chip, which is the number's parent, because SetGameMode hides the
        // item's own node and the whole chip has to vanish with it.
        auto& item = number.GetNode().Parent()->Add<GameScoreCounterBarItem>();
        item.PlayerColor = color;
        item.ScoreText = &number;
    }
    auto& bar = root.Add<GameScoreCounterBar>();
    bar.Button = &button;
    // Hidden from the start, until SetGameMode finds a counted game for the mode.
    look.SetActive(false);
    return bar;
}

// Builds the whole dialog without any scores; Show fills them in once it knows the mode.
Node& BuildGameHistoryDialog(Node& parent) {
    Wiring wiring;
    Node& dialog = Ui::Dialog(parent);
    dialog.SetName("GameHistoryDialog");
    dialog.Get<Popup>()->FadeSeconds = 0.3f;
    Node& card = Ui::Card(dialog, {.Size = {900, 0}, .Header = "SCORES", .HeaderStyle = Style::Blue});
    auto& close = Widgets::CloseButton(card);
    // The close button is taken out of the card's layout, which would otherwise give it a place
    // among the contents, and is put in the corner by hand.
    close.GetNode().GetOrAdd<LayoutElement>().IgnoreLayout = true;
    Place(close.GetNode(), Anchor::TopRight, {-34, -34});

    Ui::Label(card, "Wins since you opened the game", {.Color = Theme::Muted});
    GameHistoryScores& totals = ScoresRow(card, {170, 130}, 80, 22);

    // The list of games played in the mode.
    Node& listNode = Element(card, "GamesList");
    // Room for exactly three rows and the two gaps between them: 3 × 190 + 2 × 20 = 610. The 20 is
    // the same as the stack's spacing below.
    Fixed(listNode, {800, 3 * RowHeight + 2 * 20});
    listNode.Add<ClipArea>();
    auto& view = listNode.Add<ScrollView>();
    Node& content = Element(listNode, "Content");
    Rect& contentRect = RectOf(content);
    contentRect.SetAnchor(Anchor::Top);
    contentRect.SetSize({800, 0});
    auto& stack = content.Add<StackLayout>();
    stack.Direction = Axis::Y;
    stack.Spacing = 20;
    stack.Alignment = Align::Top;
    view.Content = contentRect;
    auto& list = listNode.Add<InfiniteScroll::InfiniteScrollList>();
    // Both fills start with no size and lie in the same stack as the rows. The first letter tells
    // them apart: 'S' goes to StartFill, the other to EndFill, so renaming them can swap or lose
    // one.
    for (const char* name : {"StartFill", "EndFill"}) {
        Rect& fill = RectOf(Element(content, name));
        fill.SetAnchor(Anchor::Top);
        fill.SetSize({0, 0});
        (name[0] == 'S' ? list.StartFill : list.EndFill) = fill;
    }
    list.ItemSize = RowHeight;
    list.ItemTemplate = MakeRow;
    // The message belongs to the list's frame and not to its content, so it stays centred, does
    // not scroll and is not laid out as a row.
    TextView& empty = Ui::Label(listNode, "Play a match and its score shows here.", {.Color = Theme::Muted});
    Place(empty.GetNode(), Anchor::Center);

    Node& buttons = Ui::Row(card, {.Spacing = 30});
    auto& resetAll = Ui::TextButton(buttons, "Reset all", Style::Red, {.Width = 330, .Icon = "IconTrash"});
    resetAll.GetNode().SetName("ResetAllButton");
    auto& done = Ui::TextButton(buttons, "Done", Style::Primary, {.Width = 330, .Icon = "IconCheck"});
    done.GetNode().SetName("DoneButton");

    // Added last, when the parts it refers to exist. Popup and Group come from the node that
    // Ui::Dialog made. The reference to Card is what lets OnLateFrame shrink it on a short screen.
    auto& history = dialog.Add<GameHistoryDialog>();
    history.CanvasGroup = dialog.Get<Group>();
    history.Popup = dialog.Get<Popup>();
    history.TotalScores = &totals;
    history.ResetAllButton = &resetAll;
    history.GamesList = &list;
    history.CloseButton = &close;
    history.DoneButton = &done;
    history.EmptyText = &empty;
    history.Card = &card;
    return dialog;
}

} // namespace Zintworks::Duomino::Match

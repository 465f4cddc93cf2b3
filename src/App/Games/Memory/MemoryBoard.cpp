/*
 * Builds a grid of cards to fit the layout, animates each card's container and passes presses to
 * the match through OnCardOpenRequested. A press reaches the board as a cell, which becomes a card
 * index; hovering scales that card, and lifting asks for it to be turned, but the board never
 * flips it by itself. A card's opened_ flag changes at once while the picture catches up in a
 * tween, so game logic can read the state without waiting for the motion. Flip, select and
 * deselect share the container's scale, so each kills the running tween first.
 */
#include "App/Games/Memory/MemoryBoard.hpp"
#include "App/Games/Parts/BoardElement.hpp"

#include "App/Core/AppConfig.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Tween/Ease.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Graphic.hpp"
#include "Engine/Ui/Rect.hpp"

#include <algorithm>
#include <cmath>

namespace Zintworks::Duomino::Memory {

using namespace Engine;

namespace {} // namespace

// --- Cards -----------------------------------------------------------------------------------------------------------

void MemoryCard::ShowFaces(bool open) {
    if (CardBack)
        CardBack->SetActive(!open);
    if (CardFront)
        CardFront->SetActive(open);
}

// Touch input is the opposite of the opened state, so a face-up card takes no touches. Unlike
// FlipCard, this leaves the container's scale and tweens alone.
void MemoryCard::SetOpened(bool opened) {
    opened_ = opened;
    InputEnabled = !opened;
    ShowFaces(opened);
}

// State and input change before the motion starts; the faces follow 0.2 s in. Without a container
// there is nothing to animate, so the faces swap immediately.
void MemoryCard::FlipCard() {
    opened_ = !opened_;
    InputEnabled = !opened_;
    if (!Container)
        return ShowFaces(opened_);
    Node& container = *Container;
    Tweens::Kill(container);
    // Starting from the current scale avoids a jump when the card is already lifted: from 1.15 it
    // rises to 1.3 rather than first dropping to 1.
    const Vec3 start = container.LocalScale();
    Ref<Node> held = container;
    Ref<MemoryCard> self = this;
    // One motion in three beats: it rises to 1.3 (0.05 s), squeezes to its edge (0.15 s, easing in), swaps faces and
    // springs back to 1 (0.15 s, easing out).
    bool swapped = false;
    // The value runs from 0 to FlipSeconds over the same duration, so t is elapsed seconds.
    Tweens::FromTo(container, 0.0f, FlipSeconds, FlipSeconds, [held, self, start, swapped](float t) mutable {
        if (!held)
            return;
        Vec3 scale;
        if (t < 0.05f) {
            const float k = t / 0.05f;
            scale = start + (Vec3{1.3f, 1.3f, 1} - start) * k;
        } else if (t < 0.2f) {
            scale = {1.3f * (1 - Evaluate(Ease::InSine, (t - 0.05f) / 0.15f)), 1.3f, 1};
        } else {
            // The flag makes the swap happen once, on the first step at or past 0.2 s, even if a
            // slow frame skips the moment when the width is zero.
            if (!swapped && self) {
                swapped = true;
                self->ShowFaces(self->opened_);
            }
            const float k = Evaluate(Ease::OutSine, std::min(1.0f, (t - 0.2f) / 0.15f));
            // Width grows from 0 to 1 while height settles from 1.3 to 1, so k = 1 ends exactly at
            // normal scale.
            scale = {k, 1.3f - 0.3f * k, 1};
        }
        held->SetLocalScale(scale);
    });
}

void MemoryCard::SetIcon(const std::string& sprite) {
    if (Icon)
        Icon->SetSprite(Assets::Sprite(sprite));
}

// An opened card is left alone; otherwise killing the container's tweens here would cut short the
// flip that is opening it.
void MemoryCard::SelectCard() {
    if (!Container || opened_)
        return;
    Tweens::Kill(*Container);
    Tweens::Scale(*Container, SelectedScale, 0.1f);
}

void MemoryCard::DeselectCard() {
    if (!Container || opened_)
        return;
    Tweens::Kill(*Container);
    Tweens::Scale(*Container, 1.0f, 0.1f);
}

// Celebrated() answers true from the call on, even while the pop still waits out its delay. The
// glow sits under the front face, so it can be seen only on an open card.
void MemoryCard::Celebrate(PlayerColor finder, float delay) {
    celebrated_ = true;
    if (!Container)
        return;
    Ref<Ui::ImageView> glow = Glow;
    const Color tint = AppConfig::Instance().GetColor(finder);
    Node& container = *Container;
    Ref<Node> held = container;
    // The pop: up to 1.2 and back, 0.2 s each way, once the second card has opened; the ring shows at its top.
    Tweens::FromTo(container, 0.0f, 0.4f, 0.4f, [held, glow, tint](float t) {
        if (!held)
            return;
        const float k = t < 0.2f ? Evaluate(Ease::OutSine, t / 0.2f) : 1 - Evaluate(Ease::InSine, (t - 0.2f) / 0.2f);
        held->SetLocalScale(1.0f + 0.2f * k);
        // The active check lets the tint and activation run once, at the first step past the top
        // of the pop.
        if (glow && t >= 0.2f && !glow->GetNode().ActiveSelf()) {
            glow->Tint = tint;
            glow->GetNode().SetActive(true);
        }
    }).Delay(delay);
}

void MemoryCard::SetIconRotation(float degrees) {
    iconRotation_ = degrees;
    if (Icon)
        Icon->GetNode().SetRotationZ(degrees);
}

// --- Board -----------------------------------------------------------------------------------------------------------

float MemoryBoard::CardWidth(int rows, int cols) {
    // Gaps come off before dividing, and the tighter side wins. For 4 rows by 5 columns, width
    // gives (920 - 56) / 5 = 172.8 and height gives (1040 - 42) / 4 / 1.1, about 226.8, so cards
    // are 172.8 wide. Both counts must be at least 1.
    const float byWidth = (LayoutWidth - Spacing * static_cast<float>(cols - 1)) / static_cast<float>(cols);
    const float byHeight =
        (LayoutHeight - Spacing * static_cast<float>(rows - 1)) / static_cast<float>(rows) / CardAspect;
    return std::min(byWidth, byHeight);
}

MemoryBoard& MemoryBoard::Build(Node& parent, int rows, int cols) {
    // Clamped because CardWidth divides by both counts.
    rows = std::max(1, rows);
    cols = std::max(1, cols);
    const float w = CardWidth(rows, cols), h = w * CardAspect;
    const float width = static_cast<float>(cols) * w + static_cast<float>(cols - 1) * Spacing;
    const float height = static_cast<float>(rows) * h + static_cast<float>(rows - 1) * Spacing;
    Node& root = BoardElement(parent, "MemoryBoard", {0, 0}, {width, height});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Row 0 is at the top and column 0 at the left, centred on the root. With 5 columns of
            // 172.8 the total is 920, so the centres start at -373.6 and step by 186.8.
            const Vec2 at{-width / 2 + w / 2 + static_cast<float>(c) * (w + Spacing),
                          height / 2 - h / 2 - static_cast<float>(r) * (h + Spacing)};
            // The card takes touches over its gap too, so a thumb between two cards still lands on one.
            Node& node = BoardElement(root, "MemoryCard", at, {w + Spacing, h + Spacing});
            node.Add<Ui::HitArea>();
            // Animations scale this inner container, not the node that takes touches, so the touch
            // area keeps its size while the card moves.
            Node& container = BoardElement(node, "Container", {0, 0}, {w, h});
            Node& back = BoardElement(container, "Back", {0, 0}, {w, h});
            BoardPicture(back, "MemoryCardBack");
            Node& mark = BoardElement(back, "Mark", {0, h * 0.04f}, {w * 0.5f, w * 0.5f});
            BoardPicture(mark, "MemoryCardMark");
            Node& front = BoardElement(container, "Front", {0, 0}, {w, h});
            BoardPicture(front, "MemoryCardFront");
            Node& glowNode = BoardElement(front, "Glow", {0, 0}, {w + 10, h + 10});
            Ui::ImageView& glow = BoardPicture(glowNode, "MemoryCardGlow");
            glowNode.SetActive(false);
            Node& iconNode = BoardElement(front, "Icon", {0, h * 0.045f}, {w * 0.72f, w * 0.72f});
            Ui::ImageView& icon = BoardPicture(iconNode, "MemoryFoods01");
            icon.PreserveAspect = true;
            // Starts face down, matching the initial opened_ value of false.
            front.SetActive(false);
            auto& card = node.Add<MemoryCard>();
            card.Container = container;
            card.CardBack = back;
            card.CardFront = front;
            card.Icon = icon;
            card.Glow = glow;
        }
    auto& board = root.Add<MemoryBoard>();
    board.rows_ = rows;
    board.cols_ = cols;
    board.cards_ = root.GetAllInChildren<MemoryCard>(true);
    // Indices run row by row, in the order the cards were created. The press callbacks rely on
    // this: with 5 columns, cell (2, 3) is card 2 * 5 + 3 = 13.
    for (int i = 0; i < static_cast<int>(board.cards_.size()); ++i)
        board.cards_[static_cast<std::size_t>(i)]->CardIndex = i;
    BindCells(std::vector<BoardCell*>(board.cards_.begin(), board.cards_.end()), cols, board.press_);
    // Both switches must agree; an unset Accepting counts as yes.
    board.press_.TakesTaps = [&board] { return board.inputEnabled_ && (!board.Accepting || board.Accepting()); };
    board.press_.Preview = [&board](const BoardCellId& id) {
        board.Card(id.first * board.cols_ + id.second).SelectCard();
    };
    board.press_.Unpreview = [&board](const BoardCellId& id) {
        board.Card(id.first * board.cols_ + id.second).DeselectCard();
    };
    board.press_.Lift = [&board](const BoardCellId& id) {
        MemoryCard& card = board.Card(id.first * board.cols_ + id.second);
        if (!card.IsOpened() && board.OnCardOpenRequested)
            board.OnCardOpenRequested(card);
    };
    return board;
}

// Closing input also releases the tracked press, so a finger already down is not left holding a
// card.
void MemoryBoard::SetBoardInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    if (!enabled)
        press_.Release();
}

void MemoryBoard::SetCardsDirection(PlayerColor player) {
    // Any colour other than Red or Yellow, including None, gets upright icons.
    const float degrees = player == PlayerColor::Red || player == PlayerColor::Yellow ? 180.0f : 0.0f;
    for (MemoryCard* card : cards_)
        card->SetIconRotation(degrees);
}

} // namespace Zintworks::Duomino::Memory

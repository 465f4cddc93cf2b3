/*
 * Plays the reveal of a reward: an icon flips through the three item kinds, lands on the right one
 * and gives way to a coin plate or the item machine. Create builds the icon; ShowReward then
 * composes one timeline from RandomIcon flips, the landing and a closing block by PresentCoins or
 * PresentInMachine. Composing and playing are separate times: nodes are made up front and kept
 * inactive, while the callbacks run later and test their Refs first. Presenter nodes are placed
 * under the canvas where there is one, so presenters_ records them for OnDestroy.
 */
#include "App/Meta/RewardDrops/RewardRoller.hpp"

#include "App/Core/AppConfig.hpp"
#include "App/Core/FlowController.hpp"
#include "App/Core/Persistence.hpp"
#include "App/Meta/Avatars/AvatarsManager.hpp"
#include "App/Meta/Coins/CoinsManager.hpp"
#include "App/Meta/ItemMachine/ItemMachineDialog.hpp"
#include "App/Meta/Leagues/LeaguesArt.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Tween/NodeTweens.hpp"
#include "Engine/Tween/Tweens.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Canvas.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Registries.hpp"
#include "Systems/Sounds.hpp"
#include "Systems/Util.hpp"

#include <memory>

namespace Zintworks::Duomino {

using namespace Engine;
namespace Theme = Engine::Ui::Theme;

namespace {

Color TintOf(ItemType type) {
    switch (type) {
    case ItemType::Avatar: return Theme::Blue.Face;
    case ItemType::Customization: return Theme::SecondaryAction.Face;
    default: return Colors::White;
    }
}

void Tick(float volume = 0.8f) {
    ZintTools::Sounds::Play(Assets::Sound("RewardFlip"), volume, 1);
}

// Runs `call` only the first time.
std::function<void()> Once(std::function<void()> call) {
    // The flag is shared by all copies of the returned function. ShowReward's `completed` is
    // copied into several callbacks, such as claim and customize, and the flow still ends once
    // whichever of them comes first. The flag is set before the call, so a `call` that leads back
    // here does not run again.
    auto done = std::make_shared<bool>(false);
    return [call = std::move(call), done] {
        if (*done)
            return;
        *done = true;
        if (call)
            call();
    };
}

void SendRewardDrop(ItemType type) {
    const GameData* game = FlowController::CurrentGameData;
    // Without a current game the event still goes out, with an empty id and 0 starts.
    const std::string gameId = game ? game->Id : std::string();
    const int gameStarts = game ? GamesPersistence::Get(gameId).GameStarts.Value() : 0;
    // A failure in analytics is logged and goes no further, so it cannot stop the reveal that is
    // being composed.
    try {
        if (auto source = ZintTools::Analytics::GetSource())
            source->LogEvent("REWARD_DROP", {{"ITEM_TYPE", ToString(type)},
                                             {"GAME_ID", gameId},
                                             {"GAME_START_ID", static_cast<long long>(gameStarts)},
                                             {"GLOBAL_GAME_START_ID",
                                              static_cast<long long>(Persistence::TotalGamesStarted().Value())}});
    } catch (const std::exception& e) {
        Log::Error("REWARD_DROP could not be sent: {}", e.what());
    }
}

// `gameOut` may be null, and it is left untouched when no id matches. The results point into the
// configured game lists, not to copies.
const CustomizationData* FindCustomizationData(const std::string& customizationId, const GameData** gameOut) {
    for (const GameData& game : AppConfig::Instance().Games)
        for (const CustomizationData& data : game.Customizations)
            if (data.Id == customizationId) {
                if (gameOut)
                    *gameOut = &game;
                return &data;
            }
    return nullptr;
}

} // namespace

ItemMachineEntry AvatarMachineEntry(const std::string& avatarId) {
    ItemMachineEntry entry;
    entry.ItemId = avatarId;
    entry.ImageSprite = Avatars::AvatarsManager::GetSpritePath(avatarId);
    return entry;
}

ItemMachineEntry CustomizationMachineEntry(const std::string& customizationId, const std::string& valueId) {
    return ItemMachine::ItemMachineEntryFactory::ForCustomization(customizationId, valueId);
}

RewardRoller& RewardRoller::Create(Node& parent) {
    Leagues::LoadLeaguesArt();
    Wiring wiring;
    Node& root = parent.AddChild("RewardRoller");
    Ui::Rect& rect = Ui::RectOf(root);
    rect.SetSize({IconSize, IconSize});
    auto& roller = root.Add<RewardRoller>();
    Node& iconNode = root.AddChild("Icon");
    Ui::RectOf(iconNode).SetSize({IconSize, IconSize});
    iconNode.Add<Ui::Group>().BlocksTouches = false;
    auto& well = Ui::Image(iconNode, "RoundButton", {.Size = {IconSize, IconSize}, .Tint = Theme::Sand});
    Ui::Place(well.GetNode(), Ui::Anchor::Center);
    // 24 smaller than the well and 6 higher, so the well shows as a rim 12 wide at the sides, 6 at
    // the top and 18 at the bottom.
    auto& face = Ui::Image(iconNode, "RoundButton", {.Size = {IconSize - 24, IconSize - 24}, .Tint = Theme::Light});
    Ui::Place(face.GetNode(), Ui::Anchor::Center, {0, 6});
    auto& picture = Ui::Image(iconNode, "Coin", {.Size = {IconSize * 0.6f, IconSize * 0.6f}});
    Ui::Place(picture.GetNode(), Ui::Anchor::Center, {0, 6});
    // Icon refers to the well, a child of the node named "Icon". The animations therefore go
    // through Icon->GetNode().Parent(), to scale or remove the well, face and picture together.
    roller.Icon = well;
    roller.IconPicture = picture;
    roller.order_ = {ItemType::Coins, ItemType::Avatar, ItemType::Customization};
    // Shuffled so that the first icon, and the order of the flips after it, differ from one roller
    // to the next.
    ZintTools::ShuffleUtil::ShuffleArrayFisherYates(roller.order_);
    roller.index_ = 0;
    roller.ShowIcon(roller.order_[0]);
    return roller;
}

std::string RewardRoller::GetIconSprite(ItemType type) const {
    switch (type) {
    case ItemType::Coins: return CoinsIconSprite;
    case ItemType::Avatar: return AvatarIconSprite;
    case ItemType::Customization: return CustomizationIconSprite;
    default: return {};
    }
}

void RewardRoller::ShowIcon(ItemType type) {
    // Recorded even when there is no picture to change.
    shown_ = type;
    if (!IconPicture)
        return;
    const std::string sprite = GetIconSprite(type);
    // A kind without a sprite, such as Undefined, leaves the last picture and tint in place.
    if (sprite.empty())
        return;
    IconPicture->SetSprite(Ui::Picture(sprite));
    IconPicture->Tint = TintOf(type);
}

Tween& RewardRoller::RandomIcon(float duration) {
    Timeline& flip = Tweens::Sequence(Ref<Object>(GetNode()));
    Node* icon = Icon ? Icon->GetNode().Parent() : nullptr;
    // Without an icon the timeline is returned empty, so that the caller can append it all the
    // same.
    if (!icon)
        return flip;
    // The icon grows for half the time, changes at its largest and shrinks for the other half: a
    // duration of 0.15 gives two steps of 0.075 seconds.
    flip.Append(Tweens::Scale(*icon, 1.1f, duration / 2).Ease(Ease::Linear));
    flip.AppendCallback([this] {
        // Steps through order_ and wraps from 2 to 0. Because order_ holds each kind once, two
        // flips in a row never show the same kind.
        index_ = (index_ + 1) % 3;
        ShowIcon(order_[static_cast<std::size_t>(index_)]);
        Tick(0.6f);
    });
    flip.Append(Tweens::Scale(*icon, 1.0f, duration / 2).Ease(Ease::Linear));
    return flip;
}

// The nearest canvas above gives presenters the whole screen to fill; without one they go under
// the roller itself.
Node& RewardRoller::PresenterParent() {
    if (auto* canvas = GetNode().GetInParents<Ui::Canvas>(true))
        return canvas->GetNode();
    return GetNode();
}

Timeline& RewardRoller::ShowReward(const Item& item, std::function<void()> onRewardFlowCompleted) {
    const RewardDropConfig config = RewardDropManager::Config();
    auto completed = Once(std::move(onRewardFlowCompleted));
    // index_ is not reset, so the flips go on from the current position in the new order.
    ZintTools::ShuffleUtil::ShuffleArrayFisherYates(order_);
    const ItemType type = TypeOf(item);

    Timeline& sequence = Tweens::Sequence(Ref<Object>(GetNode()));
    sequence.AppendInterval(0.25f);
    const bool skip = type == ItemType::Coins && config.SkipRollOnCoinRewards;
    // With no flips the right icon is simply shown. Otherwise the time up to the coin plate or
    // machine is 0.25 seconds, the flips and 0.15 for the landing: 10 flips of 0.15 make 1.9
    // seconds.
    if (skip || config.RewardRollerRolls <= 0) {
        sequence.AppendCallback([this, type] { ShowIcon(type); });
    } else {
        for (int i = 0; i < config.RewardRollerRolls; ++i)
            sequence.Append(RandomIcon(config.RewardRollerRollDuration));
    }
    // The landing.
    if (Node* icon = Icon ? Icon->GetNode().Parent() : nullptr) {
        sequence.Append(Tweens::Scale(*icon, 1.3f, 0.075f).Ease(Ease::Linear));
        // The flips know nothing of the reward and can end on another kind; this puts the true one
        // in place while the icon is at its largest.
        sequence.AppendCallback([this, type] { ShowIcon(type); });
        sequence.Append(Tweens::Scale(*icon, 1.0f, 0.075f).Ease(Ease::Linear));
        sequence.AppendCallback([] { Tick(); });
    }

    if (const auto* coins = std::get_if<ItemCoins>(&item)) {
        PresentCoins(*coins, sequence, completed);
    } else if (type == ItemType::Avatar || type == ItemType::Customization) {
        PresentInMachine(item, sequence, completed);
        // Sent while the timeline is being composed, before the player sees the item. Coin rewards
        // send no such event from here.
        SendRewardDrop(type);
    }
    return sequence;
}

void RewardRoller::PresentCoins(const ItemCoins& coins, Timeline& sequence, std::function<void()> completed) {
    Node& canvas = PresenterParent();
    Node* presenterNode = nullptr;
    Ui::Group* group = nullptr;
    Node* container = nullptr;
    Node* coinIcon = nullptr;
    Ui::TextView* text = nullptr;
    {
        Wiring wiring;
        presenterNode = &canvas.AddChild("CoinsRewardPresenter");
        Ui::RectOf(*presenterNode).Fill();
        group = &presenterNode->Add<Ui::Group>();
        group->BlocksTouches = false;
        group->Interactable = false;
        Node& safe = presenterNode->AddChild("Safe");
        Ui::RectOf(safe).Fill();
        safe.Add<Ui::FitSafeArea>();
        // The bar is optional: where no screen provides one, the plate is shown without it.
        if (Screens::CreateCoinsBar) {
            Node& bar = Screens::CreateCoinsBar(safe, false);
            Ui::Place(bar, Ui::Anchor::TopRight, {-Theme::Margin, -Theme::Margin});
        }
        container = &Ui::Row(*presenterNode, {.Spacing = 18, .Padding = Ui::Edges::Symmetric(44, 18)});
        container->SetName("CoinsReward");
        auto& plate = container->Add<Ui::ImageView>();
        plate.SetSprite(Assets::Sprite("Pill"));
        plate.Tint = Theme::Sand;
        auto& icon = Ui::Image(*container, "Coin", {.Size = {96, 96}});
        coinIcon = &icon.GetNode();
        text = &Ui::Label(*container, "+" + std::to_string(coins.Amount),
                          {.Size = Theme::Type::Display * 0.8f, .Color = Theme::Ink, .Display = true});
        text->GetNode().SetName("CoinsText");
    }
    // Hidden until its block is reached, since the flips and the landing play first.
    presenterNode->SetActive(false);
    presenters_.emplace_back(*presenterNode);
    group->Alpha = 1;
    // Starts at nothing so that the block's first tween can make the amount pop up to full size.
    text->GetNode().SetLocalScale(0.0f);

    const int amount = coins.Amount;
    // The callbacks run seconds later, when the screen may have been closed, so they hold Refs
    // that can be tested instead of the raw pointers above.
    Ref<Node> presenter(*presenterNode);
    Ref<Node> box(*container);
    Ref<Node> from(*coinIcon);
    Ref<Ui::Group> fade(*group);
    Ref<Node> label(text->GetNode());
    Timeline& block = Tweens::Sequence(Ref<Object>(GetNode()));
    block.AppendCallback([this, presenter, box] {
        if (presenter)
            presenter->SetActive(true);
        if (box) {
            // The plate leaves the presenter and takes the icon's place at the roller's centre.
            // The fade at the end works on the presenter's group, so it takes away the coins bar
            // while the plate stays with the roller.
            box->SetParent(GetNode(), false);
            Ui::Place(*box, Ui::Anchor::Center);
            box->SetLocalPosition(Vec3(0));
        }
        if (Icon)
            Icon->GetNode().Parent()->Destroy();
    });
    block.Append(Tweens::Scale(*label, 1.0f, 0.2f).Ease(Ease::OutBack));
    block.AppendInterval(0.75f);
    block.JoinCallback([from, amount] {
        // Counted from the balance as it is now, so coins granted after this reward (a promotion) are not missed.
        const int balance = CoinsManager::Get();
        const Vec3 origin = from ? from->WorldPosition() : Vec3(0);
        ZintTools::Sounds::Play(Assets::Sound("Coin"), 1, 1);
        // With 1000 coins before, a reward of 50 and 20 more granted since, the balance is 1070
        // and the bars count from 1020 to 1070, ending on the true balance.
        Screens::Call("AnimateCoinsBars", Screens::AnimateCoinsBars, balance - amount, balance, origin);
    });
    block.AppendInterval(0.5f);
    block.Append(Tweens::To<float>(Ref<Object>(*fade), fade->Alpha, 0.0f, 0.5f));
    sequence.Append(block);
    // Appended to the outer sequence after the block, so the flow goes on once the fade is over.
    sequence.AppendCallback([completed] { completed(); });
}

void RewardRoller::PresentInMachine(const Item& item, Timeline& sequence, std::function<void()> completed) {
    const RewardDropConfig config = RewardDropManager::Config();
    ItemMachineRequest request;
    request.Price = 0;
    request.AutoRoll = true;
    // Unlike coins, the end of the timeline does not complete the flow here: that waits for the
    // claim, the customize button or the case below where no machine can open.
    request.OnItemClaimed = completed;
    if (const auto* avatar = std::get_if<ItemAvatar>(&item)) {
        request.FrameType = 0; // square
        for (const std::string& id : RewardDropManager::AvatarMachineItemIds(avatar->AvatarId))
            request.Entries.push_back(AvatarMachineEntry(id));
        request.WinnerId = avatar->AvatarId;
        request.TitleText = "AVATAR UNLOCKED";
        if (config.ShowCustomizeButton)
            request.OnCustomizeRequested = [completed] {
                Screens::Call("ShowAvatarDialog", Screens::ShowAvatarDialog);
                completed();
            };
    } else if (const auto* value = std::get_if<ItemCustomization>(&item)) {
        request.FrameType = 1; // portrait
        for (const std::string& id : RewardDropManager::CustomizationMachineItemIds(*value)) {
            // Splits at the first bar, "A|B" into "A" and "B", so a customization id must not
            // contain a bar itself.
            const auto bar = id.find('|');
            request.Entries.push_back(CustomizationMachineEntry(id.substr(0, bar), id.substr(bar + 1)));
        }
        request.WinnerId = value->CustomizationId + "|" + value->ValueId;
        request.TitleText = "ITEM UNLOCKED";
        // Nothing is left to do on unlock, because the value was unlocked when the reward was
        // applied.
        request.OnItemUnlock = [](const ItemMachineEntry&) {};
        if (config.ShowCustomizeButton) {
            // Copied because `value` points into the caller's item, which may be gone by the time
            // the button is tapped.
            const std::string customizationId = value->CustomizationId;
            request.OnCustomizeRequested = [customizationId, completed] {
                const GameData* game = nullptr;
                // If no game has this customization, no screen opens, but the flow is still
                // completed.
                if (const CustomizationData* data = FindCustomizationData(customizationId, &game))
                    Screens::Call("ShowCustomization", Screens::ShowCustomization, *game, *data,
                                  FlowController::CurrentGameMode);
                completed();
            };
        }
    }

    Node* presenterNode = nullptr;
    {
        Wiring wiring;
        presenterNode = &PresenterParent().AddChild(TypeOf(item) == ItemType::Avatar ? "AvatarRewardPresenter"
                                                                                     : "CustomizationRewardPresenter");
        Ui::RectOf(*presenterNode).Fill();
    }
    presenterNode->SetActive(false);
    presenters_.emplace_back(*presenterNode);

    Timeline& block = Tweens::Sequence(Ref<Object>(GetNode()));
    // After 0.3 seconds the icon swells to five times its size while fading out, and is destroyed
    // once it is invisible. A missing icon leaves just the machine's callback in the block.
    if (Node* icon = Icon ? Icon->GetNode().Parent() : nullptr) {
        Ref<Node> iconRef(*icon);
        auto* group = icon->Get<Ui::Group>();
        block.AppendInterval(0.3f);
        block.Append(Tweens::Scale(*icon, 5.0f, 0.5f).Ease(Ease::InBack));
        block.Join(Tweens::To<float>(Ref<Object>(*group), group->Alpha, 0.0f, 0.5f).OnComplete([iconRef] {
            if (iconRef)
                iconRef->Destroy();
        }));
    }
    // The request is moved to the heap so that copies of the callback share one set of entries;
    // `request` must not be used after this.
    auto shared = std::make_shared<ItemMachineRequest>(std::move(request));
    // The icon's exit ends at 0.3 + 0.5 = 0.8 seconds, so at 0.7 the machine opens over its last
    // tenth of a second.
    block.InsertCallback(0.7f, [shared, completed] {
        if (shared->Entries.empty() || !Screens::ShowItemMachine) {
            // Nothing to play it out in: the reward is granted all the same, so the flow goes on.
            Screens::LogMissing("ShowItemMachine");
            completed();
            return;
        }
        Screens::ShowItemMachine(*shared);
    });
    sequence.Append(block);
}

void RewardRoller::DestroyPresenters() {
    // Newest first, skipping those already destroyed with the canvas. The list is cleared
    // afterwards, so a second call finds nothing to do.
    for (auto it = presenters_.rbegin(); it != presenters_.rend(); ++it)
        if (*it)
            (*it)->Destroy();
    presenters_.clear();
}

void RewardRoller::OnDestroy() {
    DestroyPresenters();
}

void InstallRewardScreens() {
    Screens::ShowReward = [](Node& parent, const Item& reward, std::function<void()> onCompleted) -> Timeline& {
        // A new roller is made under `parent` for each reward, so no order or position carries
        // over from the one before.
        RewardRoller& roller = RewardRoller::Create(parent);
        return roller.ShowReward(reward, std::move(onCompleted));
    };
}

} // namespace Zintworks::Duomino

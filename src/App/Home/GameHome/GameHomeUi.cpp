/*
 * Makes small shared parts for the game home and its dialogs: sounds, a game event, a price tag, a
 * game's picture frame and bare UI nodes. Thumbnail stacks its frame from Element nodes, and
 * SetThumbnail can later refill and recolour that frame by walking up from the picture, so the two
 * must agree on the node tree. No function here keeps state between calls.
 */
#include "App/Home/GameHome/GameHomeUi.hpp"

#include "App/Core/AnalyticsEvent.hpp"
#include "App/Core/AppConfig.hpp"
#include "App/Core/SceneContext.hpp"
#include "App/UI/Screens.hpp"
#include "Engine/Assets/Assets.hpp"
#include "Engine/Scene/Scene.hpp"
#include "Engine/Ui/Build.hpp"
#include "Engine/Ui/Layout.hpp"
#include "Systems/Sounds.hpp"

namespace Zintworks::Duomino::GameHome {

using namespace Engine;

void PlayClick() {
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().ClickSound));
}

void PlaySwoosh() {
    ZintTools::Sounds::Play(Assets::Sound(AppConfig::Instance().SwooshSound1), 0.6f);
}

void LogGameEvent(const std::string& eventName, const std::string& gameId) {
    LogAnalyticsEvent(eventName, {{"GAME_ID", gameId}});
}

Node& PriceTag(Node& parent, int price) {
    if (Screens::CreatePriceTag)
        return Screens::CreatePriceTag(parent, price);
    Ui::TextView& pill =
        Ui::Pill(parent, price == 0 ? std::string("FREE") : std::to_string(price), {.Icon = Assets::Sprite("Coin")});
    // The pill call hands back its text, which may lie several nodes deep. Climbing to the direct
    // child of parent gives the caller the whole tag to move or destroy.
    Node* node = &pill.GetNode();
    // The pill's root is the label's parent.
    while (node->Parent() && node->Parent() != &parent)
        node = node->Parent();
    return *node;
}

Node& Create(Node& parent, const NodeTemplate& build) {
    // Lives until build has returned, so it spans all the nodes and components the template adds.
    Wiring wiring;
    return build(parent);
}

Ui::ImageView& Thumbnail(Node& parent, const GameData& gameData, Vec2 size) {
    Wiring wiring;
    Node& frame = Element(parent, "Thumbnail");
    Ui::RectOf(frame).SetSize(size);
    auto& element = frame.Add<Ui::LayoutElement>();
    element.PreferredWidth = size.x;
    element.PreferredHeight = size.y;
    Node& shadow = Element(frame, "Shadow");
    // Negative insets reach past the frame. With a spread of 20 and a drop of 6 the last two are
    // -14 and -26: still -40 together, so the shadow shifts without changing size.
    Ui::RectOf(shadow).Fill({-Ui::Theme::ShadowSpread, -Ui::Theme::ShadowSpread,
                             -Ui::Theme::ShadowSpread + Ui::Theme::ShadowDrop,
                             -Ui::Theme::ShadowSpread - Ui::Theme::ShadowDrop});
    auto& shadowImage = shadow.Add<Ui::ImageView>();
    shadowImage.SetSprite(Assets::Sprite("SoftShadow"));
    shadowImage.Tint = Ui::Theme::Shadow;
    shadowImage.HitTarget = false;
    auto& back = frame.Add<Ui::ImageView>();
    back.SetSprite(Assets::Sprite("CardFace"));
    back.HitTarget = false;
    // The square picture lies under the card's rim, whose rounded window gives it the card's round corners.
    Node& picture = Element(frame, "Picture");
    Ui::RectOf(picture).Fill(Ui::Edges::All(20));
    auto& image = picture.Add<Ui::ImageView>();
    image.PreserveAspect = true;
    image.HitTarget = false;
    // SetThumbnail finds this node by its name, so the two strings must stay the same.
    Node& rim = Element(frame, "Rim");
    Ui::RectOf(rim).Fill();
    auto& rimImage = rim.Add<Ui::ImageView>();
    rimImage.SetSprite(Assets::Sprite("CardRim"));
    rimImage.HitTarget = false;
    // Comes last, since it reaches the frame and the rim through the picture's parent.
    SetThumbnail(image, gameData);
    return image;
}

void SetThumbnail(Ui::ImageView& image, const GameData& gameData) {
    if (Node* frame = image.GetNode().Parent()) {
        if (auto* back = frame->Get<Ui::ImageView>())
            back->Tint = gameData.ThumbAccentColor;
        if (Node* rim = frame->Find("Rim"))
            if (auto* rimImage = rim->Get<Ui::ImageView>())
                rimImage->Tint = gameData.ThumbAccentColor;
    }
    if (gameData.Thumbnail.empty())
        image.SetSprite(Assets::Sprite("Fellow"));
    else
        image.SetSprite(Ui::Picture(std::string_view(gameData.Thumbnail)));
}

void ClearChildren(Node& node) {
    // Runs from the last child down, so a child that leaves the list does not shift the ones still
    // to visit.
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        node.Child(i).Destroy();
}

Node& DialogParent() {
    SceneContext* context = SceneContext::Instance();
    return context ? context->DialogsParentOrRoot() : SceneManager::Current().Root();
}

Node& Element(Node& parent, std::string name) {
    Node& node = parent.AddChild(std::move(name));
    // The result is dropped; the call is made to give the node its Rect.
    Ui::RectOf(node);
    return node;
}

Ui::Rect& Place(Node& node, Ui::Anchor anchor, Vec2 size, Vec2 offset) {
    Ui::Rect& rect = Ui::RectOf(node);
    rect.SetAnchor(anchor);
    rect.SetSize(size);
    rect.SetPosition(offset);
    return rect;
}

} // namespace Zintworks::Duomino::GameHome

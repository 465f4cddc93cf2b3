#pragma once
// The toolkit's helpers over the UI layer: a safe-area fitter with sides that can be ignored, scroll-view helpers,
// the avatar picture holder, and MakeNElements, which keeps exactly n copies of a list element.

#include "Engine/Core/Log.hpp"
#include "Engine/Scene/Component.hpp"
#include "Engine/Ui/ImageView.hpp"
#include "Engine/Ui/ScrollView.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace Zintworks::ZintTools {

// Fits its rectangle to the screen's safe area once, when created; sides marked ignored reach the screen's edge.
class SafeArea final : public Engine::Component {
public:
    bool IgnoreTop = false, IgnoreBottom = false, IgnoreLeft = false, IgnoreRight = false;
    void ResizeToSafeArea();

protected:
    void OnCreate() override { ResizeToSafeArea(); }
};

struct ScrollRectExtensions {
    // Brings `target` to the middle of the view, then keeps the content inside its bounds.
    static void CenterOnChild(Engine::Ui::ScrollView& scroll, Engine::Ui::Rect& target);
    static void ClampContentToBounds(Engine::Ui::ScrollView& scroll);
};

struct Util;

// Makes exactly `n` active components of type T under `parent`: the ones already there (inactive ones too, in
// hierarchy order) are activated, more are made by calling `makeOne` (the element's template) under `parent`, and
// extra ones are deactivated (they stay in the tree). None to start from: a warning and no list.
template <class T>
std::optional<std::vector<T*>> MakeNElements(int n, Engine::Node& parent,
                                             const std::function<T&(Engine::Node&)>& makeOne) {
    std::vector<T*> elements = parent.GetAllInChildren<T>(true);
    if (elements.empty()) {
        Engine::Log::Warning("At least one element is required.");
        return std::nullopt;
    }
    for (T* element : elements)
        element->GetNode().SetActive(true);
    while (static_cast<int>(elements.size()) < n)
        elements.push_back(&makeOne(parent));
    for (int i = static_cast<int>(elements.size()) - 1; i >= n && i >= 0; --i) {
        elements[static_cast<std::size_t>(i)]->GetNode().SetActive(false);
        elements.pop_back();
    }
    return elements;
}

} // namespace Zintworks::ZintTools

namespace Zintworks::ZintAvatars {

// Holds the image that shows an avatar's picture; the avatars feature sets it.
class AvatarController final : public Engine::Component {
public:
    Engine::Ref<Engine::Ui::ImageView> AvatarImage;
};

} // namespace Zintworks::ZintAvatars

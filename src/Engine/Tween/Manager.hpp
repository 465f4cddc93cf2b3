#pragma once
// The inside of the tween manager, shared by the files of this folder only: the list of tweens it steps, and how a
// tween joins it and leaves it for a timeline.

#include "Engine/Tween/Tween.hpp"

#include <memory>
#include <utility>

namespace Engine::Detail {

class TweenManager {
public:
    // Makes a tween of kind K and hands it to the manager, stamped with the open scene.
    template <class K, class... Args>
    static K& Make(Ref<Object> owner, bool realTime, Args&&... args) {
        auto tween = std::make_unique<K>(Tween::Key{}, std::forward<Args>(args)...);
        K& made = *tween;
        Register(std::move(tween), std::move(owner), realTime);
        return made;
    }
    static void Register(std::unique_ptr<Tween> tween, Ref<Object> owner, bool realTime);
    // Takes a tween out of the manager's list, for a timeline; none if the manager does not hold it.
    static std::unique_ptr<Tween> Release(Tween& tween);
    // A callback step for a timeline, never in the manager's list.
    static std::unique_ptr<Tween> MakeCall(Tween::Callback call);
};

} // namespace Engine::Detail

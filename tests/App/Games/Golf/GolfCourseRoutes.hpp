#pragma once
// How the golf tests get round a course: a plain shooter that aims at the next point of the course's route, harder
// the farther it lies (with what the route adds for a climb on the way), and putts at the cup by its distance. The
// physics tests play it with impulses, the flow tests with drags on the aim circle.

#include "Engine/Core/Math.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace GolfTest {

// A point on the way to the cup, and what the shooter adds to the strength that its distance asks for on the flat.
struct Waypoint {
    Engine::Vec2 At;
    float Extra = 0;
};

struct Route {
    std::string Course;
    // The points before the cup, in order; the cup itself comes last.
    std::vector<Waypoint> Points;
};

// The way round each course a newcomer might take.
inline const std::vector<Route>& PlainRoutes() {
    static const std::vector<Route> routes{
        {"FOREST", {{{0, 19}, 0.1f}, {{12, 20}}}},
        {"HILLS", {{{0, 24}, 0.15f}, {{12, 25}, 0.1f}}},
        {"LAKE", {{{-6, 4}}, {{-6, 20}}, {{0, 25}}}},
        {"DESERT", {{{-6, 7}}, {{0, 13}}, {{0, 25}, 0.3f}}},
    };
    return routes;
}

inline const Route& PlainRoute(const std::string& course) {
    const auto& routes = PlainRoutes();
    return *std::find_if(routes.begin(), routes.end(), [&](const Route& route) { return route.Course == course; });
}

struct Aim {
    Engine::Vec2 Target;
    float Strength;
};

// The shooter on `route`, from where it teed off: it remembers how far along the route it has come.
class Shooter {
public:
    Shooter(const Route& route, Engine::Vec2 tee, Engine::Vec2 hole) : route_(route), tee_(tee), hole_(hole) {}

    // The next shot from `here`. Past a point of the route, or close to it, it aims at the next. From sand the ball
    // hops (its upward impulse is 100 whatever the strength): about 1.5 s in the air, it carries 46 times the
    // strength, so the shooter plays it soft.
    Aim Next(Engine::Vec2 here, bool inSand = false) {
        while (next_ < route_.Points.size()) {
            const Engine::Vec2 at = route_.Points[next_].At;
            const Engine::Vec2 before = next_ == 0 ? tee_ : route_.Points[next_ - 1].At;
            if (glm::length(at - here) < 2.5f || glm::dot(here - at, at - before) > 0)
                ++next_;
            else
                break;
        }
        const bool toCup = next_ >= route_.Points.size();
        const Engine::Vec2 target = toCup ? hole_ : route_.Points[next_].At;
        const float extra = toCup ? 0 : route_.Points[next_].Extra;
        const float distance = glm::length(target - here);
        if (inSand)
            return {target, std::clamp(0.8f * distance / 46.0f, 0.1f, 1.0f)};
        // On the flat a ball struck at s rolls about 31 (s - 0.13).
        return {target, std::min(1.0f, 0.14f + distance / 31.0f + extra)};
    }

private:
    const Route& route_;
    Engine::Vec2 tee_, hole_;
    std::size_t next_ = 0;
};

} // namespace GolfTest

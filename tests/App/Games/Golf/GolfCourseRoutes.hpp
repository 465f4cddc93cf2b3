#pragma once
// How the golf tests get round a course: a plain shooter that aims at the next point of the course's route, harder
// the farther it lies (with what the route adds for a climb on the way), and putts at the cup by its distance. The
// physics tests play it with impulses, the flow tests with drags on the aim circle.

#include "App/Games/Golf/GolfCourseKit.hpp"
#include "App/Games/Golf/GolfRules.hpp"
#include "Engine/Core/Math.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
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

// A course's own route (its marks round the bends) as the plain shooter plays it: what it adds for the climb
// towards each mark, by the course.
inline Route PlainRoute(const Zintworks::Duomino::Golf::GolfLevel& level) {
    static const std::map<std::string, std::vector<float>> climbs{
        {"FOREST", {0.1f, 0}}, {"HILLS", {0.15f, 0.1f}}, {"DESERT", {0, 0, 0.3f}}};
    Route route{level.Id, {}};
    const auto found = climbs.find(level.Id);
    for (std::size_t i = 0; i < level.Route.size(); ++i)
        route.Points.push_back(
            {level.Route[i], found != climbs.end() && i < found->second.size() ? found->second[i] : 0});
    return route;
}

struct Aim {
    Engine::Vec2 Target;
    float Strength;
};

// The shooter on `route`, from where it teed off: it remembers how far along the route it has come.
class Shooter {
public:
    Shooter(Route route, Engine::Vec2 tee, Engine::Vec2 hole) : route_(std::move(route)), tee_(tee), hole_(hole) {}

    // The next shot from `here`. Past a point of the route, or close to it, it aims at the next; from sand, at the
    // strength the plain player of the rules gives a hop out of it.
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
            return {target, Zintworks::Duomino::Golf::PlainStrength(distance, false, true)};
        // On the flat a ball struck at s rolls about 31 (s - 0.13).
        return {target, std::min(1.0f, 0.14f + distance / 31.0f + extra)};
    }

private:
    Route route_;
    Engine::Vec2 tee_, hole_;
    std::size_t next_ = 0;
};

} // namespace GolfTest

#pragma once
// The courses of golf, each built by one function on the course kit (GolfCourseKit.hpp) in a file of its own. The
// list's order is the course option's, each with its tile there.

#include "App/Games/Golf/GolfCourseKit.hpp"

#include <string>
#include <vector>

namespace Zintworks::Duomino::Golf {

struct GolfCourse {
    std::string Id;
    // Its tile in the course option: the label and the picture (a sprite of the game's home set).
    std::string Label;
    std::string Tile;
    GolfLevel& (*Build)(Engine::Node& parent);
};

const std::vector<GolfCourse>& GolfCourses();
std::vector<std::string> GolfCourseIds();

GolfLevel& BuildForest(Engine::Node& parent);
GolfLevel& BuildHills(Engine::Node& parent);
GolfLevel& BuildLake(Engine::Node& parent);
GolfLevel& BuildDesert(Engine::Node& parent);

} // namespace Zintworks::Duomino::Golf

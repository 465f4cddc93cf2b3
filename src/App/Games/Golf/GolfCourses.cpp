/*
 * Keeps the one table of courses, built on the first call and handed out by reference from then
 * on; the ids are copied out of it, in the same order.
 */
#include "App/Games/Golf/GolfCourses.hpp"

namespace Zintworks::Duomino::Golf {

const std::vector<GolfCourse>& GolfCourses() {
    static const std::vector<GolfCourse> courses{
        {"FOREST", "FOREST", "GolfCourseForest", BuildForest},
        {"HILLS", "HILLS", "GolfCourseHills", BuildHills},
        {"LAKE", "LAKE", "GolfCourseLake", BuildLake},
        {"DESERT", "DESERT", "GolfCourseDesert", BuildDesert},
    };
    return courses;
}

std::vector<std::string> GolfCourseIds() {
    std::vector<std::string> ids;
    for (const GolfCourse& course : GolfCourses())
        ids.push_back(course.Id);
    return ids;
}

} // namespace Zintworks::Duomino::Golf

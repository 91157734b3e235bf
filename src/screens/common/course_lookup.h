#pragma once

#include "data/learning_repository.h"

#include <algorithm>
#include <string_view>

namespace quillora {

// The course with this id in a course list; null when the list has none (or is null).
inline const Course* findCourse(const CourseList& courses, std::string_view id)
{
    if (!courses)
        return nullptr;
    const auto found = std::find_if(courses->begin(), courses->end(), [&](const Course& c) { return c.id == id; });
    return found == courses->end() ? nullptr : &*found;
}

} // namespace quillora

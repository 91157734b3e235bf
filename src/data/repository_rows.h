#pragma once

// Row mapping shared by the repository's source files.

#include "data/sqlite.h"
#include "models/activity.h"
#include "models/localized_text.h"

#include <string>

namespace quillora::rows {

// Decodes an activity row's JSON with the row's `synced` and `learner_id` columns taking
// precedence over the copies inside the JSON. Expects columns (json, synced, learner_id) at 0..2.
template <typename Record> Record activityFromRow(const sqlite::Statement& st)
{
    Json json = Json::parse(st.text(0));
    json["synced"] = st.integer(1) == 1;
    json["learnerId"] = st.text(2);
    return Record::fromJson(json);
}

// Enrolment rows: identity from the columns, dates and status from the JSON. Expects columns
// (id, learner_id, course_id, json, synced) at 0..4.
Enrollment enrollmentFromRow(const sqlite::Statement& st);

} // namespace quillora::rows

#pragma once

// Row mapping shared by the repository's source files.

#include "data/activity_fast_decode.h"
#include "data/sqlite.h"
#include "models/activity.h"
#include "models/localized_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillora::rows {

// Decodes an activity row's JSON with the row's `synced` and `learner_id` columns taking
// precedence over the copies inside the JSON. Expects columns (json, synced, learner_id) at 0..2.
// Rows go through the fast reader first; anything it does not accept is read strictly, so a
// damaged row still fails with a precise decoding error.
template <typename Record>
Record activityFromRow(const sqlite::Statement& st, std::optional<Record> (*fast)(std::string_view))
{
    const std::string text = st.text(0);
    if (std::optional<Record> record = fast(text)) {
        record->synced = st.integer(1) == 1;
        record->learnerId = st.text(2);
        return std::move(*record);
    }
    Json json = Json::parse(text);
    json["synced"] = st.integer(1) == 1;
    json["learnerId"] = st.text(2);
    return Record::fromJson(json);
}

// Enrolment rows: identity from the columns, dates and status from the JSON. Expects columns
// (id, learner_id, course_id, json, synced) at 0..4.
Enrollment enrollmentFromRow(const sqlite::Statement& st);

} // namespace quillora::rows

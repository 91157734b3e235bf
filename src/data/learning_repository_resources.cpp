// Rows of the `resources` table.

#include "data/learning_repository.h"

#include <algorithm>

namespace quillora {

std::vector<LocalResource> LearningRepository::listResources(const std::string& courseId)
{
    std::vector<LocalResource> out;
    sqlite::Statement st = db_.prepare("SELECT json, local_path FROM resources WHERE course_id = ?");
    st.bind(1, courseId);
    while (st.step())
        out.push_back({CourseResource::fromJson(Json::parse(st.text(0))), st.optionalText(1)});
    // The sort order lives inside the JSON, so the query cannot order by it. The stable sort
    // leaves rows with equal sortOrder in the order the query returned them.
    std::stable_sort(out.begin(), out.end(), [](const LocalResource& a, const LocalResource& b) {
        return a.resource.sortOrder < b.resource.sortOrder;
    });
    return out;
}

void LearningRepository::upsertResources(const std::vector<CourseResource>& resources)
{
    sqlite::Transaction tx(db_);
    // A known id gets a new course and JSON but keeps its local_path and downloaded_at, so
    // refreshing the metadata does not forget a file that was already downloaded. The NULLs apply
    // to new rows.
    sqlite::Statement st = db_.prepare(
        "INSERT INTO resources (id, course_id, json, local_path, downloaded_at) VALUES (?, ?, ?, NULL, NULL) "
        "ON CONFLICT(id) DO UPDATE SET course_id = excluded.course_id, json = excluded.json");
    for (const auto& r : resources) {
        st.bind(1, r.id).bind(2, r.courseId).bind(3, r.toJson().dump()).run();
        // The one prepared statement serves the whole loop and must be reset before it can be
        // bound and run again.
        st.reset();
    }
    tx.commit();
}

std::vector<std::string> LearningRepository::deleteResources(const std::vector<std::string>& ids)
{
    if (ids.empty())
        return {};
    std::vector<std::string> paths;
    sqlite::Transaction tx(db_);
    // The paths are read before the delete, because afterwards nothing would say where the files
    // are. The files themselves are not touched here; the caller receives their paths.
    forEachIdChunk(ids, "SELECT local_path FROM resources WHERE id IN (%IN%)", [&](sqlite::Statement& st) {
        while (st.step())
            if (!st.isNull(0))
                paths.push_back(st.text(0));
    });
    forEachIdChunk(ids, "DELETE FROM resources WHERE id IN (%IN%)", [](sqlite::Statement& st) { st.run(); });
    tx.commit();
    return paths;
}

void LearningRepository::setResourceLocalPath(const std::string& id, const std::string& path)
{
    // This is a plain update, so an id without a row stores nothing.
    db_.prepare("UPDATE resources SET local_path = ?, downloaded_at = ? WHERE id = ?")
        .bind(1, path)
        .bind(2, localNow())
        .bind(3, id)
        .run();
}

void LearningRepository::clearResourceLocalPath(const std::string& id)
{
    db_.prepare("UPDATE resources SET local_path = NULL, downloaded_at = NULL WHERE id = ?")
        .bind(1, id)
        .run();
}

} // namespace quillora

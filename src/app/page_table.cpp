/*
 * Maps page ids to their QML files and title keys through one constant array. Lookups go by
 * position: pageEntry checks the id and indexes the array, and pageUrl builds on its answer, so a
 * row out of place would open the wrong screen without any error.
 */
#include "app/page_table.h"

namespace quillora {

namespace {

// clang-format off
constexpr PageEntry kPages[] = {
    {Page::Unknown, "", "app.title"},
    {Page::Welcome, "onboarding/WelcomeScreen", "app.title"},
    {Page::Register, "onboarding/RegisterScreen", "register.title"},
    {Page::Restore, "onboarding/RestoreScreen", "restore.title"},
    {Page::ProfilePicker, "onboarding/ProfilePickerScreen", "profiles.title"},
    {Page::Profile, "onboarding/ProfileScreen", "profile.title"},
    {Page::GlobalPlacement, "onboarding/GlobalPlacementScreen", "globalPlacement.title"},
    {Page::Legal, "common/LegalScreen", "legal.docs"},
    {Page::Dashboard, "home/DashboardScreen", "nav.home"},
    {Page::CourseList, "home/CourseListScreen", "nav.courses"},
    {Page::CourseDetail, "course/CourseDetailScreen", "course.contents"},
    {Page::ModulePlacement, "course/ModulePlacementScreen", "placement.title"},
    {Page::Lesson, "lesson/LessonScreen", "course.lesson"},
    {Page::Quiz, "quiz/QuizScreen", "course.quiz"},
    {Page::Resources, "course/CourseResourcesScreen", "resources.title"},
    {Page::Account, "account/AccountScreen", "nav.profile"},
};
// clang-format on

} // namespace

std::span<const PageEntry> pageTable()
{
    return kPages;
}

const PageEntry* pageEntry(int id)
{
    // Unknown is refused along with negative and too large ids, so its row is never returned from
    // here. With 16 rows, ids 1 to 15 pass.
    if (id <= Page::Unknown || id >= static_cast<int>(std::size(kPages)))
        return nullptr;
    return &kPages[id];
}

QUrl pageUrl(int id)
{
    const PageEntry* entry = pageEntry(id);
    if (!entry)
        return {};
    // Quiz, id 13, gives a path ending in quiz/QuizScreen.qml.
    return QUrl(QStringLiteral("qrc:/Quillora/screens/%1.qml").arg(QLatin1String(entry->file)));
}

} // namespace quillora

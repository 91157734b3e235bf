#include "app/page_table.h"

namespace quillora {

namespace {

// clang-format off
constexpr PageEntry kPages[] = {
    {Page::Unknown, "", "app.title"},
    {Page::Welcome, "WelcomeScreen", "app.title"},
    {Page::Register, "RegisterScreen", "register.title"},
    {Page::Restore, "RestoreScreen", "restore.title"},
    {Page::ProfilePicker, "ProfilePickerScreen", "profiles.title"},
    {Page::Profile, "ProfileScreen", "profile.title"},
    {Page::GlobalPlacement, "GlobalPlacementScreen", "globalPlacement.title"},
    {Page::Legal, "LegalScreen", "legal.docs"},
    {Page::Pending, "PendingScreen", "app.title"},
    {Page::Dashboard, "DashboardScreen", "nav.home"},
    {Page::CourseList, "CourseListScreen", "nav.courses"},
    {Page::CourseDetail, "CourseDetailScreen", "course.contents"},
    {Page::ModulePlacement, "ModulePlacementScreen", "placement.title"},
    {Page::Lesson, "LessonScreen", "course.lesson"},
    {Page::Quiz, "QuizScreen", "course.quiz"},
    {Page::QuizResults, "", "nav.courses"},
    {Page::Resources, "CourseResourcesScreen", "resources.title"},
    {Page::Account, "AccountScreen", "nav.profile"},
};
// clang-format on

QUrl screenUrl(const char* file)
{
    return QUrl(QStringLiteral("qrc:/Quillora/screens/%1.qml").arg(QLatin1String(file)));
}

} // namespace

std::span<const PageEntry> pageTable()
{
    return kPages;
}

const PageEntry* pageEntry(int id)
{
    if (id <= Page::Unknown || id >= static_cast<int>(std::size(kPages)))
        return nullptr;
    return &kPages[id];
}

QUrl pageUrl(int id)
{
    const PageEntry* entry = pageEntry(id);
    if (!entry || entry->file[0] == '\0')
        return {};
    return screenUrl(entry->file);
}

QUrl pendingPageUrl()
{
    return screenUrl("PendingScreen");
}

} // namespace quillora

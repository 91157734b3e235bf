/*
 * Gives the tabs to QML as parallel string lists, one per column of a constant table, where the
 * same index means the same tab. Only the selection and the counters change; select() updates
 * both, and tabKeys() joins each prefix to its counter when read.
 */
#include "screens/home_shell_model.h"

namespace quillora {

namespace {

struct NavItem {
    const char* page;
    const char* keyPrefix;
    const char* labelKey;
    const char* icon;
    const char* selectedIcon;
};

constexpr NavItem kItems[HomeShellModel::kTabCount] = {
    {"DashboardScreen", "dashboard-", "nav.home", "home", "home"},
    {"CourseListScreen", "my-courses-", "nav.myCourses", "school", "school"},
    {"CourseListScreen", "catalogue-", "nav.courses", "import_contacts", "menu_book"},
    {"AccountScreen", "account-", "nav.profile", "person_outline", "person"},
};

// Takes a pointer to a member of NavItem, so one loop serves each column.
template <typename Field> QStringList collect(Field field)
{
    QStringList values;
    for (const NavItem& item : kItems)
        values << QString::fromLatin1(item.*field);
    return values;
}

} // namespace

QStringList HomeShellModel::tabKeys() const
{
    QStringList keys;
    for (int i = 0; i < kTabCount; ++i)
        keys << QString::fromLatin1(kItems[i].keyPrefix) + QString::number(m_counters[i]);
    return keys;
}

QStringList HomeShellModel::labelKeys() const
{
    return collect(&NavItem::labelKey);
}
QStringList HomeShellModel::icons() const
{
    return collect(&NavItem::icon);
}
QStringList HomeShellModel::selectedIcons() const
{
    return collect(&NavItem::selectedIcon);
}
QStringList HomeShellModel::pages() const
{
    return collect(&NavItem::page);
}

QVariantMap HomeShellModel::pageProperties(int index)
{
    // Tied to the row order of kItems: 1 gives enrolledOnly true, 2 gives false, and other indexes
    // get an empty map.
    if (index == 1 || index == 2)
        return {{QStringLiteral("enrolledOnly"), index == 1}};
    return {};
}

void HomeShellModel::select(int index)
{
    if (index < 0 || index >= kTabCount || index == m_selected)
        return;
    ++m_counters[index];
    m_selected = index;
    // Both values are set before either signal, so a handler of either one reads the new state.
    emit rebuildCountersChanged();
    emit selectedIndexChanged();
}

} // namespace quillora

#include "screens/home/home_shell_model.h"

#include "app/page_table.h"

namespace quillora {

namespace {

struct NavItem {
    Page::Id page;
    const char* keyPrefix;
    const char* labelKey;
    const char* icon;
    const char* selectedIcon;
};

constexpr NavItem kItems[HomeShellModel::kTabCount] = {
    {Page::Dashboard, "dashboard-", "nav.home", "home", "home"},
    {Page::CourseList, "my-courses-", "nav.myCourses", "school", "school"},
    {Page::CourseList, "catalogue-", "nav.courses", "import_contacts", "menu_book"},
    {Page::Account, "account-", "nav.profile", "person_outline", "person"},
};

} // namespace

HomeShellModel::HomeShellModel(QObject* parent) : ScreenModel(parent), m_tabs(RowListModel::of<HomeTab>(this))
{
    std::vector<HomeTab> rows;
    for (int i = 0; i < kTabCount; ++i)
        rows.push_back(tab(i));
    m_tabs->setRows(rows);
}

HomeTab HomeShellModel::tab(int index) const
{
    const NavItem& item = kItems[index];
    HomeTab tab;
    tab.page = item.page;
    tab.labelKey = QString::fromLatin1(item.labelKey);
    tab.icon = QString::fromLatin1(item.icon);
    tab.selectedIcon = QString::fromLatin1(item.selectedIcon);
    tab.reloadKey = QString::fromLatin1(item.keyPrefix) + QString::number(m_counters[index]);
    if (index == 1 || index == 2)
        tab.pageProperties = {{QStringLiteral("enrolledOnly"), index == 1}};
    return tab;
}

QStringList HomeShellModel::tabKeys() const
{
    QStringList keys;
    for (int i = 0; i < kTabCount; ++i)
        keys << tab(i).reloadKey;
    return keys;
}

void HomeShellModel::select(int index)
{
    if (index < 0 || index >= kTabCount || index == m_selected)
        return;
    ++m_counters[index];
    m_selected = index;
    m_tabs->setRow(index, tab(index));
    emit selectedIndexChanged();
}

} // namespace quillora

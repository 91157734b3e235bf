/*
 * Builds the navigation rows from a fixed table and one counter per tab. The constructor fills the
 * row model through tab(); select() then raises one counter and replaces that single row, so only
 * the chosen tab gets a new reload key.
 */
#include "screens/home/home_shell_model.h"

#include "app/page_request.h"

namespace quillora {

namespace {

struct NavItem {
    Page::Id page;
    // The course list shows either the learner's modules or the whole catalogue.
    bool enrolledOnly;
    const char* keyPrefix;
    const char* labelKey;
    const char* icon;
    const char* selectedIcon;
};

// Row order is the tab index used by select() and m_counters. Two rows share Page::CourseList, so
// it is the prefix, not the page, that keeps their reload keys apart.
constexpr NavItem kItems[HomeShellModel::kTabCount] = {
    {Page::Dashboard, false, "dashboard-", "nav.home", "home", "home"},
    {Page::CourseList, true, "my-courses-", "nav.myCourses", "school", "school"},
    {Page::CourseList, false, "catalogue-", "nav.courses", "import_contacts", "menu_book"},
    {Page::Account, false, "account-", "nav.profile", "person_outline", "person"},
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
    // There is no range check here: index must lie between 0 and kTabCount - 1.
    const NavItem& item = kItems[index];
    const PageRequest request =
        item.page == Page::CourseList ? PageRequest::courseList(item.enrolledOnly) : PageRequest::to(item.page);
    HomeTab tab;
    tab.page = request.page();
    tab.pageProperties = request.properties();
    tab.labelKey = QString::fromLatin1(item.labelKey);
    tab.icon = QString::fromLatin1(item.icon);
    tab.selectedIcon = QString::fromLatin1(item.selectedIcon);
    tab.reloadKey = QString::fromLatin1(item.keyPrefix) + QString::number(m_counters[index]);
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
    // Raised before tab(index) builds the row: the first move to tab 2 turns "catalogue-0" into
    // "catalogue-1".
    ++m_counters[index];
    m_selected = index;
    m_tabs->setRow(index, tab(index));
    emit selectedIndexChanged();
}

} // namespace quillora

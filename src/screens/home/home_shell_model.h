#pragma once

#include "screens/common/row_list_model.h"
#include "screens/common/screen_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quillora {

// One destination of the home shell's navigation.
struct HomeTab {
    Q_GADGET
    Q_PROPERTY(int page MEMBER page)
    Q_PROPERTY(QString labelKey MEMBER labelKey)
    Q_PROPERTY(QString iconName MEMBER icon)
    Q_PROPERTY(QString selectedIconName MEMBER selectedIcon)
    // "dashboard-0", "my-courses-2"…: a tab whose key changes is built anew.
    Q_PROPERTY(QString reloadKey MEMBER reloadKey)
    // What the tab's page is given (the course list is shown twice).
    Q_PROPERTY(QVariantMap pageProperties MEMBER pageProperties)

public:
    int page = 0;
    QString labelKey;
    QString icon;
    QString selectedIcon;
    QString reloadKey;
    QVariantMap pageProperties;
};

// The home shell's four tabs: which one shows, and a counter per tab that starts the tab afresh
// each time it is selected again, while the hidden tabs keep their state.
class HomeShellModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(quillora::RowListModel* tabs READ tabs CONSTANT)

public:
    static constexpr int kTabCount = 4;

    explicit HomeShellModel(QObject* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    RowListModel* tabs() const { return m_tabs; }
    QList<int> rebuildCounters() const { return m_counters; }
    QStringList tabKeys() const;
    HomeTab tab(int index) const;

    Q_INVOKABLE void select(int index);

signals:
    void selectedIndexChanged();

private:
    int m_selected = 0;
    QList<int> m_counters{0, 0, 0, 0};
    RowListModel* m_tabs;
};

} // namespace quillora

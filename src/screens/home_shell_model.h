#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// The home shell's four tabs: which one shows, and a counter per tab that starts the tab afresh
// each time it is selected again, while the hidden tabs keep their state.
class HomeShellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QList<int> rebuildCounters READ rebuildCounters NOTIFY rebuildCountersChanged)
    Q_PROPERTY(QStringList tabKeys READ tabKeys NOTIFY rebuildCountersChanged)
    Q_PROPERTY(QStringList labelKeys READ labelKeys CONSTANT)
    Q_PROPERTY(QStringList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList selectedIcons READ selectedIcons CONSTANT)
    Q_PROPERTY(QStringList pages READ pages CONSTANT)

public:
    static constexpr int kTabCount = 4;

    using QObject::QObject;

    int selectedIndex() const { return m_selected; }
    QList<int> rebuildCounters() const { return m_counters; }
    // "dashboard-0", "my-courses-2"…: a tab whose key changes is built anew.
    QStringList tabKeys() const;
    QStringList labelKeys() const;
    QStringList icons() const;
    QStringList selectedIcons() const;
    // The screen each tab shows, and what it is given (the course list is shown twice).
    QStringList pages() const;
    Q_INVOKABLE static QVariantMap pageProperties(int index);

    Q_INVOKABLE void select(int index);

signals:
    void selectedIndexChanged();
    void rebuildCountersChanged();

private:
    int m_selected = 0;
    QList<int> m_counters{0, 0, 0, 0};
};

} // namespace quillora

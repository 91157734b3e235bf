#pragma once

#include "screens/onboarding/picker_rows.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quillora {

// The lines of a picker field's bottom sheet for the current search.
class PickerSheetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

    // Maps with "value", "label" and optionally "group".
    Q_PROPERTY(QVariantList options READ options WRITE setOptions NOTIFY optionsChanged)
    Q_PROPERTY(bool grouped READ grouped WRITE setGrouped NOTIFY groupedChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(bool searchable READ searchable NOTIFY optionsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY rowsRebuilt)

public:
    enum Role { KindRole = Qt::UserRole + 1, TextRole, ValueRole, SelectedRole };
    Q_ENUM(Role)
    // What a line is (KindRole).
    enum class LineKind { Header, Option };
    Q_ENUM(LineKind)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariantList options() const { return m_optionMaps; }
    void setOptions(const QVariantList& options);
    bool grouped() const { return m_grouped; }
    void setGrouped(bool grouped);
    QString query() const { return m_query; }
    void setQuery(const QString& query);
    QString selected() const { return m_selected; }
    void setSelected(const QString& selected);
    bool searchable() const { return pickerHasSearch(static_cast<int>(m_options.size())); }
    bool empty() const;

    // The label of a value among the options; empty when the value is not one of them.
    Q_INVOKABLE QString labelOf(const QString& value) const;
    // Where the keyboard cursor starts in the list: the selected option, else the first one; -1
    // when no option is listed.
    Q_INVOKABLE int firstOptionRow() const;

signals:
    void optionsChanged();
    void groupedChanged();
    void queryChanged();
    void selectedChanged();
    void rowsRebuilt();

private:
    void rebuild();

    QVariantList m_optionMaps;
    std::vector<PickerOption> m_options;
    std::vector<PickerRow> m_rows;
    bool m_grouped = false;
    QString m_query;
    QString m_selected;
};

// Turns the maps QML passes ("value", "label", "group") into options.
std::vector<PickerOption> pickerOptionsFrom(const QVariantList& maps);
QVariantMap pickerOptionMap(const PickerOption& option);

} // namespace quillora

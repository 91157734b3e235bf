/*
 * Serves a picker's options to QML as a flat list of headings and options. The maps set from QML
 * are parsed into options, and a change of options, grouping or query recomputes the rows through
 * pickerRows inside a model reset. The selection has no influence on which rows exist, so changing
 * it only refreshes a role. Rows hold indexes into the parsed options, and data() goes through
 * them to reach values.
 */
#include "screens/onboarding/picker_sheet_model.h"

#include <algorithm>

namespace quillora {

std::vector<PickerOption> pickerOptionsFrom(const QVariantList& maps)
{
    std::vector<PickerOption> options;
    options.reserve(static_cast<std::size_t>(maps.size()));
    // Each item yields one option, so positions match the incoming list. A missing key becomes an
    // empty text, which for "group" means no heading.
    for (const QVariant& item : maps) {
        const QVariantMap map = item.toMap();
        options.push_back({map.value(QStringLiteral("value")).toString(),
                           map.value(QStringLiteral("label")).toString(),
                           map.value(QStringLiteral("group")).toString()});
    }
    return options;
}

QVariantMap pickerOptionMap(const PickerOption& option)
{
    return {{QStringLiteral("value"), option.value},
            {QStringLiteral("label"), option.label},
            {QStringLiteral("group"), option.group}};
}

int PickerSheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant PickerSheetModel::data(const QModelIndex& index, int role) const
{
    // A stale or foreign row number gets an invalid variant instead of reading past the vector.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const PickerRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const bool isOption = row.kind == PickerRow::Kind::Option;
    switch (role) {
    case KindRole:
        return QVariant::fromValue(isOption ? LineKind::Option : LineKind::Header);
    case TextRole:
    case Qt::DisplayRole:
        return row.text;
    case ValueRole:
        // A heading carries the option index -1, so the kind has to be tested before m_options is
        // indexed.
        return isOption ? m_options[static_cast<std::size_t>(row.option)].value : QString();
    case SelectedRole:
        // An empty selection means nothing is chosen; without this test an option whose value is
        // empty would show as selected.
        return isOption && !m_selected.isEmpty() &&
               m_options[static_cast<std::size_t>(row.option)].value == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> PickerSheetModel::roleNames() const
{
    return {{KindRole, "kind"}, {TextRole, "label"}, {ValueRole, "value"}, {SelectedRole, "selected"}};
}

void PickerSheetModel::setOptions(const QVariantList& options)
{
    // The raw maps are compared, so assigning an equal list again does not reset the view.
    if (options == m_optionMaps)
        return;
    m_optionMaps = options;
    m_options = pickerOptionsFrom(options);
    emit optionsChanged();
    rebuild();
}

void PickerSheetModel::setGrouped(bool grouped)
{
    if (grouped == m_grouped)
        return;
    m_grouped = grouped;
    emit groupedChanged();
    rebuild();
}

void PickerSheetModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    rebuild();
}

void PickerSheetModel::setSelected(const QString& selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit selectedChanged();
    // The rows stay in place, so no reset is needed. All of them are announced because both the
    // old and the new selection change; an empty list has no valid first and last index to
    // announce.
    if (!m_rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

bool PickerSheetModel::empty() const
{
    return std::none_of(m_rows.begin(), m_rows.end(),
                        [](const PickerRow& row) { return row.kind == PickerRow::Kind::Option; });
}

// Searches all options rather than the listed rows, so the label is found even while the query
// hides it. With duplicate values the first option wins.
QString PickerSheetModel::labelOf(const QString& value) const
{
    for (const PickerOption& option : m_options)
        if (option.value == value)
            return option.label;
    return {};
}

// One pass remembers the first option and stops early at the selected one. For a heading followed
// by options "a" and "b", selecting "b" gives 2; if the selection is filtered out or empty, the
// result is 1.
int PickerSheetModel::firstOptionRow() const
{
    int first = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const PickerRow& line = m_rows[static_cast<std::size_t>(row)];
        if (line.kind != PickerRow::Kind::Option)
            continue;
        if (first < 0)
            first = row;
        if (!m_selected.isEmpty() && m_options[static_cast<std::size_t>(line.option)].value == m_selected)
            return row;
    }
    return first;
}

void PickerSheetModel::rebuild()
{
    beginResetModel();
    m_rows = pickerRows(m_options, m_query, m_grouped);
    endResetModel();
    emit rowsRebuilt();
}

} // namespace quillora

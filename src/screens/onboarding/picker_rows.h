#pragma once

#include <QString>

#include <vector>

namespace quillora {

// One choice of a picker field: the value stored, the text shown and the heading it is listed
// under (empty text: no heading).
struct PickerOption {
    QString value;
    QString label;
    QString group;
};

// One line of the picker's sheet: a group heading or an option (by its index in the options).
struct PickerRow {
    enum class Kind { Header, Option };
    Kind kind = Kind::Option;
    QString text;
    int option = -1;

    bool operator==(const PickerRow&) const = default;
};

// Longer lists than this get a search box.
inline constexpr int kPickerSearchThreshold = 12;

inline bool pickerHasSearch(int optionCount)
{
    return optionCount > kPickerSearchThreshold;
}

// The key the search compares: lower case, then the accented Latin letters of French names
// replaced by their base letter (œ and æ by one letter). Punctuation and spaces stay, so that a
// typed "d'etat" still finds "d'État".
QString searchKey(const QString& text);

// The sheet's lines for a query. An option takes part when its label or its group contains the
// query's key; with grouping, options gather under their group in order of the groups' first
// appearance, and options without a group come without a heading.
std::vector<PickerRow> pickerRows(const std::vector<PickerOption>& options, const QString& query,
                                  bool grouped);

} // namespace quillora

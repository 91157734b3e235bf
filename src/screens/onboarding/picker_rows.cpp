/*
 * Builds the lines a picker shows from its options and the typed query. Query, labels and groups
 * all pass through the same key function, so case and listed accents make no difference to a
 * match. The resulting rows point back to their options by index, so they only make sense beside
 * the vector they were built from.
 */
#include "screens/onboarding/picker_rows.h"

#include <QList>

#include <algorithm>
#include <string_view>

namespace quillora {

namespace {

// Read in parallel with the string below: a letter found at one position is replaced by the letter
// at the same position there, so "Élève" gives "eleve". An entry added to one needs its partner in
// the other.
constexpr std::u32string_view kAccented = U"àáâãäåçèéêëìíîïñòóôõöùúûüýÿœæ";
constexpr std::u32string_view kPlain = U"aaaaaaceeeeiiiinooooouuuuyyoa";
static_assert(kAccented.size() == kPlain.size());

} // namespace

QString searchKey(const QString& text)
{
    QString key;
    const QString lower = text.toLower();
    key.reserve(lower.size());
    // By code point, so that a character outside the basic plane is never split or matched by half.
    for (char32_t codePoint : lower.toUcs4()) {
        if (const auto at = kAccented.find(codePoint); at != std::u32string_view::npos)
            codePoint = kPlain[at];
        key.append(QString::fromUcs4(&codePoint, 1));
    }
    return key;
}

std::vector<PickerRow> pickerRows(const std::vector<PickerOption>& options, const QString& query,
                                  bool grouped)
{
    const QString key = searchKey(query.trimmed());
    std::vector<int> taking;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        const PickerOption& option = options[static_cast<std::size_t>(i)];
        // A blank query takes every option. A match on the group takes all of that group's
        // options, whatever their labels.
        if (key.isEmpty() || searchKey(option.label).contains(key) ||
            (grouped && searchKey(option.group).contains(key)))
            taking.push_back(i);
    }

    std::vector<PickerRow> rows;
    auto optionRow = [&](int i) {
        rows.push_back({PickerRow::Kind::Option, options[static_cast<std::size_t>(i)].label, i});
    };
    if (!grouped) {
        for (int i : taking)
            optionRow(i);
        return rows;
    }

    std::vector<QString> groupOrder;
    for (int i : taking) {
        const QString& group = options[static_cast<std::size_t>(i)].group;
        if (std::find(groupOrder.begin(), groupOrder.end(), group) == groupOrder.end())
            groupOrder.push_back(group);
    }
    // Groups come from the options taken, so no heading stands without an option. Groups "Nord",
    // "", "Nord" give the heading, options 0 and 2, then option 1 with no heading.
    for (const QString& group : groupOrder) {
        if (!group.isEmpty())
            rows.push_back({PickerRow::Kind::Header, group, -1});
        for (int i : taking)
            if (options[static_cast<std::size_t>(i)].group == group)
                optionRow(i);
    }
    return rows;
}

} // namespace quillora

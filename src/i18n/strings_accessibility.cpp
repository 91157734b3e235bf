// Texts that only assistive technologies speak: names of controls without a visible label,
// announcements, and the window title of each page.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    {"a11y.windowTitle", "{page} — Quillora", "{page} — Quillora"},
    {"a11y.formErrors", "{n} fields to correct. First: {field}.", "{n} champs à corriger. Premier : {field}."},
    {"a11y.formError", "1 field to correct: {field}.", "1 champ à corriger : {field}."},
    {"a11y.langTarget", "FR, switch the interface to French (Français)", "EN, passer l’interface en anglais (English)"},
    {"a11y.clearSearch", "Clear the search", "Effacer la recherche"},
    {"a11y.loading", "Loading", "Chargement"},
    {"a11y.scrollBar", "Scroll bar", "Barre de défilement"},
    {"a11y.chooseYear", "{month}, choose the year", "{month}, choisir l’année"},
    {"a11y.chooseDay", "Days of {month}", "Jours de {month}"},
    {"a11y.optionCount", "{n} options", "{n} options"},
    {"a11y.noValue", "no value", "aucune valeur"},
    {"a11y.badgeEarned", "{name}, earned", "{name}, obtenu"},
    {"a11y.badgeLocked", "{name}, not yet earned", "{name}, pas encore obtenu"},
    {"a11y.enrolled", "You are now enrolled in this module.", "Vous êtes maintenant inscrit à ce module."},
    {"a11y.unenrolled", "You have withdrawn from this module.", "Vous êtes désinscrit de ce module."},
    {"a11y.quizResult", "{verdict}: {score}, {percent}. {passMark}.", "{verdict} : {score}, soit {percent}. {passMark}."},
};
// clang-format on

} // namespace

std::span<const StringEntry> accessibilityEntries()
{
    return kEntries;
}

} // namespace quillora::strings

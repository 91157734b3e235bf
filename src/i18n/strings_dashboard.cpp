// Texts of the dashboard, rewards and badges.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // dashboard
    {"dashboard.hello", "Hello", "Bonjour"},
    {"dashboard.helloEvening", "Good evening", "Bonsoir"},
    {"dashboard.subtitle", "Ready to make progress today?", "Prêt·e à progresser aujourd’hui ?"},
    {"dashboard.overall", "Overall progress", "Progression globale"},
    {"dashboard.stat.inProgress", "In progress", "En cours"},
    {"dashboard.stat.completed", "Completed", "Terminés"},
    {"dashboard.stat.avgScore", "Average score", "Score moyen"},
    {"dashboard.stat.passed", "Assessments passed", "Évaluations réussies"},
    {"dashboard.resume", "Resume learning", "Reprendre votre apprentissage"},
    {"dashboard.startCourse", "Start a module", "Commencer un module"},
    {"dashboard.continueCta", "Continue", "Continuer"},
    {"dashboard.startCta", "Start", "Commencer"},
    {"dashboard.yourCourses", "Your modules", "Vos modules"},
    {"dashboard.seeAll", "See all", "Voir tout"},
    {"dashboard.allDone", "Well done, all complete!", "Bravo, tout est terminé !"},
    {"dashboard.allDoneHint", "You have finished all the modules available to you.", "Vous avez terminé tous les modules disponibles."},
    {"dashboard.new", "New", "Nouveau"},
    {"dashboard.refresh", "Refresh", "Actualiser"},
    {"dashboard.studyTitle", "Study time, last 14 days", "Temps d'étude, 14 derniers jours"},
    {"dashboard.studySummary", "{time} over 14 days", "{time} sur 14 jours"},
    {"dashboard.studyHours", "{h} h {m} min", "{h} h {m} min"},
    {"dashboard.studyMinutes", "{m} min", "{m} min"},
    {"dashboard.studyDay", "{day}: {time}", "{day} : {time}"},
    // rewards
    {"rewards.title", "My rewards", "Mes récompenses"},
    {"rewards.level", "Level {n}", "Niveau {n}"},
    {"rewards.points", "{n} pts", "{n} pts"},
    {"rewards.toNextLevel", "{n} pts to next level", "{n} pts avant le niveau suivant"},
    {"rewards.days", "d", "j"},
    {"rewards.badges", "Badges", "Badges"},
    {"rewards.badgesEarned", "{n}/{total} earned", "{n}/{total} obtenus"},
    // badge
    {"badge.firstLesson", "First step", "Premier pas"},
    {"badge.fiveLessons", "Diligent", "Studieux"},
    {"badge.firstQuiz", "Assessment passed", "Évaluation réussie"},
    {"badge.perfect", "Flawless", "Sans faute"},
    {"badge.courseComplete", "Module complete", "Module terminé"},
    {"badge.streak3", "Consistent", "Assidu"},
    {"badge.streak7", "Marathoner", "Marathonien"},
};
// clang-format on

} // namespace

// Read fourth by tables(), so stringKeys() lists these keys after the learning ones and before the
// accessibility ones. Some texts depend on each other: the period of 14 days is written out in
// both "dashboard.studyTitle" and "dashboard.studySummary", in each language, so changing it means
// editing four texts. A text that is the same in both languages, such as "Badges", still has to be
// given twice, because the lookup never borrows from the other language.
std::span<const StringEntry> dashboardEntries()
{
    // The span refers to the static array itself, so the views that the lookup maps take from it
    // never dangle. "dashboard.studyHours" shows what a caller receives: t() returns "{h} h {m}
    // min" unchanged, and putting in 2 and 5 gives "2 h 5 min".
    return kEntries;
}

} // namespace quillora::strings

// Texts of courses, lessons, assessments, placement, resources and certificates.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // certificate
    {"certificate.awaitingApproval", "Module completed. Your certificate will appear here as soon as the module referent has approved it.", "Module terminé. Votre certificat sera disponible ici dès que le référent du module l’aura validé."},
    {"certificate.download", "Download certificate", "Télécharger le certificat"},
    {"certificate.loading", "Generating certificate…", "Génération du certificat…"},
    {"certificate.error", "Certificate download failed. Check your connection and try again.", "Échec du téléchargement du certificat. Vérifiez votre connexion, puis réessayez."},
    {"certificate.success", "Certificate downloaded.", "Certificat téléchargé."},
    {"certificate.hint", "Requires an Internet connection.", "Nécessite une connexion Internet."},
    {"certificate.offline", "You are offline. Connect to the Internet to download your certificate.", "Vous êtes hors ligne. Connectez-vous à Internet pour télécharger votre certificat."},
    // enrollment
    {"enrollment.staffWithdrawn", "Enrolment withdrawn by the administration", "Inscription retirée par l’administration"},
    {"enrollment.staffWithdrawnHint", "You cannot re-enrol in this module yourself. Please contact the module referent or the programme administration.", "Vous ne pouvez pas vous réinscrire vous-même à ce module. Rapprochez-vous du référent ou de l’administration du programme."},
    {"enrollment.badge", "Enrolled", "Inscrit"},
    {"enrollment.enroll", "Enrol in this module", "S’inscrire à ce module"},
    {"enrollment.enrollHint", "Enrolling unlocks lessons, assessments and resources. It works offline.", "L’inscription donne accès aux leçons, aux évaluations et aux ressources. Elle fonctionne hors ligne."},
    {"enrollment.unenroll", "Withdraw", "Se désinscrire"},
    {"enrollment.enrollTitle", "Enrol in this module?", "S’inscrire à ce module ?"},
    {"enrollment.enrollIntro", "By enrolling, you agree to follow the module rules:", "En vous inscrivant, vous vous engagez à respecter les règles du module :"},
    {"enrollment.ruleSequential", "Progress in order: each course of the module opens once you pass the assessment of the course before it (60% minimum).", "Progressez dans l’ordre : chaque cours du module s’ouvre après la réussite de l’évaluation du cours précédent (60 % minimum)."},
    {"enrollment.ruleQuizzes", "Pass the assessment of each course to validate your progress.", "Réussissez l’évaluation de chaque cours pour valider votre progression."},
    {"enrollment.ruleIntegrity", "Answer the assessments yourself: each course assessment shows the correct answers and why once you have answered; the final exam, which your certificate depends on, does not reveal its answers.", "Répondez aux évaluations par vous-même : l’évaluation de chaque cours montre, une fois vos réponses validées, les bonnes réponses et leur explication ; l’examen final, dont dépend votre certificat, ne révèle pas les siennes."},
    {"enrollment.enrollConfirm", "Enrol me", "Je m’inscris"},
    {"enrollment.unenrollIntro", "Before you confirm, please note:", "Avant de confirmer, sachez que :"},
    {"enrollment.unenrollRuleKept", "Your progress, results and certificate are kept: if you enrol again, you resume where you left off.", "Votre progression, vos résultats et votre certificat sont conservés : en vous réinscrivant, vous reprendrez là où vous vous êtes arrêté."},
    {"enrollment.unenrollRuleLocked", "Access to the module’s lessons, assessments and resources is suspended until you enrol again.", "L’accès aux leçons, aux évaluations et aux ressources du module est suspendu jusqu’à votre réinscription."},
    {"enrollment.unenrollTitle", "Withdraw from this module?", "Se désinscrire de ce module ?"},
    {"enrollment.lockedHint", "Enrol in the module to open this part.", "Inscrivez-vous au module pour accéder à cette partie."},
    // courses
    {"courses.title", "Modules", "Modules"},
    {"courses.empty", "No modules available yet.", "Aucun module disponible pour le moment."},
    {"courses.emptyHint", "Sync to fetch your modules as soon as a connection is available.", "Synchronisez pour récupérer vos modules dès qu’une connexion est disponible."},
    {"courses.refresh", "Refresh", "Actualiser"},
    // nav
    {"nav.backToCourses", "Back to modules", "Retour aux modules"},
    {"nav.backToCourse", "Back to the module", "Retour au module"},
    {"nav.prev", "Previous", "Précédent"},
    {"nav.next", "Next", "Suivant"},
    {"nav.finish", "Finish", "Terminer"},
    {"nav.item", "Item", "Élément"},
    {"nav.home", "Home", "Accueil"},
    {"nav.courses", "Modules", "Modules"},
    {"nav.myCourses", "My modules", "Mes modules"},
    {"nav.profile", "Profile", "Profil"},
    // lesson
    {"lesson.scrollHint", "Scroll to continue", "Faites défiler pour continuer"},
    {"lesson.watchVideo", "Watch the video", "Regarder la vidéo"},
    {"lesson.openInYoutube", "Open in YouTube", "Ouvrir dans YouTube"},
    {"lesson.readAloud", "Listen", "Écouter"},
    {"lesson.stopReading", "Stop", "Arrêter"},
    {"lesson.ttsUnavailable", "Audio playback unavailable: check the device’s text-to-speech engine and volume.", "Lecture audio indisponible : vérifiez le moteur de synthèse vocale et le volume de l’appareil."},
    {"lesson.completed", "Lesson completed", "Leçon terminée"},
    // placement
    {"placement.title", "Module placement test", "Test de positionnement du module"},
    {"placement.questionsCount", "{n} questions · about 5 minutes · works offline", "{n} questions · environ 5 minutes · fonctionne hors connexion"},
    {"placement.finish", "Submit my answers", "Valider mes réponses"},
    {"placement.quit", "Back to the module overview", "Revenir à la présentation du module"},
    {"placement.noTestBody", "This module has no placement test: you can start it directly.", "Ce module n’a pas de test de positionnement : vous pouvez le commencer directement."},
    {"placement.lockedHint", "Take the module’s placement test to open this part.", "Passez le test de positionnement du module pour ouvrir cette partie."},
    {"placement.resultTitle", "Your placement test result", "Résultat de votre test de positionnement"},
    {"placement.resultIntro", "Thank you {name}, here is where you can start this module. Its courses then open in order, each one once you pass the assessment of the course before it.", "Merci {name}, voici par où commencer ce module. Ses cours s’ouvrent ensuite dans l’ordre, chacun après la réussite de l’évaluation du cours précédent."},
    {"placement.recoSocle", "Start at Course 1, to build solid foundations: each course opens once you pass the assessment of the course before it.", "Commencez au Cours 1, pour bien poser les bases : chaque cours s’ouvre après la réussite de l’évaluation du cours précédent."},
    {"placement.recoC2", "You already seem comfortable with the fundamentals. Courses 1 and 2 are open to you: pass the assessment of Course 2, the gateway test, to open Course 3 and the Intermediate tier. For the certificate, the assessments of every course, Course 1 included, and the final exam (70%) remain required.", "Vous semblez déjà à l’aise sur les fondamentaux. Les Cours 1 et 2 vous sont ouverts : réussissez l’évaluation du Cours 2, le test de passage, pour ouvrir le Cours 3 et le palier Approfondissement. Pour le certificat, les évaluations de tous les cours, Cours 1 compris, et l’examen final (70 %) restent exigés."},
    {"placement.recoC5", "Excellent level! Courses 1 to 5 are open to you: pass the assessment of Course 5, the gateway test, to open Course 6 and the Expert tier. For the certificate, the assessments of every course, Courses 1 to 4 included, and the final exam (70%) remain required.", "Excellent niveau ! Les Cours 1 à 5 vous sont ouverts : réussissez l’évaluation du Cours 5, le test de passage, pour ouvrir le Cours 6 et le palier Expertise. Pour le certificat, les évaluations de tous les cours, Cours 1 à 4 compris, et l’examen final (70 %) restent exigés."},
    {"placement.start", "Start the module", "Commencer le module"},
    {"placement.badge", "Recommendation from your placement test", "Recommandation de votre test de positionnement"},
    {"placement.notTakenHint", "Before you start: 6 questions to gauge your level and tell you where to begin. About 5 minutes, offline included.", "Avant de commencer : 6 questions pour situer votre niveau et vous dire par où démarrer. Environ 5 minutes, hors connexion comprise."},
    {"placement.reminderCta", "Take the test", "Passer le test"},
    // course
    {"course.description", "About this module", "À propos du module"},
    {"course.start", "Start", "Commencer"},
    {"course.continue", "Continue", "Continuer"},
    {"course.contents", "Contents", "Sommaire"},
    {"course.progress", "Progress", "Progression"},
    {"course.lesson", "Lesson", "Leçon"},
    {"course.quiz", "Skills assessment", "Évaluation des compétences"},
    {"course.itemsLessons", "lessons", "leçons"},
    {"course.itemsQuizzes", "assessments", "évaluations"},
    // unlock
    {"unlock.locked", "Locked", "Verrouillé"},
    {"unlock.lockedHint", "Pass the assessment of the previous course to unlock this part.", "Réussissez l’évaluation du cours précédent pour débloquer cette partie."},
    {"unlock.finalLockedHint", "Pass the assessment of every course to reach the final exam.", "Réussissez les évaluations de tous les cours pour accéder à l’examen final."},
    // resources
    {"resources.title", "Resources", "Ressources"},
    {"resources.empty", "No resource for this module.", "Aucune ressource pour ce module."},
    {"resources.countOne", "document available", "document à consulter"},
    {"resources.countPlural", "documents available", "documents à consulter"},
    {"resources.download", "Download", "Télécharger"},
    {"resources.downloadWeb", "Open on the web", "Ouvrir sur le web"},
    {"resources.downloading", "Downloading…", "Téléchargement…"},
    {"resources.available", "Available offline", "Disponible hors ligne"},
    {"resources.open", "Open", "Ouvrir"},
    {"resources.openLink", "Open link", "Ouvrir le lien"},
    {"resources.noAppTitle", "This file cannot be opened here", "Ce fichier ne peut pas s’ouvrir ici"},
    {"resources.noAppBody", "No program on this computer is set to open this kind of file. You can show it in its folder and open it from there.", "Aucun programme de cet ordinateur n’est prévu pour ouvrir ce type de fichier. Vous pouvez l’afficher dans son dossier et l’ouvrir depuis là."},
    {"resources.showInFolder", "Show in folder", "Afficher dans le dossier"},
    {"resources.fileIsIn", "The file is in {path}", "Le fichier se trouve dans {path}"},
    {"resources.remove", "Delete", "Supprimer"},
    {"resources.downloadError", "Download failed. Check your connection and try again.", "Téléchargement impossible. Vérifiez votre connexion, puis réessayez."},
    // duration
    {"duration.about", "About", "Environ"},
    {"duration.minutes", "min", "min"},
    // progress
    {"progress.complete", "complete", "terminé"},
    {"progress.notStarted", "Not started", "Non commencé"},
    // status
    {"status.todo", "To do", "À faire"},
    {"status.done", "Done", "Terminé"},
    {"status.passed", "Passed", "Réussi"},
    // quiz
    {"quiz.submit", "Submit", "Valider"},
    {"quiz.score", "Score", "Score"},
    {"quiz.confirm.title", "Submit your answers?", "Confirmer l’envoi de vos réponses ?"},
    {"quiz.confirm.hint", "You will not be able to change your answers for this attempt.", "Vous ne pourrez plus modifier vos réponses pour cette tentative."},
    {"quiz.confirm.unansweredOne", "1 question has no answer and will count as wrong.", "1 question est sans réponse et comptera comme fausse."},
    {"quiz.confirm.unanswered", "{n} of {total} questions have no answer and will count as wrong.", "{n} questions sur {total} sont sans réponse et compteront comme fausses."},
    {"quiz.confirm.cancel", "Cancel", "Annuler"},
    {"quiz.leave.title", "Leave this assessment?", "Quitter cette évaluation ?"},
    {"quiz.leave.hint", "Your answers have not been sent: they will be lost.", "Vos réponses n’ont pas été envoyées : elles seront perdues."},
    {"quiz.leave.ok", "Leave", "Quitter"},
    {"quiz.confirm.ok", "Confirm", "Confirmer"},
    {"quiz.question", "Question", "Question"},
    {"quiz.selectHint", "Choose one answer", "Choisissez une réponse"},
    {"quiz.selectMultiHint", "Multiple answers possible", "Plusieurs réponses possibles"},
    // result
    {"result.title", "Your result", "Votre résultat"},
    {"result.passed", "Passed", "Réussi"},
    {"result.failed", "Needs review", "À retravailler"},
    {"result.review", "Question breakdown", "Détail par question"},
    {"result.yourAnswer", "Your answer", "Votre réponse"},
    {"result.correctAnswer", "Correct answer", "Bonne réponse"},
    {"result.right", "Right", "Juste"},
    {"result.wrong", "Wrong", "Faux"},
    {"result.nextLocked", "Pass this assessment to unlock the rest of the module.", "Réussissez cette évaluation pour débloquer la suite du module."},
    {"result.answerHidden", "This assessment does not reveal its correct answers: review the lessons, then try again.", "Cette évaluation ne révèle pas ses bonnes réponses : revoyez les leçons, puis réessayez."},
    {"result.explanation", "Explanation", "Explication"},
    {"result.noAnswer", "No answer", "Aucune réponse"},
    {"result.retry", "Try again", "Réessayer"},
    {"result.attempt", "Attempt #", "Tentative n°"},
    {"result.best", "Best score", "Meilleure note"},
    {"result.passMark", "Pass mark: {n}%", "Seuil de réussite : {n}%"},
    {"result.opened", "“{section}” is now open.", "« {section} » est maintenant ouvert."},
    {"result.openedFinal", "The final exam is now open.", "L’examen final est maintenant ouvert."},
    // myCourses
    {"myCourses.empty", "You are not enrolled in any module.", "Vous n’êtes inscrit à aucun module."},
    {"myCourses.emptyHint", "Open the catalogue to discover modules and enrol.", "Ouvrez le catalogue pour découvrir les modules et vous y inscrire."},
};
// clang-format on

} // namespace

// Several of these texts state figures that no placeholder supplies, so they do not follow a
// change made elsewhere. The 60% minimum stands in "enrollment.ruleSequential", the 70% of the
// final exam in "placement.recoC2" and "placement.recoC5", and the 6 questions in
// "placement.notTakenHint", whereas "result.passMark" and "placement.questionsCount" take their
// number through {n}. If one of those figures changes, both languages of each entry have to be
// edited by hand. The same holds for the course numbers named in the two placement
// recommendations.
std::span<const StringEntry> learningEntries()
{
    // The lookup has no plural rule, so the choice between one and many lies with the caller:
    // "quiz.confirm.unansweredOne" is a complete sentence for a single question, and
    // "quiz.confirm.unanswered" takes {n} and {total}. With 3 of 10 unanswered, the latter becomes
    // "3 of 10 questions have no answer and will count as wrong." Placeholders are named, not
    // numbered, so a translation may move them within the sentence. Renaming a key here without
    // its callers raises no error: t() then returns the old key itself as the text.
    return kEntries;
}

} // namespace quillora::strings

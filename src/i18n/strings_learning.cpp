// Texts of courses, lessons, assessments, placement, resources and certificates.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // certificate
    {"certificate.awaitingApproval", "Module completed. Your certificate will appear here as soon as the module referent has approved it.", "Module terminé. Votre attestation sera disponible ici dès que le référent du module l’aura validée."},
    {"certificate.download", "Download certificate", "Télécharger le certificat"},
    {"certificate.loading", "Generating certificate…", "Génération du certificat…"},
    {"certificate.error", "Certificate download failed. Check your connection and try again.", "Échec du téléchargement du certificat. Vérifiez votre connexion, puis réessayez."},
    {"certificate.success", "Certificate downloaded.", "Certificat téléchargé."},
    {"certificate.hint", "Requires an Internet connection.", "Nécessite une connexion Internet."},
    {"certificate.offline", "You are offline. Connect to the Internet to download your certificate.", "Vous êtes hors ligne. Connectez-vous à Internet pour télécharger votre attestation."},
    // enrollment
    {"enrollment.staffWithdrawn", "Enrolment withdrawn by the administration", "Inscription retirée par l’administration"},
    {"enrollment.staffWithdrawnHint", "You cannot re-enrol in this module yourself. Please contact the module referent or the programme administration.", "Vous ne pouvez pas vous réinscrire vous-même à ce module. Rapprochez-vous du référent ou de l’administration du programme."},
    {"enrollment.badge", "Enrolled", "Inscrit"},
    {"enrollment.enroll", "Enrol in this course", "S’inscrire à ce cours"},
    {"enrollment.enrollHint", "Enrolling unlocks lessons, assessments and resources. It works offline.", "L’inscription donne accès aux leçons, aux évaluations et aux ressources. Elle fonctionne hors ligne."},
    {"enrollment.unenroll", "Withdraw", "Se désinscrire"},
    {"enrollment.enrollTitle", "Enrol in this course?", "S’inscrire à ce cours ?"},
    {"enrollment.enrollIntro", "By enrolling, you agree to follow the course rules:", "En vous inscrivant, vous vous engagez à respecter les règles du parcours :"},
    {"enrollment.ruleSequential", "Progress in order: each section opens after passing the previous section assessment (60% minimum).", "Progressez dans l’ordre : chaque section s’ouvre après la réussite de l’évaluation de la précédente (60 % minimum)."},
    {"enrollment.ruleQuizzes", "Pass each section assessment to validate your progress.", "Réussissez l’évaluation de chaque section pour valider votre progression."},
    {"enrollment.ruleIntegrity", "Answer the assessments yourself: correct answers are only revealed in the final exam, which your certificate depends on.", "Répondez aux évaluations par vous-même : les bonnes réponses ne sont révélées qu’à l’examen final, dont la réussite conditionne votre attestation."},
    {"enrollment.enrollConfirm", "Enrol me", "Je m’inscris"},
    {"enrollment.unenrollIntro", "Before you confirm, please note:", "Avant de confirmer, sachez que :"},
    {"enrollment.unenrollRuleKept", "Your progress, results and certificate are kept: if you enrol again, you resume where you left off.", "Votre progression, vos résultats et votre attestation sont conservés : en vous réinscrivant, vous reprendrez là où vous vous êtes arrêté."},
    {"enrollment.unenrollRuleLocked", "Access to the course lessons, assessments and resources is suspended until you enrol again.", "L’accès aux leçons, aux évaluations et aux ressources du cours est suspendu jusqu’à votre réinscription."},
    {"enrollment.unenrollTitle", "Withdraw from this course?", "Se désinscrire de ce cours ?"},
    {"enrollment.lockedHint", "Enrol in the course to open this part.", "Inscrivez-vous au cours pour accéder à cette partie."},
    // courses
    {"courses.title", "Courses", "Cours"},
    {"courses.empty", "No courses available yet.", "Aucun cours disponible pour le moment."},
    {"courses.emptyHint", "Sync to fetch your courses as soon as a connection is available.", "Synchronisez pour récupérer vos formations dès qu’une connexion est disponible."},
    {"courses.refresh", "Refresh", "Actualiser"},
    // nav
    {"nav.backToCourses", "Back to courses", "Retour aux cours"},
    {"nav.backToCourse", "Back to the course", "Retour au cours"},
    {"nav.prev", "Previous", "Précédent"},
    {"nav.next", "Next", "Suivant"},
    {"nav.finish", "Finish", "Terminer"},
    {"nav.item", "Item", "Élément"},
    {"nav.home", "Home", "Accueil"},
    {"nav.courses", "Courses", "Cours"},
    {"nav.myCourses", "My courses", "Mes cours"},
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
    {"placement.quit", "Back to the course overview", "Revenir à la présentation du cours"},
    {"placement.noTestBody", "This course has no placement test: you can start it directly.", "Ce cours n’a pas de test de positionnement : vous pouvez le commencer directement."},
    {"placement.lockedHint", "Take the module’s placement test to open this part.", "Passez le test de positionnement du module pour ouvrir cette partie."},
    {"placement.resultTitle", "Your placement test result", "Résultat de votre test de positionnement"},
    {"placement.resultIntro", "Thank you {name}, here is our recommendation to start this module well. It is only a suggestion: you remain free to start wherever you want.", "Merci {name}, voici notre recommandation pour bien démarrer ce module. Ce n’est qu’une suggestion : vous restez libre de commencer où vous voulez."},
    {"placement.recoSocle", "We recommend starting at Course 1, to build solid foundations.", "Nous vous recommandons de démarrer au Cours 1, pour bien poser les bases."},
    {"placement.recoC2", "You already seem comfortable with the fundamentals. You can attempt the gateway test after Course 2 to reach the Intermediate tier directly.", "Vous semblez déjà à l’aise sur les fondamentaux. Vous pouvez tenter le test de passage après le Cours 2 pour accéder directement au palier Approfondissement."},
    {"placement.recoC5", "Excellent level! You can attempt the gateway test after Course 5 to reach the Expert tier directly.", "Excellent niveau ! Vous pouvez tenter le test de passage après le Cours 5 pour accéder directement au palier Expertise."},
    {"placement.start", "Start the module", "Commencer le module"},
    {"placement.badge", "Recommendation from your placement test", "Recommandation de votre test de positionnement"},
    {"placement.notTakenHint", "Before you start: 5 questions to gauge your level and tell you where to begin. About 5 minutes, offline included.", "Avant de commencer : 5 questions pour situer votre niveau et vous dire par où démarrer. Environ 5 minutes, hors connexion comprise."},
    {"placement.reminderCta", "Take the test", "Passer le test"},
    // course
    {"course.description", "About this course", "À propos du cours"},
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
    {"unlock.lockedHint", "Pass the previous section assessment to unlock this part.", "Réussissez l’évaluation de la section précédente pour débloquer cette partie."},
    {"unlock.finalLockedHint", "Pass every section assessment to reach the final exam.", "Réussissez les évaluations de toutes les sections pour accéder à l’examen final."},
    // resources
    {"resources.title", "Resources", "Ressources"},
    {"resources.empty", "No resource for this course.", "Aucune ressource pour ce cours."},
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
    {"result.nextLocked", "Pass this assessment to unlock the rest of the course.", "Réussissez cette évaluation pour débloquer la suite du parcours."},
    {"result.answerHidden", "The correct answer will be revealed in the final exam.", "La bonne réponse sera révélée lors de l’examen final."},
    {"result.noAnswer", "No answer", "Aucune réponse"},
    {"result.retry", "Try again", "Réessayer"},
    {"result.attempt", "Attempt #", "Tentative n°"},
    {"result.best", "Best score", "Meilleure note"},
    {"result.passMark", "Pass mark: {n}%", "Seuil de réussite : {n}%"},
    {"result.opened", "“{section}” is now open.", "« {section} » est maintenant ouvert."},
    {"result.openedFinal", "The final exam is now open.", "L’examen final est maintenant ouvert."},
    // myCourses
    {"myCourses.empty", "You are not enrolled in any course.", "Vous n’êtes inscrit à aucun cours."},
    {"myCourses.emptyHint", "Open the catalogue to discover courses and enrol.", "Ouvrez le catalogue pour découvrir les cours et vous y inscrire."},
};
// clang-format on

} // namespace

std::span<const StringEntry> learningEntries()
{
    return kEntries;
}

} // namespace quillora::strings

// Texts of the backups and of the profile files that carry a profile to another computer.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // backups (account screen)
    {"backups.section", "My data on this computer", "Mes données sur cet ordinateur"},
    {"backups.intro", "Quillora keeps a copy of your work every day and each time you sign out. The last seven are kept.", "Quillora garde une copie de votre travail chaque jour et à chaque déconnexion. Les sept dernières sont conservées."},
    {"backups.none", "No backup yet: the first one is made when you sign out.", "Aucune sauvegarde pour l’instant : la première est faite à votre déconnexion."},
    {"backups.dateAt", "{date} at {time}", "{date} à {time}"},
    {"backups.rowName", "Backup of {date}, {size}", "Sauvegarde du {date}, {size}"},
    {"backups.restore", "Restore", "Restaurer"},
    {"backups.restoreName", "Restore the backup of {date}", "Restaurer la sauvegarde du {date}"},
    {"backups.confirmTitle", "Restore this backup?", "Restaurer cette sauvegarde ?"},
    {"backups.confirmBody", "Your work on this computer goes back to its state of {date}. Its present state is kept as a backup, so you can come back to it.", "Votre travail sur cet ordinateur revient à son état du {date}. Son état actuel est gardé en sauvegarde : vous pourrez y revenir."},
    {"backups.confirm", "Restore", "Restaurer"},
    {"backups.restored", "Your work was restored from the backup of {date}.", "Votre travail a été restauré depuis la sauvegarde du {date}."},
    {"backups.restoreFailed", "This backup could not be restored. Nothing was changed.", "Impossible de restaurer cette sauvegarde. Rien n’a été modifié."},
    // recovery at opening
    {"recovery.title", "Your work was restored", "Votre travail a été restauré"},
    {"recovery.body", "The data of your profile on this computer was damaged. Your work was restored from the backup of {date}. What was sent to the server after that comes back with the next synchronisation.", "Les données de votre profil sur cet ordinateur étaient endommagées. Votre travail a été restauré depuis la sauvegarde du {date}. Ce qui a été envoyé au serveur depuis revient à la prochaine synchronisation."},
    {"recovery.ok", "I understand", "J’ai compris"},
    // export (account screen)
    {"export.action", "Export my profile", "Exporter mon profil"},
    {"export.hint", "To carry your work to another computer, on a USB stick for example.", "Pour emporter votre travail sur un autre ordinateur, sur une clé USB par exemple."},
    {"export.chooseFolder", "Where to save your profile", "Où enregistrer votre profil"},
    {"export.done", "Your profile was saved as {file}.", "Votre profil a été enregistré sous {file}."},
    {"export.failed", "Your profile could not be saved there. Check that the drive is connected and has room.", "Impossible d’enregistrer votre profil à cet endroit. Vérifiez que le support est branché et qu’il reste de la place."},
    // import (profile picker)
    {"import.action", "Import a profile", "Importer un profil"},
    {"import.chooseFile", "Choose a Quillora profile file", "Choisissez un fichier de profil Quillora"},
    {"import.fileType", "Quillora profiles", "Profils Quillora"},
    {"import.added", "{name} was added to this computer.", "{name} a été ajouté à cet ordinateur."},
    {"import.merged", "The work of {name} from the other computer was added: {n} new item(s).", "Le travail de {name} sur l’autre ordinateur a été ajouté : {n} nouvel(s) élément(s)."},
    {"transfer.unreadable", "This file cannot be read. Check that the drive is connected.", "Ce fichier est illisible. Vérifiez que le support est branché."},
    {"transfer.notAProfileFile", "This file is not a Quillora profile.", "Ce fichier n’est pas un profil Quillora."},
    {"transfer.damaged", "This profile file is damaged or incomplete. Export it again from the other computer.", "Ce fichier de profil est endommagé ou incomplet. Exportez-le de nouveau depuis l’autre ordinateur."},
    {"transfer.laterVersion", "This profile was exported by a newer version of Quillora. Update Quillora on this computer first.", "Ce profil a été exporté par une version plus récente de Quillora. Mettez d’abord Quillora à jour sur cet ordinateur."},
    {"transfer.otherServer", "This profile belongs to another training programme's server.", "Ce profil appartient au serveur d’un autre programme de formation."},
    {"transfer.otherLearner", "This profile belongs to another learner than the one registered here under the same identity. Nothing was changed.", "Ce profil appartient à un autre apprenant que celui inscrit ici sous la même identité. Rien n’a été modifié."},
    {"transfer.noLearner", "Nobody is registered in this profile yet: there is nothing to export.", "Personne n’est encore inscrit dans ce profil : il n’y a rien à exporter."},
    {"transfer.noChooser", "This computer cannot show a file chooser. Ask your IT support to install Quillora again.", "Cet ordinateur ne peut pas afficher le choix de fichier. Demandez à votre support informatique de réinstaller Quillora."},
    {"transfer.failed", "The profile could not be imported. Nothing was changed.", "Impossible d’importer le profil. Rien n’a été modifié."},
};
// clang-format on

} // namespace

// Works as onboardingEntries() does: the span looks straight into a constant table that lasts for
// the whole run, so a call allocates nothing and gives the same rows each time. Key prefixes do
// not follow the group headings exactly. The transfer.* rows stand under the import heading, yet
// transfer.noLearner is about an export with nobody registered, so look at both paths before
// changing one of them. Several failure texts, among them backups.restoreFailed,
// transfer.otherLearner and transfer.failed, tell the learner that nothing was changed; they fit
// only where the failed operation left the data as it was.
std::span<const StringEntry> profileDataEntries()
{
    // The length again comes from the array, so it follows the rows. Some texts hold two
    // placeholders, and both languages must keep both: backups.rowName needs {date} and {size},
    // import.merged needs {name} and {n}. Equal texts under different keys are separate rows:
    // backups.restore and backups.confirm both read Restore, and rewording one leaves the other
    // alone. The seven copies promised in backups.intro are promised again in section 3 of both
    // privacy texts in legal_documents.cpp, so a different number means editing this row in both
    // languages and those two texts.
    return kEntries;
}

} // namespace quillora::strings

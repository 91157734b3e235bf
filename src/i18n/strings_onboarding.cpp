// Texts of the first steps: welcome, registration, profiles, restore, placement test, startup.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // app
    {"app.title", "Quillora", "Quillora"},
    // Between a label and its value: French puts a space before the colon, English none.
    {"app.colon", ":", " :"},
    // welcome
    {"welcome.tagline", "Learn, even offline", "Apprenez, même hors connexion"},
    {"welcome.intro", "Follow your modules, take the assessments and progress at your own pace — no Internet required. Your results sync automatically as soon as a connection is available.", "Suivez vos modules, passez les évaluations et progressez à votre rythme — sans besoin d’Internet. Vos résultats se synchronisent automatiquement dès qu’une connexion est disponible."},
    {"welcome.feature.offline", "Works 100% offline", "Fonctionne 100 % hors ligne"},
    {"welcome.feature.quiz", "Interactive lessons and assessments", "Leçons et évaluations interactives"},
    {"welcome.feature.sync", "Automatic results synchronisation", "Synchronisation automatique des résultats"},
    {"welcome.cta", "Register to get started", "S’inscrire pour commencer"},
    // register
    {"register.title", "Registration", "Inscription"},
    {"register.consentPrefix", "By registering, you accept our ", "En vous inscrivant, vous acceptez nos "},
    {"register.consentAnd", " and our ", " et notre "},
    {"register.fullName", "Full name", "Nom complet"},
    {"register.phone", "Phone", "Téléphone"},
    {"register.matricule", "Staff number or TIN", "Matricule ou NIU"},
    {"register.matriculeHelp", "Your staff number, or your tax identification number (TIN) if you have none.", "Votre matricule, ou à défaut votre numéro d’identification unique (NIU)."},
    {"register.jobTitle", "Position held", "Poste occupé"},
    {"register.jobTitleHint", "E.g. Head of the IT department", "Ex. : Chef de service informatique"},
    {"register.administration", "Administration", "Administration"},
    {"register.region", "Region", "Région"},
    {"register.gender", "Gender", "Sexe"},
    {"register.genderF", "Female", "Femme"},
    {"register.genderM", "Male", "Homme"},
    {"register.selectGender", "Select", "Sélectionner"},
    {"register.birthDate", "Date of birth", "Date de naissance"},
    {"register.birthDateWhy", "Optional — used to restore your progress if you change phone.", "Facultatif — sert à retrouver votre parcours si vous changez de téléphone."},
    {"register.optional", "Optional", "Facultatif"},
    {"register.selectBirthDate", "Pick a date", "Choisir une date"},
    {"register.submit", "Register", "S’inscrire"},
    {"register.duplicateTitle", "You are already registered", "Vous êtes déjà inscrit"},
    {"register.duplicateBody", "This phone number and date of birth already match a registration. Restore your progress rather than starting over: your lessons, assessments and certificate will be given back to you.", "Ce numéro et cette date de naissance correspondent déjà à une inscription. Reprenez votre progression plutôt que de repartir de zéro : vos leçons, vos évaluations et votre certificat vous seront rendus."},
    {"register.duplicateName", "Registered under the name {n}.", "Inscription au nom de {n}."},
    {"register.duplicateGo", "Restore my progress", "Reprendre ma progression"},
    {"register.duplicateEdit", "Correct my details", "Corriger mes informations"},
    {"register.checking", "Checking…", "Vérification…"},
    {"register.selectAdmin", "Select an administration", "Sélectionner une administration"},
    {"register.selectRegion", "Select a region", "Sélectionner une région"},
    {"register.required", "This field is required", "Ce champ est requis"},
    {"register.selectRequired", "Please make a selection", "Veuillez faire une sélection"},
    // profile
    {"profile.edit", "Edit profile", "Modifier le profil"},
    {"profile.title", "Edit my profile", "Modifier mon profil"},
    {"profile.save", "Save", "Enregistrer"},
    {"profile.saved", "Profile updated", "Profil mis à jour"},
    {"profile.language", "Language", "Langue"},
    // lang
    {"lang.fr", "Français", "Français"},
    {"lang.en", "English", "English"},
    {"lang.toggle", "Change language", "Changer de langue"},
    // legal
    {"legal.docs", "Legal documents", "Documents légaux"},
    // globalPlacement
    {"globalPlacement.title", "Placement test", "Test de pré-positionnement"},
    {"globalPlacement.intro", "Thirty questions, once only, before you start. They place your level in each of the five modules and tell you where to begin. There is no mark and no failure: a low score closes nothing, a high one opens the first courses of a module at once.", "Trente questions, une seule fois, avant de commencer. Elles situent votre niveau dans chacun des cinq modules et vous indiquent par où démarrer. Il n’y a ni note ni échec : un résultat faible ne ferme rien, un bon résultat ouvre d’emblée les premiers cours d’un module."},
    {"globalPlacement.finish", "Finish the test", "Terminer le test"},
    {"globalPlacement.resultTitle", "Your starting points", "Votre orientation"},
    {"globalPlacement.resultIntro", "Thank you {name}. Here is the starting point we suggest for each module. You remain free to follow the modules in any order.", "Merci {name}. Voici, module par module, le point de départ que nous vous conseillons. Vous restez libre de suivre les modules dans l’ordre qui vous convient."},
    {"globalPlacement.enter", "Enter the training", "Accéder à la formation"},
    // restore
    {"restore.link", "I am already registered", "Je suis déjà inscrit"},
    {"restore.title", "Restore my progress", "Reprendre ma progression"},
    {"restore.intro", "If you already followed this programme on another phone, get your progress back using the phone number and date of birth from your registration.", "Si vous avez déjà suivi ce programme sur un autre téléphone, retrouvez votre parcours avec le numéro et la date de naissance de votre inscription."},
    {"restore.needsNetwork", "A connection is needed: your progress is held on the server.", "Une connexion est nécessaire : votre parcours est sur le serveur."},
    {"restore.submit", "Find my progress", "Retrouver mon parcours"},
    {"restore.searching", "Searching…", "Recherche en cours…"},
    {"restore.notFound", "No progress matches this number and date. Check them, or register: nothing is lost, your progress can be reattached later.", "Aucun parcours ne correspond à ce numéro et à cette date. Vérifiez-les, ou inscrivez-vous : rien n’est perdu, votre progression pourra être rattachée plus tard."},
    {"restore.ambiguous", "Several accounts match these details. Ask your referent to identify yours.", "Plusieurs comptes correspondent à ces informations. Rapprochez-vous de votre référent pour que le vôtre soit identifié."},
    {"restore.offline", "The server could not be reached. Try again once connected; you can also register now.", "Impossible de joindre le serveur. Réessayez une fois connecté ; vous pouvez aussi vous inscrire maintenant."},
    {"restore.done", "Progress restored.", "Parcours retrouvé."},
    {"restore.deviceNotEmpty", "This device already carries progress. Restoring is meant for a new device: running it here could hide work that has not been synced yet. Sync first, then try again if progress is still incomplete.", "Cet appareil porte déjà une progression. La reprise est réservée à un appareil neuf : la lancer ici risquerait de masquer ce qui n’a pas encore été synchronisé. Synchronisez d’abord, puis réessayez si le parcours reste incomplet."},
    // error
    {"error.title", "Something went wrong", "Une erreur est survenue"},
    {"error.startup", "The app could not start. Please try again.", "Impossible de démarrer l’application. Réessayez."},
    {"error.startupBusy", "Another program is using this profile’s file. Close it, then try again.", "Un autre programme utilise le fichier de ce profil. Fermez-le, puis réessayez."},
    {"error.startupDiskFull", "The disk is full. Free some space, then try again.", "Le disque est plein. Libérez de la place, puis réessayez."},
    {"error.startupAccess", "Quillora cannot write to its data folder. Check that you are allowed to, then try again.", "Quillora ne peut pas écrire dans son dossier de données. Vérifiez que vous en avez le droit, puis réessayez."},
    {"error.startupLog", "Support staff will find the details in the support log (quillora.log).", "Le service d’assistance trouvera le détail dans le journal d’assistance (quillora.log)."},
    // startup, before any profile opens
    {"startup.alreadyOpen", "Quillora is already open for the folder {dir}. Use the open window.", "Quillora est déjà ouvert pour le dossier {dir}. Utilisez la fenêtre ouverte."},
    {"startup.folderNotWritable", "Quillora cannot write to the folder {dir}.", "Quillora ne peut pas écrire dans le dossier {dir}."},
    {"common.ok", "OK", "OK"},
    // profiles
    {"profiles.title", "Who is learning today?", "Qui se forme aujourd’hui ?"},
    {"profiles.intro", "Several officers can use this computer. Each one finds their own modules, results and certificates.", "Plusieurs agents peuvent utiliser cet ordinateur. Chacun retrouve son parcours, ses résultats et ses certificats."},
    {"profiles.add", "Add a learner", "Ajouter un apprenant"},
    {"profiles.open", "Open", "Ouvrir"},
    {"profiles.back", "Back to the list of learners", "Revenir à la liste des apprenants"},
    {"profiles.confirmPhone", "To open this learning record, enter the phone number used at registration.", "Pour ouvrir ce parcours, saisissez le numéro de téléphone de l’inscription."},
    {"profiles.wrongPhone", "This number does not match this registration.", "Ce numéro ne correspond pas à cette inscription."},
    // picker
    {"picker.search", "Search…", "Rechercher…"},
    {"picker.noResult", "No result for this search.", "Aucun résultat pour cette recherche."},
};
// clang-format on

} // namespace

std::span<const StringEntry> onboardingEntries()
{
    // The span takes its length from the array type, so a row can be added or deleted without
    // changing a count. Rows are filled by position, English before French, and two swapped texts
    // would still compile. A placeholder needs the same spelling in both languages, as {dir} has
    // in startup.alreadyOpen. Its meaning belongs to the key: {n} is a person's name in
    // register.duplicateName but a number of items in import.merged. The spaces at the ends of
    // register.consentPrefix and register.consentAnd belong to the text; trimming them would glue
    // the words to whatever is placed between the pieces.
    return kEntries;
}

} // namespace quillora::strings

// Texts of the account tab, synchronisation and shared actions.

#include "i18n/string_entries.h"

namespace quillora::strings {

namespace {

// {key, English, French}
// clang-format off
constexpr StringEntry kEntries[] = {
    // delete
    {"delete.section", "My registration", "Mon inscription"},
    {"delete.action", "Delete my registration", "Supprimer mon inscription"},
    {"delete.hint", "Permanently erases your account and your learning record.", "Efface définitivement votre compte et votre parcours."},
    {"delete.title", "Delete your registration?", "Supprimer votre inscription ?"},
    {"delete.intro", "This cannot be undone. The following will be erased:", "Cette action est définitive. Seront effacés :"},
    {"delete.item1", "your identity: name, phone, staff ID, job title, administration and region", "votre identité : nom, téléphone, matricule, poste, administration et région"},
    {"delete.item2", "your module registrations", "vos inscriptions aux modules"},
    {"delete.item3", "your progress and time spent", "votre progression et le temps passé"},
    {"delete.item4", "your answers and assessment results", "vos réponses et vos résultats aux évaluations"},
    {"delete.item5", "your certificates", "vos certificats"},
    {"delete.kept", "Kept: the programme’s statistics, from which your participation can no longer be extracted. No personal data remains in them.", "Conservé : les statistiques du programme, dont votre participation ne pourra plus être extraite. Aucune donnée nominative n’y subsiste."},
    {"delete.needNetwork", "A connection is required: without one, your data would stay on our servers.", "Une connexion est nécessaire : sans elle, vos données resteraient sur nos serveurs."},
    {"delete.confirm", "Delete permanently", "Supprimer définitivement"},
    {"delete.cancel", "Cancel", "Annuler"},
    {"delete.working", "Deleting…", "Suppression en cours…"},
    {"delete.doneTitle", "Registration deleted", "Inscription supprimée"},
    {"delete.doneBody", "Your account and learning record have been erased, both on this device and on our servers.", "Votre compte et votre parcours ont été effacés, sur cet appareil comme sur nos serveurs."},
    {"delete.offlineError", "Cannot delete without a connection. Nothing was erased — try again once connected.", "Suppression impossible sans connexion. Rien n’a été effacé : réessayez une fois connecté."},
    {"delete.serverError", "The server could not delete your registration. Nothing was erased — try again later.", "Le serveur n’a pas pu supprimer votre inscription. Rien n’a été effacé : réessayez plus tard."},
    // community
    {"community.title", "Peer support", "Entraide entre agents"},
    {"community.subtitle", "Ask questions and exchange with other learners.", "Posez vos questions et échangez avec les autres agents en formation."},
    {"community.whatsapp", "WhatsApp community", "Communauté WhatsApp"},
    {"community.whatsappHint", "Join the programme group", "Rejoindre le groupe du programme"},
    {"community.telegram", "Telegram channel", "Canal Telegram"},
    {"community.telegramHint", "Programme announcements and discussion", "Annonces et échanges du programme"},
    {"community.openFailed", "Could not open the link. Check that the app is installed.", "Impossible d’ouvrir le lien. Vérifiez que l’application est installée."},
    {"community.notWebLink", "This link cannot be opened from the application.", "Ce lien ne peut pas être ouvert depuis l’application."},
    // common
    {"common.loading", "Loading…", "Chargement…"},
    {"common.back", "Back", "Retour"},
    {"common.retry", "Try again", "Réessayer"},
    {"common.cancel", "Cancel", "Annuler"},
    // sync
    {"sync.pending", "Sync pending", "Synchronisation en attente"},
    {"sync.done", "Sync done", "Synchronisation terminée"},
    {"sync.action", "Sync", "Synchroniser"},
    {"sync.syncing", "Syncing…", "Synchronisation…"},
    {"sync.upToDate", "Up to date", "À jour"},
    {"sync.failed", "Sync failed. Try again later.", "Échec de la synchronisation. Réessayez plus tard."},
    {"sync.notYet", "Not synced yet", "Pas encore synchronisé"},
    {"sync.nextTry", "Next try at {time}.", "Prochain essai à {time}."},
    {"sync.failure.offline", "Not synced: this computer is offline.", "Non synchronisé : cet ordinateur n’est pas connecté."},
    {"sync.failure.unreachable", "Not synced: the server cannot be reached.", "Non synchronisé : le serveur est injoignable."},
    {"sync.failure.certificate", "Not synced: the server’s certificate is not trusted.", "Non synchronisé : le certificat du serveur n’est pas reconnu."},
    {"sync.failure.proxyRefused", "Not synced: the proxy refused the connection.", "Non synchronisé : le proxy a refusé la connexion."},
    {"sync.failure.proxyLogin", "Not synced: the proxy asks for a login.", "Non synchronisé : le proxy demande une identification."},
    {"sync.failure.refused", "Not synced: the server refused the data.", "Non synchronisé : le serveur a refusé les données."},
    {"sync.failure.server", "Not synced: the server ran into a problem.", "Non synchronisé : le serveur a rencontré un problème."},
    {"sync.failure.local", "Not synced: the data on this computer could not be read or saved.", "Non synchronisé : les données de cet ordinateur n’ont pas pu être lues ou enregistrées."},
    // theme
    {"theme.dark", "Dark mode", "Mode sombre"},
    {"theme.light", "Light mode", "Mode clair"},
    // logout
    {"logout.section", "Shared computer", "Poste partagé"},
    {"logout.action", "Sign out", "Se déconnecter"},
    {"logout.hint", "Hands the computer to the next officer. Your progress stays on it.", "Rend la main au prochain agent. Votre parcours reste sur cet ordinateur."},
    {"logout.title", "Sign out?", "Se déconnecter ?"},
    {"logout.body", "Your progress stays on this computer: nothing is deleted. You will reopen it with your phone number.", "Votre parcours reste sur cet ordinateur : rien n’est effacé. Vous le rouvrirez avec votre numéro de téléphone."},
    {"logout.pending", "{n} item(s) not yet sent to the server. We are trying now; otherwise they will be sent the next time you sign in here.", "{n} élément(s) pas encore envoyé(s) au serveur. Nous tentons de les envoyer maintenant ; sinon, ils partiront à votre prochaine connexion ici."},
    {"logout.confirm", "Sign out", "Se déconnecter"},
    // account
    {"account.myAccount", "My account", "Mon compte"},
    {"account.editInfo", "Edit my information", "Modifier mes informations"},
    {"account.settings", "App settings", "Paramètres de l’application"},
    {"account.appearance", "Appearance", "Apparence"},
    {"account.themeSystem", "System", "Système"},
    {"account.themeLight", "Light", "Clair"},
    {"account.themeDark", "Dark", "Sombre"},
    {"account.syncDelay", "Sync interval", "Délai de synchronisation"},
    {"account.syncDelayValue", "Every {n} min", "Toutes les {n} min"},
    {"account.lastSync", "Last synchronised: {when}", "Dernière synchronisation : {when}"},
    {"account.lastSyncNever", "never", "jamais"},
    {"account.lastSyncToday", "today {time}", "aujourd'hui à {time}"},
    {"account.lastSyncYesterday", "yesterday {time}", "hier à {time}"},
    {"account.lastSyncOn", "{date} {time}", "le {date} à {time}"},
    {"account.help", "Help & contact", "Aide et contact"},
    {"account.contactUs", "Contact us", "Nous contacter"},
    {"account.textSize", "Text size", "Taille du texte"},
    {"account.textSizeSmall", "Small", "Petit"},
    {"account.textSizeNormal", "Normal", "Normal"},
    {"account.textSizeLarge", "Large", "Grand"},
    {"account.textSizeXLarge", "Very large", "Très grand"},
    {"account.textSizeHuge", "Maximum", "Maximum"},
    {"account.textSizeDecrease", "Decrease text size", "Diminuer la taille du texte"},
    {"account.textSizeIncrease", "Increase text size", "Augmenter la taille du texte"},
    {"account.tts", "Text-to-speech", "Synthèse vocale"},
    {"account.ttsVoice", "Reading voice", "Voix de lecture"},
    {"account.ttsVoiceAuto", "Automatic (best voice)", "Automatique (meilleure voix)"},
    {"account.ttsSpeed", "Reading speed", "Vitesse de lecture"},
    {"account.ttsSpeedSlow", "Slow", "Lente"},
    {"account.ttsSpeedNormal", "Normal", "Normale"},
    {"account.ttsSpeedFast", "Fast", "Rapide"},
    {"account.ttsTest", "Play a sample", "Écouter un extrait"},
    {"account.ttsTestVoice", "Play a sample of {voice}", "Écouter un extrait de {voice}"},
    {"account.ttsVoiceFilter", "Filter voices by name or language", "Filtrer les voix par nom ou par langue"},
    {"account.ttsNoVoices", "No voice installed for this language. Install one in your device text-to-speech settings.", "Aucune voix installée pour cette langue. Installez-en une dans les réglages de synthèse vocale de votre appareil."},
    {"account.ttsSample", "Hello, this is a sample voice for reading lessons.", "Bonjour, ceci est un exemple de voix pour la lecture des leçons."},
};
// clang-format on

} // namespace

// tables() in strings.cpp calls this once, while building the lookup maps, and reads it second,
// after onboardingEntries(). That position matters if a key is ever repeated: the text here would
// win over one in the learning, dashboard, accessibility or profile-data lists, and lose to one in
// the onboarding list. Equal texts under different keys are independent: "common.cancel" and
// "delete.cancel" both read "Cancel", and changing one leaves the other as it is. A placeholder
// such as {n} in "logout.pending" has to be spelled the same in both languages, since the caller
// replaces it by name.
std::span<const StringEntry> accountEntries()
{
    // The array converts to a span without being copied, and its length comes from the
    // initialiser, so an added entry is included with no count to update. Handing out a view is
    // valid because a constexpr array at namespace scope lives for the whole program. Its three
    // fields are filled by position and share one type, so the compiler accepts English and French
    // the wrong way round: {"common.back", "Back", "Retour"} makes t("fr", "common.back") return
    // "Retour", and swapping the last two would make it return "Back".
    return kEntries;
}

} // namespace quillora::strings

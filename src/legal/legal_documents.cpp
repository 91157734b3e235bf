/*
 * Holds the terms of use and the privacy policy as HTML text built into the program, in French and
 * English, and hands each out as one shared constant object. The four texts are private to this
 * file; termsOfUse() and privacyPolicy() pair them with their titles, French first in both pairs.
 * Each object is built at the first call of its function and reused afterwards, so no file is read
 * and no order of calls is needed. The texts describe how the application behaves, so a change to
 * registration, storage, backups or synchronisation may need a matching change here, in both
 * languages.
 */
#include "legal/legal_documents.h"

namespace quillora::legal {

namespace {

// A raw string literal, so the quotes around the link address in section 5 need no escaping and
// the line breaks become part of the text. It ends only at a closing parenthesis followed by html
// and a quote, which is why ordinary parentheses such as those around NIU do no harm. The text
// starts right after the opening parenthesis, so no blank line comes before the first paragraph.
// That paragraph carries the date of last update, and section 11 says the version in force is the
// one shown with its date: when a clause changes, change the date in both languages too.
const char* const termsFr = R"html(<p><i>Dernière mise à jour : 16 décembre 2026</i></p>
<h3>1. Objet</h3>
<p>Les présentes conditions générales d’utilisation encadrent l’usage de l’application de formation du <b>programme de transformation numérique des services publics</b>. L’application permet aux agents des administrations publiques de suivre les modules du programme, de passer les évaluations et d’obtenir des certificats. En vous inscrivant, vous acceptez ces conditions.</p>
<h3>2. Le programme et ses partenaires</h3>
<p>Le programme est placé sous la responsabilité du <b>ministère chargé de la fonction publique</b>, propriétaire de l’application et des données du programme. Il bénéficie du soutien d’un <b>partenaire technique et financier</b>. Le développement, l’hébergement et la maintenance de l’application et de son serveur sont confiés à un <b>prestataire</b> désigné par le ministère, qui agit selon ses instructions.</p>
<h3>3. Accès et inscription</h3>
<p>L’application est destinée aux agents publics admis à suivre le programme. L’inscription demande votre nom complet, votre numéro de téléphone, votre matricule ou, à défaut, votre numéro d’identification unique (NIU), votre poste, votre administration et votre région ; le genre et la date de naissance sont facultatifs.</p>
<ul>
<li>Vous vous engagez à fournir des informations exactes et à les tenir à jour depuis l’écran de votre compte.</li>
<li>Une seule inscription par personne est admise ; l’inscription au nom d’une autre personne est interdite.</li>
</ul>
<h3>4. Profils sur un ordinateur partagé</h3>
<p>Plusieurs agents peuvent utiliser le même ordinateur, chacun avec son propre profil. L’ouverture d’un profil demande le numéro de téléphone utilisé à l’inscription. Ce contrôle évite les confusions entre collègues mais ne constitue pas une protection forte : fermez votre session en quittant l’ordinateur et ne laissez pas d’autres personnes utiliser votre profil.</p>
<h3>5. Bon usage de l’application</h3>
<p>Vous vous engagez à utiliser l’application dans le cadre de votre formation et à ne pas :</p>
<ul>
<li>tenter d’accéder aux données d’autres apprenants ou au serveur du programme par des moyens non prévus ;</li>
<li>modifier, copier ou diffuser l’application ou ses fichiers dans le but de fausser les résultats ;</li>
<li>faire passer vos évaluations par une autre personne.</li>
</ul>
<p>Les atteintes aux systèmes d’information sont réprimées par la loi n° 2010/012 du 21 décembre 2010 relative à la cybersécurité et à la cybercriminalité au Cameroun. Des conseils de sécurité sont publiés par l’Agence nationale des technologies de l’information et de la communication sur <a href="https://www.antic.cm">www.antic.cm</a>.</p>
<h3>6. Contenus et propriété intellectuelle</h3>
<p>Les leçons, évaluations, documents, illustrations et l’application elle-même appartiennent au programme ou à leurs auteurs. Vous pouvez les utiliser pour votre formation et pour votre travail au sein de l’administration. Toute diffusion commerciale est interdite. Les liens vers des sites extérieurs sont fournis à titre d’information ; le programme n’est pas responsable de leur contenu.</p>
<h3>7. Évaluations, positionnement et certificats</h3>
<p>Les évaluations sont corrigées sur votre ordinateur et chaque tentative est conservée. Le test de positionnement sert uniquement à vous recommander un point de départ dans chaque module ; il n’est pas noté. Un certificat peut être téléchargé lorsque vous avez terminé un module, réussi son évaluation finale et que l’équipe du programme a validé votre parcours. L’équipe peut refuser ou retirer une validation en cas de fraude ou d’inscription irrégulière.</p>
<h3>8. Fonctionnement hors connexion et synchronisation</h3>
<p>L’application fonctionne sans connexion. Votre progression est enregistrée sur l’ordinateur et envoyée au serveur du programme dès qu’une connexion est disponible. Tant que cet envoi n’a pas eu lieu, l’équipe du programme ne voit pas vos derniers résultats et ne peut pas valider votre certificat.</p>
<h3>9. Données personnelles</h3>
<p>Les informations que vous fournissez et celles que produit votre activité de formation sont traitées conformément à la <b>Politique de confidentialité</b>, accessible depuis l’écran de votre compte. Elle décrit ce qui est conservé sur l’ordinateur, ce qui est envoyé au serveur et la manière d’exercer vos droits.</p>
<h3>10. Disponibilité et responsabilité</h3>
<p>Le programme s’efforce d’assurer le bon fonctionnement de l’application et du serveur, sans pouvoir garantir une disponibilité permanente. Il ne saurait être tenu responsable d’une interruption due au réseau, à l’alimentation électrique ou à l’état de l’ordinateur. Vous restez responsable de l’usage de votre profil et de la sécurité de votre session sur l’ordinateur.</p>
<h3>11. Modifications, contact et droit applicable</h3>
<p>Ces conditions peuvent évoluer ; la version en vigueur est celle qui figure dans l’application, avec sa date de mise à jour. Pour toute question, écrivez à l’adresse de contact indiquée sur l’écran de votre compte, rubrique <i>Aide et contact</i>. Les présentes conditions sont soumises au droit camerounais.</p>
)html";

// Runs parallel to termsFr: the same eleven sections, in the same order and with the same numbers,
// so a clause added or moved in one has to be added or moved in the other. Section 3 repeats the
// rules of the registration form. If the date of birth became compulsory, for example, this
// section, its French twin, section 2 of both privacy texts and the register.birthDateWhy entry,
// which begins with Optional, would all need new wording. In section 11 the ampersand of the help
// heading is written as an entity because the text is HTML; the French heading uses a word
// instead.
const char* const termsEn = R"html(<p><i>Last updated: 16 December 2026</i></p>
<h3>1. Purpose</h3>
<p>These terms of use govern the use of the learning application of the <b>programme for the digital transformation of public services</b>. The application lets officers of public administrations follow the programme’s modules, take its assessments and obtain certificates. By registering, you accept these terms.</p>
<h3>2. The programme and its partners</h3>
<p>The programme is run under the responsibility of the <b>ministry in charge of the public service</b>, which owns the application and the programme’s data. It is supported by a <b>technical and financial partner</b>. The development, hosting and maintenance of the application and its server are entrusted to a <b>contractor</b> appointed by the ministry, which acts on the ministry’s instructions.</p>
<h3>3. Access and registration</h3>
<p>The application is intended for public officers admitted to the programme. Registration asks for your full name, telephone number, staff number or, if you have none, your tax identification number (TIN), job title, administration and region; gender and date of birth are optional.</p>
<ul>
<li>You undertake to give accurate information and to keep it up to date from your account screen.</li>
<li>Only one registration per person is allowed; registering in someone else’s name is forbidden.</li>
</ul>
<h3>4. Profiles on a shared computer</h3>
<p>Several officers may use the same computer, each with a profile of their own. Opening a profile requires the telephone number used at registration. This check prevents mix-ups between colleagues but is not strong protection: sign out when you leave the computer and do not let other people use your profile.</p>
<h3>5. Proper use of the application</h3>
<p>You undertake to use the application for your training and not to:</p>
<ul>
<li>try to reach other learners’ data or the programme’s server by means not provided for;</li>
<li>alter, copy or distribute the application or its files in order to distort results;</li>
<li>have someone else take your assessments.</li>
</ul>
<p>Attacks on information systems are punishable under Law No. 2010/012 of 21 December 2010 on cybersecurity and cybercriminality in Cameroon. Security advice is published by the National Agency for Information and Communication Technologies at <a href="https://www.antic.cm">www.antic.cm</a>.</p>
<h3>6. Content and intellectual property</h3>
<p>The lessons, assessments, documents, illustrations and the application itself belong to the programme or to their authors. You may use them for your training and for your work within the administration. Any commercial distribution is forbidden. Links to outside websites are given for information; the programme is not responsible for their content.</p>
<h3>7. Assessments, placement and certificates</h3>
<p>Assessments are marked on your computer and every attempt is kept. The placement test only serves to recommend a starting point in each module; it is not graded. A certificate can be downloaded once you have completed a module, passed its final assessment and the programme team has approved your progress. The team may refuse or withdraw an approval in case of fraud or irregular registration.</p>
<h3>8. Offline use and synchronisation</h3>
<p>The application works without a connection. Your progress is saved on the computer and sent to the programme’s server as soon as a connection is available. Until it has been sent, the programme team cannot see your latest results and cannot approve your certificate.</p>
<h3>9. Personal data</h3>
<p>The information you give and the information your learning activity produces are handled in accordance with the <b>Privacy Policy</b>, which you can open from your account screen. It describes what is kept on the computer, what is sent to the server and how to exercise your rights.</p>
<h3>10. Availability and liability</h3>
<p>The programme strives to keep the application and the server working properly but cannot guarantee that they are always available. It cannot be held liable for an interruption caused by the network, the power supply or the state of the computer. You remain responsible for the use of your profile and for the security of your session on the computer.</p>
<h3>11. Changes, contact and governing law</h3>
<p>These terms may change; the version in force is the one shown in the application, with its date of last update. For any question, write to the contact address shown on your account screen, under <i>Help &amp; contact</i>. These terms are governed by the law of Cameroon.</p>
)html";

// Eight numbered sections, and the numbers matter: section 3 describes the database of a profile
// as holding all the data of section 2, so inserting a section before that one means correcting
// the reference. Sections 2, 3 and 4 list what is processed, what stays on the computer and what
// is sent, and section 4 ends by saying that nothing else is transmitted. A new stored field, file
// or upload therefore needs its line here. The backup figures belong together: with one copy per
// day of use and one per sign-out, a learner who signs out once a day makes two, and the seven
// kept reach back about three and a half days.
const char* const privacyFr = R"html(<p><i>Dernière mise à jour : 16 décembre 2026</i></p>
<h3>1. Responsable du traitement</h3>
<p>Les données de l’application de formation sont traitées pour le compte du <b>ministère chargé de la fonction publique</b>, responsable du programme de transformation numérique des services publics. Le <b>prestataire</b> qui héberge et maintient le serveur agit uniquement sur ses instructions. Le partenaire technique et financier du programme ne reçoit que des statistiques qui ne permettent d’identifier personne.</p>
<h3>2. Les données traitées</h3>
<ul>
<li><b>Votre identité</b> : nom complet, numéro de téléphone, matricule ou NIU, poste, administration et région ; genre et date de naissance si vous les avez indiqués.</li>
<li><b>Votre parcours</b> : inscriptions aux modules et retraits, leçons terminées et pourcentage de progression, temps d’étude (leçon lue, début, fin et durée), tentatives aux évaluations avec les réponses choisies, le score et la durée, réponses au test de positionnement et recommandations qui en découlent.</li>
<li><b>Les décisions de l’équipe</b> : validation de vos certificats et éventuels retraits d’un module.</li>
<li><b>Vos réglages</b> : langue, thème, taille du texte, voix et vitesse de lecture, fréquence de synchronisation.</li>
</ul>
<p>L’application ne collecte ni votre position, ni vos contacts, ni le contenu de vos autres fichiers, et ne contient aucun outil publicitaire.</p>
<h3>3. Ce qui est conservé sur cet ordinateur</h3>
<ul>
<li>Une <b>base de données par profil</b>, dans le dossier de données de l’application sur cet ordinateur, qui contient toutes les données de la section 2, les modules et les listes de référence.</li>
<li>Un <b>fichier de profils</b> (profils.json) qui liste, pour chaque profil, le nom, le matricule ou NIU, le numéro de téléphone et la date de dernière utilisation, ainsi que la langue choisie.</li>
<li>Les <b>documents téléchargés</b> depuis les ressources des modules, dans le dossier de données de l’application, partagé par les profils de l’ordinateur, et les certificats, enregistrés dans le dossier temporaire de l’ordinateur au moment de leur ouverture.</li>
<li>Un <b>journal de fonctionnement</b> (quillora.log), dans le dossier de données, qui note les événements techniques (démarrages, synchronisations, erreurs) avec des identifiants seulement, sans nom, téléphone ni matricule. Il est limité à quatre fichiers d’un mégaoctet, les lignes les plus anciennes étant effacées au fur et à mesure. L’application ne l’envoie pas : vous pouvez le transmettre vous-même au support pour résoudre un problème.</li>
<li>Des <b>sauvegardes</b> de la base de données de chaque profil, dans le dossier « backups » du dossier de données : une par jour d’utilisation et une à chaque déconnexion, les sept dernières étant gardées. Elles servent à restaurer votre travail si la base est endommagée et sont effacées avec le profil (suppression de l’inscription).</li>
</ul>
<p>Si vous <b>exportez votre profil</b> pour l’emporter sur un autre ordinateur, le fichier créé (« .quillora ») contient toutes les données de votre profil, à l’endroit que vous choisissez, par exemple une clé USB. Il n’est pas chiffré : gardez-le comme un document personnel et effacez-le une fois importé.</p>
<p>Ces fichiers ne sont pas chiffrés : toute personne qui peut ouvrir votre session sur l’ordinateur peut les lire. Verrouillez votre session et ne partagez pas votre mot de passe de session.</p>
<h3>4. Ce qui est envoyé au serveur</h3>
<p>Lorsqu’une connexion est disponible, l’application envoie au serveur du programme, par une connexion chiffrée (HTTPS) : votre inscription, vos inscriptions aux modules, votre progression, votre temps d’étude, vos tentatives aux évaluations, vos réponses au test de positionnement et, à votre demande, les informations nécessaires à l’établissement d’un certificat. Avec les statistiques d’étude, elle indique aussi le nom du système d’exploitation de l’ordinateur (Windows). Elle reçoit en retour les modules, les listes de référence, les ressources, les décisions de l’équipe et les liens vers les communautés d’entraide. Rien d’autre n’est transmis par l’application.</p>
<p>Comme tout serveur web, le serveur du programme reçoit l’<b>adresse IP</b> de l’appareil et enregistre dans ses journaux l’<b>heure de chaque échange</b>. Ces journaux servent à assurer le bon fonctionnement et la sécurité du service.</p>
<h3>5. Finalités</h3>
<ul>
<li>Suivre votre formation et la reprendre sur un autre ordinateur.</li>
<li>Valider vos parcours et établir vos certificats.</li>
<li>Produire des statistiques sur le programme et améliorer les contenus.</li>
</ul>
<p>Vos données ne sont ni vendues ni utilisées à des fins commerciales.</p>
<h3>6. Destinataires et durée de conservation</h3>
<p>Seules l’équipe du programme et les personnes chargées du fonctionnement du serveur ont accès à vos données, dans la limite de leurs missions. Elles sont conservées tant que votre inscription existe et pendant la durée du programme. Lorsque vous supprimez votre inscription, elles sont effacées ; seules subsistent les statistiques du programme, dont votre participation ne peut plus être extraite.</p>
<p>Les <b>communautés d’entraide</b> (groupe WhatsApp, canal Telegram) sont des services tiers : l’application affiche seulement leurs liens et ne leur transmet rien. Si vous les rejoignez, votre numéro de téléphone, votre nom de profil et vos messages sont visibles des autres membres et traités par ces services selon leurs propres conditions, en dehors de la responsabilité du programme. N’y publiez ni données d’usagers ni informations de service confidentielles.</p>
<h3>7. Sécurité</h3>
<p>Les échanges avec le serveur sont chiffrés et l’accès au serveur est réservé aux personnes habilitées. Sur l’ordinateur, chaque profil a sa propre base de données, et l’ouverture d’un profil demande le numéro de téléphone de l’apprenant. La sécurité de vos données dépend aussi de vous : fermez votre profil et votre session en quittant l’ordinateur.</p>
<h3>8. Vos droits</h3>
<ul>
<li><b>Accès</b> : l’écran de votre compte affiche les informations enregistrées à votre sujet, et les écrans de l’application montrent votre parcours.</li>
<li><b>Rectification</b> : vous pouvez corriger vos informations depuis l’écran de votre compte ; la correction est envoyée au serveur à la synchronisation suivante.</li>
<li><b>Suppression</b> : le bouton <i>Supprimer mon inscription</i> de l’écran de votre compte efface votre compte et votre parcours, sur le serveur comme sur cet ordinateur. Une connexion est nécessaire ; sans elle, rien n’est effacé. La simple déconnexion, elle, laisse vos données sur l’ordinateur.</li>
<li><b>Ce que la suppression n’atteint pas</b> : les copies de votre profil sur les autres ordinateurs où vous l’avez ouvert, les certificats ouverts depuis le dossier temporaire et les documents téléchargés depuis les ressources. Ils restent sur ces ordinateurs jusqu’à ce qu’on les y supprime.</li>
</ul>
<p>Pour toute question ou pour exercer un autre droit, écrivez à l’adresse de contact indiquée sur l’écran de votre compte, rubrique <i>Aide et contact</i>. Vous pouvez aussi saisir l’autorité compétente en matière de protection des données à caractère personnel.</p>
)html";

// Must say the same as privacyFr, section by section. File and folder names stay as they are on
// disk and are not translated, so profils.json keeps its French spelling here. The log limit is
// given as four files of one megabyte, about four megabytes in all, and a change to that limit has
// to reach both languages. Section 8 quotes the label of the deletion button and the help heading
// of the account screen; if either is renamed there, learners following this text would look for a
// label that no longer exists. The ampersand in that heading is an entity, as in termsEn.
const char* const privacyEn = R"html(<p><i>Last updated: 16 December 2026</i></p>
<h3>1. Data controller</h3>
<p>The data of the learning application are processed on behalf of the <b>ministry in charge of the public service</b>, which is responsible for the programme for the digital transformation of public services. The <b>contractor</b> that hosts and maintains the server acts only on the ministry’s instructions. The programme’s technical and financial partner receives only statistics from which nobody can be identified.</p>
<h3>2. The data processed</h3>
<ul>
<li><b>Your identity</b>: full name, telephone number, staff number or TIN, job title, administration and region; gender and date of birth if you gave them.</li>
<li><b>Your learning record</b>: module enrolments and withdrawals, lessons completed and percentage of progress, study time (lesson read, start, end and duration), assessment attempts with the answers chosen, the score and the duration, answers to the placement test and the recommendations drawn from them.</li>
<li><b>Decisions by the team</b>: approval of your certificates and any withdrawal from a module.</li>
<li><b>Your settings</b>: language, theme, text size, reading voice and speed, synchronisation frequency.</li>
</ul>
<p>The application does not collect your location, your contacts or the content of your other files, and contains no advertising tools.</p>
<h3>3. What is kept on this computer</h3>
<ul>
<li>One <b>database per profile</b>, in the application’s data folder on this computer, holding all the data in section 2, the modules and the reference lists.</li>
<li>A <b>profile file</b> (profils.json) listing, for each profile, the name, staff number or TIN, telephone number and date of last use, together with the language chosen.</li>
<li>The <b>documents downloaded</b> from the modules’ resources, in the application’s data folder, shared by the computer’s profiles, and certificates, saved in the computer’s temporary folder when they are opened.</li>
<li>A <b>support log</b> (quillora.log), in the data folder, which records technical events (start-ups, synchronisations, errors) with identifiers only, without names, telephone numbers or staff numbers. It is limited to four files of one megabyte, the oldest lines being erased as it goes. The application does not send it: you may pass it on to support yourself to solve a problem.</li>
<li><b>Backups</b> of each profile’s database, in the “backups” folder of the data folder: one per day of use and one at each sign-out, the last seven being kept. They serve to restore your work if the database is damaged and are erased with the profile (deletion of the registration).</li>
</ul>
<p>If you <b>export your profile</b> to carry it to another computer, the file created (“.quillora”) holds all the data of your profile, wherever you choose to save it, a USB stick for example. It is not encrypted: keep it as a personal document and delete it once imported.</p>
<p>These files are not encrypted: anyone who can open your session on the computer can read them. Lock your session and do not share your session password.</p>
<h3>4. What is sent to the server</h3>
<p>When a connection is available, the application sends the programme’s server, over an encrypted connection (HTTPS): your registration, your module enrolments, your progress, your study time, your assessment attempts, your placement test answers and, when you ask for one, the details needed to issue a certificate. With the study statistics, it also states the name of the computer’s operating system (Windows). In return it receives the modules, the reference lists, the resources, the team’s decisions and the links to the peer-support communities. Nothing else is transmitted by the application.</p>
<p>Like any web server, the programme’s server receives the device’s <b>IP address</b> and records the <b>time of each exchange</b> in its logs. These logs are used to keep the service working properly and securely.</p>
<h3>5. Purposes</h3>
<ul>
<li>Following your training and resuming it on another computer.</li>
<li>Approving your progress and issuing your certificates.</li>
<li>Producing statistics on the programme and improving the content.</li>
</ul>
<p>Your data are neither sold nor used for commercial purposes.</p>
<h3>6. Recipients and retention</h3>
<p>Only the programme team and the people who operate the server have access to your data, within the limits of their duties. The data are kept as long as your registration exists and for the duration of the programme. When you delete your registration, they are erased; only the programme’s statistics remain, from which your participation can no longer be extracted.</p>
<p>The <b>peer-support communities</b> (WhatsApp group, Telegram channel) are third-party services: the application only shows their links and sends them nothing. If you join them, your telephone number, profile name and messages are visible to the other members and processed by those services under their own terms, outside the programme’s responsibility. Do not post data about members of the public or confidential work information there.</p>
<h3>7. Security</h3>
<p>Exchanges with the server are encrypted and access to the server is restricted to authorised people. On the computer, each profile has its own database, and opening a profile requires the learner’s telephone number. The security of your data also depends on you: close your profile and your session when you leave the computer.</p>
<h3>8. Your rights</h3>
<ul>
<li><b>Access</b>: your account screen shows the information recorded about you, and the application’s screens show your learning record.</li>
<li><b>Correction</b>: you can correct your information from your account screen; the correction is sent to the server at the next synchronisation.</li>
<li><b>Deletion</b>: the <i>Delete my registration</i> button on your account screen erases your account and your learning record, both on the server and on this computer. A connection is required; without one, nothing is erased. Simply signing out leaves your data on the computer.</li>
<li><b>What deletion does not reach</b>: copies of your profile on other computers where you opened it, certificates opened from the temporary folder and documents downloaded from the resources. They stay on those computers until someone deletes them there.</li>
</ul>
<p>For any question or to exercise another right, write to the contact address shown on your account screen, under <i>Help &amp; contact</i>. You may also refer the matter to the authority responsible for the protection of personal data.</p>
)html";

} // namespace

// Gives access to the terms in both languages at once: the function takes no language, so the
// choice between French and English is left to the caller, and switching language needs no second
// call. It returns a reference to one object, so a caller that binds it to a reference makes no
// copy of the LegalDoc. There is no failure path or empty result to handle, because the titles and
// texts are literals compiled into the program.
const LegalDoc& termsOfUse()
{
    // Built when control first passes here, and only once, even if two threads make the first call
    // together. The two inner groups are filled by position: titles first, then texts, each with
    // French before English. That is the reverse of the string tables in src/i18n, where English
    // comes before French, so take care when moving a text from one to the other. All the values
    // are plain literals, so a swap would still compile; swapping only one group would put a
    // French title in the same position as an English text.
    static const LegalDoc doc{
        {"Conditions générales d’utilisation", "Terms of Use"},
        {termsFr, termsEn},
    };
    // The reference stays valid after the return because doc is static; with an ordinary local
    // variable it would dangle. Each call gives the same object, so its address is stable and may
    // be kept while the program runs. The exception is shutdown: statics are destroyed in reverse
    // order of construction, so the destructor of a static built before the first call here must
    // not use the document.
    return doc;
}

// Counterpart of termsOfUse(), with an object of its own: calling one function does not build the
// other's document, and either may be called first. The two texts are still tied by their wording,
// since section 9 of the terms sends the reader to this policy by its title. A new title has to be
// changed in the initialiser below and in that section, in both languages.
const LegalDoc& privacyPolicy()
{
    // Same layout as in termsOfUse(): the pair of titles, then the pair of texts, French at the
    // first position of each. A third language would need more than another literal here: it would
    // take a title and a text at the same position in both groups, in this function and in
    // termsOfUse(), plus room for them in LegalDoc. Being a local static, doc costs nothing at
    // program start and is set up when the policy is first asked for.
    static const LegalDoc doc{
        {"Politique de confidentialité", "Privacy Policy"},
        {privacyFr, privacyEn},
    };
    // Hands back the object itself, not a copy, under the same lifetime rule as in termsOfUse().
    // Two calls give the same address, while the address from termsOfUse() differs, so code that
    // needs to know which document it holds can compare addresses and need not compare long texts.
    // The object is const, so a caller that has to alter the text, to add styling for example,
    // must work on its own copy.
    return doc;
}

} // namespace quillora::legal

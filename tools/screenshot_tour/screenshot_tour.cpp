// The screenshot tour: builds demo data folders, opens every screen that exists in light and dark,
// French and English, narrow and wide windows, and writes one PNG per picture into a folder.
//
//   quillora_screenshot_tour OUTPUT_DIR [SCENE_GROUP...]
//   quillora_screenshot_tour --survive [SCENE_GROUP...]
//
// With --survive it takes no picture: at every place the tour would picture (popups open where the
// scene opens them), it steps the text size through all its values at laptop, narrow and wide
// window sizes, as a learner may while a page shows. The run fails on a layout that never settles
// (a polish loop) or a binding loop; a crash ends the process.

#include "demo_data.h"
#include "demo_states.h"
#include "slow_file_server.h"

#include "app/app_assets.h"
#include "app/app_theme.h"
#include "app/bundled_fonts.h"
#include "app/qt_translations.h"
#include "session/local_profile_network.h"
#include "app/navigator.h"
#include "data/placement_store.h"
#include "api/api_client.h"
#include "screens/course/course_resources_view_model.h"
#include "screens/onboarding/global_placement_view_model.h"
#include "screens/course/placement_view_model.h"
#include "screens/quiz/quiz_view_model.h"
#include "app/app_state.h"
#include "app/platform_look.h"
#include "app/settings_controller.h"
#include "app/speech_engine.h"
#include "logic/setting_steps.h"
#include "session/profile_session.h"
#include "data/database.h"
#include "data/profile_backups.h"
#include "data/profile_registry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Drives the real application in its own process and pictures it scene by scene. main builds three
// template folders, and Tour::run passes each language, theme and window size to the chosen scene
// methods. A scene copies a template, opens the copy with an AppRun, reaches a screen through the
// navigator or through QML objects found by objectName, and hands the moment to shoot. shoot saves
// a PNG or, in the survival run, passes on to survive. Faults are counted and reported instead of
// thrown, so later scenes still run and the exit status carries the result. Changes to a folder
// come before the AppRun that opens it.
Q_IMPORT_QML_PLUGIN(QuilloraAppPlugin)
Q_IMPORT_QML_PLUGIN(QuilloraPlugin)

namespace {

using quillora::AppState;
using View = AppState::View;

// One combination to picture. The window opens at this size, while language and theme are mostly
// applied once the scene has reached its first view.
struct Variant {
    QString lang;
    bool dark;
    QSize size;
    // Ends up in every picture's file name: {"fr", false, {800, 900}} gives "fr-light-800". The
    // height is left out, so two variants that differ only in height would overwrite each other's
    // pictures.
    QString name() const
    {
        return QStringLiteral("%1-%2-%3")
            .arg(lang, dark ? QStringLiteral("dark") : QStringLiteral("light"),
                 QString::number(size.width()));
    }
};

// Layouts that never settle and binding loops are faults, even when the page looks right.
std::atomic<int> g_layoutWarnings{0};
// Set from the return value of qInstallMessageHandler, so it is still null if a message arrives
// while the new handler is being installed. That is why the handler tests it before calling it.
QtMessageHandler g_previousHandler = nullptr;

// Installed for the survival run only. Qt may call a message handler from whichever thread logs,
// hence the atomic counter. Every message is passed on, so counting does not silence the log.
void countLayoutWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The match rests on the wording and capitals of Qt's own warnings. If Qt changed either
    // phrase, the count would stay at zero and the survival run would pass without testing
    // anything.
    if (message.contains(QLatin1String("Polish loop")) || message.contains(QLatin1String("Binding loop")))
        ++g_layoutWarnings;
    // Without this call, messages from the whole process would vanish while the counter is
    // installed, including those that explain a failed scene.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Stands in for the desktop's own answers, so that the language and the starting theme do not
// depend on the machine that runs the tour.
class FixedLook final : public quillora::PlatformLook {
public:
    explicit FixedLook(QString lang) : m_lang(std::move(lang)) {}
    QString localeLanguage() const override { return m_lang; }
    // Dark pictures do not come from here: the scenes ask for the dark theme through the settings
    // controller, as a learner's choice.
    bool systemDark() const override { return false; }

private:
    QString m_lang;
};

// Reads nothing aloud: offers the voices it is given and reports speaking until told to stop, so
// that the read-aloud button and the voice picker can be pictured on any machine.
class TourSpeech final : public quillora::SpeechEngine {
public:
    // With no argument the engine is available but offers no voice, which is the case pictured as
    // "account-voices-none".
    explicit TourSpeech(std::vector<quillora::Voice> voices = {}) : m_voices(std::move(voices)) {}
    bool available() override { return true; }
    std::vector<quillora::Voice> voices() override { return m_voices; }
    // The text, language and voice are ignored. Nothing ends the speech by itself, so the speaking
    // state lasts as long as a picture needs and goes away only through stop().
    void say(const QString&, const QString&, const quillora::Voice&, double, double) override
    {
        // Stored before the signal goes out, so that a slot which calls state() instead of using
        // the argument reads the new value.
        m_state = State::Speaking;
        emit stateChanged(m_state);
    }
    void stop() override
    {
        // Same order as in say(): first the field, then the signal. Stopping when nothing is being
        // said still emits stateChanged with Ready.
        m_state = State::Ready;
        emit stateChanged(m_state);
    }
    State state() const override { return m_state; }

private:
    std::vector<quillora::Voice> m_voices;
    State m_state = State::Ready;
};

// A module made for the lesson pictures: a lesson that fits on the screen, one with every kind of
// block the lesson view draws, the quiz that gates the second section, and a last lesson.
quillora::Course tourCourse()
{
    using quillora::LocalizedText;
    // Takes its texts by value and moves them in, so one section text can be passed for several
    // lessons and each lesson gets its own copy.
    auto lesson = [](std::string id, LocalizedText title, LocalizedText body, LocalizedText section) {
        quillora::Lesson l;
        l.id = std::move(id);
        l.title = std::move(title);
        l.body = std::move(body);
        l.section = std::move(section);
        return l;
    };
    // The section texts tie lessons and quizzes together: the quiz below carries this same text,
    // which places it after the two lessons of the first section.
    const LocalizedText discover{"Découvrir", "Discover"};
    const LocalizedText deepen{"Approfondir", "Going further"};
    quillora::Course course;
    course.id = "tour-lessons";
    course.version = 1;
    course.title = {"Module de démonstration : lire une leçon", "Demonstration module: reading a lesson"};
    // Makes later items wait for earlier ones, which gives the contents panel its locked entries
    // in the lesson pictures.
    course.sequentialUnlock = true;
    // Order matters, because the lessons scene opens items by position and the quiz counts as one:
    // tour-short is 0, tour-rich is 1, the quiz is 2 and tour-last is 3. Adding or moving a lesson
    // shifts the indexes used there.
    course.lessons = {
        lesson("tour-short", {"Une leçon courte", "A short lesson"},
               {"<p>Cette leçon tient sur un écran : elle est terminée dès qu’elle s’affiche.</p>",
                "<p>This lesson fits on one screen: it is done as soon as it shows.</p>"},
               discover),
        lesson("tour-rich", {"Tableaux, citations et vidéos", "Tables, quotes and videos"},
               {"<h2>Les outils du service</h2><p>Voici les outils que vous utiliserez, avec leur usage :</p>"
                "<table><thead><tr><th>Outil</th><th>Usage</th></tr></thead><tbody>"
                "<tr><td>Messagerie</td><td>Échanger avec les usagers</td></tr>"
                "<tr><td>Tableur</td><td>Suivre les dossiers</td></tr></tbody></table>"
                "<blockquote>« Le numérique au service de l’usager. »</blockquote>"
                "<iframe src=\"https://www.youtube.com/embed/dQw4w9WgXcQ\"></iframe>"
                "<h3>Pour aller plus loin</h3><ul><li>Consultez les <a href=\"app://resources\">ressources du "
                "module</a>.</li><li>Lisez le <a href=\"https://example.org/guide\">guide en ligne</a>.</li></ul>",
                "<h2>The service’s tools</h2><p>These are the tools you will use, and what for:</p>"
                "<table><thead><tr><th>Tool</th><th>Use</th></tr></thead><tbody>"
                "<tr><td>E-mail</td><td>Writing to citizens</td></tr>"
                "<tr><td>Spreadsheet</td><td>Following cases</td></tr></tbody></table>"
                "<blockquote>“Digital tools in the service of citizens.”</blockquote>"
                "<iframe src=\"https://www.youtube.com/embed/dQw4w9WgXcQ\"></iframe>"
                "<h3>Going further</h3><ul><li>See the <a href=\"app://resources\">module’s resources</a>."
                "</li><li>Read the <a href=\"https://example.org/guide\">online guide</a>.</li></ul>"},
               discover),
        lesson("tour-last", {"Le dernier élément", "The last item"},
               {"<p>Le dernier élément du module : le bouton suivant reste désactivé.</p>",
                "<p>The module’s last item: the next button stays disabled.</p>"},
               deepen),
    };
    // Has no questions, since no scene opens it. It is there to take its place in the contents and
    // to stand between the first section and the last lesson.
    quillora::Quiz quiz;
    quiz.id = "tour-quiz";
    quiz.version = 1;
    quiz.title = {"Évaluation : découvrir", "Assessment: discover"};
    quiz.section = discover;
    quiz.requiredForCertificate = false;
    course.quizzes = {quiz};
    return course;
}

// A module with a section assessment and a final exam, written as an author would.
quillora::Course tourQuizCourse()
{
    using quillora::LocalizedText;
    // The identifier given here is what correctOptionIds refers to, while the quiz scene picks
    // options by position. Reordering a question's options therefore changes what the scene
    // answers.
    auto option = [](const char* id, const char* fr, const char* en) {
        return quillora::QuestionOption{id, {fr, en}};
    };
    // Each question is worth one point, so the share of right answers is the score: one right out
    // of three is 33 %. The context is optional; without it the question stands alone.
    auto question = [](const char* id, const char* type, LocalizedText prompt,
                       std::vector<quillora::QuestionOption> options, std::vector<std::string> correct,
                       std::optional<LocalizedText> context = std::nullopt) {
        quillora::Question q;
        q.id = id;
        q.type = type;
        q.prompt = std::move(prompt);
        q.options = std::move(options);
        q.correctOptionIds = std::move(correct);
        q.points = 1;
        q.context = std::move(context);
        return q;
    };
    const LocalizedText discover{"Découvrir la messagerie", "Getting to know e-mail"};
    const LocalizedText deepen{"Approfondir", "Going further"};
    // Given to the first two questions of the section quiz as their shared situation. The third
    // question has none, so both layouts appear in the same pictures.
    const LocalizedText mail{"Mme Ekani, usagère, écrit au service pour demander où en est son dossier de "
                             "permis de bâtir. Elle joint une copie de sa pièce d’identité.",
                             "Mrs Ekani, a citizen, writes to the service to ask about her building permit "
                             "application. She attaches a copy of her identity card."};
    quillora::Course course;
    course.id = "tour-quiz-m2";
    course.version = 1;
    course.title = {"Module de démonstration : les évaluations", "Demonstration module: assessments"};
    course.sequentialUnlock = true;
    course.certificateStatement = LocalizedText{"a suivi le module avec succès", "has completed the module"};
    // One lesson for each section. With the quizzes this gives the positions the quiz scene relies
    // on: 0 is the first lesson, 1 the section quiz, 2 the second lesson and 3 the final exam.
    for (const auto& [id, section] : {std::pair{"tour-quiz-l1", discover}, std::pair{"tour-quiz-l2", deepen}}) {
        quillora::Lesson lesson;
        lesson.id = id;
        lesson.title = {"Leçon", "Lesson"};
        lesson.body = {"<p>Leçon.</p>", "<p>Lesson.</p>"};
        lesson.section = section;
        course.lessons.push_back(lesson);
    }
    quillora::Quiz section;
    section.id = "tour-quiz-section";
    section.version = 1;
    section.title = {"Évaluation : la messagerie", "Assessment: e-mail"};
    // The same text as the first lesson's section, which puts this quiz at position 1, before the
    // lesson of the second section.
    section.section = discover;
    section.requiredForCertificate = false;
    // The quiz scene uses the two ends: one right of three, 33 %, falls below 60 and fails; three
    // of three, 100 %, passes.
    section.passThreshold = 60;
    section.questions = {
        question("s1", "single", {"À qui répondez-vous en premier ?", "Whom do you answer first?"},
                 {option("a", "Au chef de service", "The head of department"),
                  option("b", "À Mme Ekani, en accusant réception", "Mrs Ekani, acknowledging receipt"),
                  option("c", "À personne avant d’avoir le dossier", "Nobody until the file is found")},
                 {"b"}, mail),
        question("s2", "single", {"Où conservez-vous la pièce jointe ?", "Where do you keep the attachment?"},
                 {option("a", "Dans le dossier partagé du service", "In the service’s shared folder"),
                  option("b", "Sur une clé USB personnelle", "On a personal USB stick"),
                  option("c", "Dans la corbeille", "In the bin")},
                 {"a"}, mail),
        question("s3", "multiple",
                 {"Quelles informations figurent dans une bonne réponse ?", "What belongs in a good answer?"},
                 {option("a", "Le numéro du dossier", "The case number"),
                  option("b", "Le délai de traitement prévu", "The expected processing time"),
                  option("c", "Le numéro de téléphone personnel de l’agent", "The officer’s personal phone number"),
                  option("d", "Une formule de politesse", "A courteous closing")},
                 {"a", "b", "d"}),
    };
    // Authors explain each answer; the review card shows it wherever the answer is known.
    section.questions[0].explanation = LocalizedText{
        "Un accusé de réception rassure l’usagère tout de suite, même si la réponse complète demande du temps.",
        "An acknowledgement reassures the citizen at once, even if the full answer takes time."};
    // The question indexes follow the order of the list above: 0 is s1, 1 is s2 and 2 is s3.
    // Moving a question there means moving its explanation here.
    section.questions[1].explanation = LocalizedText{
        "Le dossier partagé est sauvegardé et reste accessible au service ; une clé personnelle se perd.",
        "The shared folder is backed up and stays available to the service; a personal stick gets lost."};
    section.questions[2].explanation = LocalizedText{
        "Le numéro, le délai et la politesse suffisent ; le numéro personnel de l’agent n’a rien à y faire.",
        "The number, the time and a courteous closing are enough; the officer’s own number has no place there."};
    // No section is set, so the exam belongs to the module as a whole and comes after the items of
    // both sections.
    quillora::Quiz exam;
    exam.id = "tour-quiz-final";
    exam.version = 1;
    exam.title = {"Évaluation finale", "Final assessment"};
    exam.requiredForCertificate = true;
    // With two questions of one point each, a single right answer is 50 % and fails. Passing takes
    // both.
    exam.passThreshold = 70;
    // The section quiz leaves this at its default and its results show the answers. The difference
    // between the two is what the pictures "quiz-failed" and "quiz-final-hidden" compare.
    exam.revealAnswers = false;
    exam.questions = {
        question("f1", "single", {"Un courriel d’usager reste sans réponse : que faites-vous ?",
                                  "A citizen’s e-mail has no answer yet: what do you do?"},
                 {option("a", "Je réponds sous 48 heures", "I answer within 48 hours"),
                  option("b", "J’attends une relance", "I wait for a reminder")},
                 {"a"}),
        question("f2", "multiple", {"Quels fichiers partager par messagerie ?", "Which files may go by e-mail?"},
                 {option("a", "Une note de service publique", "A public memo"),
                  option("b", "Un mot de passe", "A password"),
                  option("c", "Un formulaire vierge", "A blank form")},
                 {"a", "c"}),
    };
    exam.questions[0].explanation = LocalizedText{"Répondre vite montre que la demande est prise en charge.",
                                                  "Answering quickly shows that the request is being handled."};
    course.quizzes = {section, exam};
    return course;
}

// Depth-first search that returns the first match. It also finds objects that are not items, such
// as view models, when they are direct children of a visible item; one nested inside another plain
// object is not reached. Null means absent or hidden, and callers cannot tell which.
QObject* findIn(QQuickItem* item, const QString& name)
{
    // isVisible() is false as soon as an ancestor is hidden, so a hidden page is skipped with all
    // it contains. A page kept alive under another one cannot answer for a name that both use.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    // Plain objects do not appear in childItems(), so they are matched here. Items are left to the
    // loop below, where their visibility is tested; matching them here would return hidden ones.
    for (QObject* child : item->children()) {
        if (child->objectName() == name && !qobject_cast<QQuickItem*>(child))
            return child;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QObject* found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// The demo profiles talk to no server, except that the resources scenes download from `api`.
class TourNetwork final : public quillora::ProfileNetwork {
public:
    // The repository goes to the local network and the client is only borrowed. It is null in the
    // scenes that pass no client to AppRun.
    TourNetwork(quillora::LearningRepository& repository, quillora::ApiClient* api) : m_local(repository), m_api(api) {}
    QCoro::Task<> synchronise() override { return m_local.synchronise(); }
    QCoro::Task<bool> globalPlacementDone(std::optional<quillora::Learner> learner, bool askServer) override
    {
        return m_local.globalPlacementDone(std::move(learner), askServer);
    }
    void stop() override { m_local.stop(); }
    // The one point where this class differs from the local network it wraps, and the way the
    // resources scene gets its downloads.
    quillora::ApiClient* api() override { return m_api; }

private:
    quillora::LocalProfileNetwork m_local;
    // Not owned: the scene that created the client must keep it alive longer than the AppRun.
    quillora::ApiClient* m_api;
};

// One run of the application over its own copy of a data folder.
class AppRun {
public:
    // `speech` and `api` are borrowed and must outlive the run, so scenes declare them before the
    // AppRun. After construction the caller tests valid(), because a failed load is not reported
    // in any other way.
    AppRun(const QString& dataDir, const Variant& variant, quillora::SpeechEngine* speech = nullptr,
           quillora::ApiClient* api = nullptr)
        : m_look(variant.lang),
          m_storage(dataDir.toStdString(), quillora::readAppAsset,
                    [api](quillora::LearningRepository& repository, const std::string&) {
                        // The factory may be called after the constructor has returned, so the
                        // lambda holds its own copy of the pointer and refers to nothing local.
                        return std::make_unique<TourNetwork>(repository, api);
                    }),
          m_variant(variant)
    {
        // The storage, the look and the speech engine are passed as plain pointers to members of
        // this object, or to the caller's engine.
        quillora::AppStateDeps deps;
        deps.storage = &m_storage;
        deps.look = &m_look;
        deps.speech = speech ? speech : &m_speech;
        m_state = std::make_unique<AppState>(deps);
        // Set before the QML loads, so that whatever asks for the instance finds this run's state.
        // The instance is shared by the whole process, which is why a scene ends one AppRun before
        // it starts the next.
        AppState::setInstance(m_state.get());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        // Created between the engine and the load, so that it is already in place when Main.qml
        // creates its first texts.
        m_qtTranslations = std::make_unique<quillora::QtTranslations>(*m_state, *m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Quillora/Main.qml")));
        // value(0) gives null on an empty list, so a Main.qml that fails to load leaves m_window
        // null and valid() false instead of crashing here.
        m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().value(0));
        if (m_window)
            m_window->resize(variant.size);
    }
    // The translations go first, as they were given both the state and the engine. The engine goes
    // next and takes the window and the QML objects with it, while the state they bind to still
    // exists. Deleting the state earlier would leave live bindings pointing at a destroyed object.
    ~AppRun()
    {
        m_qtTranslations.reset();
        m_engine.reset();
        m_state.reset();
    }

    // To be tested before window() is used. find() copes with a missing window by itself.
    bool valid() const { return m_window != nullptr; }
    AppState& state() { return *m_state; }
    QQuickWindow* window() { return m_window; }

    // Returns false if the view has not come up in time, so that the scene can report it in its
    // own words.
    bool start(View expected)
    {
        m_state->start();
        return waitFor(expected);
    }
    bool waitFor(View expected)
    {
        // Keeps processing events while it waits and returns as soon as the view matches. The ten
        // seconds are spent in full only when the view never comes.
        return QTest::qWaitFor([&] { return m_state->view() == expected; }, 10000);
    }
    // The variant's language and theme, set the way the learner sets them.
    void applyVariant()
    {
        // Goes through the same settings controller as the settings screen, and so writes to this
        // run's copy of the folder. Called after the expected view has appeared.
        m_state->settings()->setLang(m_variant.lang);
        m_state->settings()->setTheme(m_variant.dark ? quillora::SettingsController::Theme::Dark : quillora::SettingsController::Theme::Light);
    }
    // The first visible object of that name, looked for along the visual tree, where loaded
    // screens hang, as well as among QObject children.
    QObject* find(const char* objectName)
    {
        // Starts at the content item, under which pages and open popups hang. Objects whose page
        // is still being created are not there yet, which is why scenes often wait before they
        // look.
        return m_window ? findIn(m_window->contentItem(), QString::fromLatin1(objectName)) : nullptr;
    }
    // Ends a running theme blend, which a loaded machine may not finish before the picture.
    void settleTheme()
    {
        // Looks the singleton up in this run's own engine, since each AppRun has a new one. If the
        // type is not registered there is no instance, and nothing happens.
        const int id = qmlTypeId("Quillora.App", 1, 0, "AppTheme");
        if (auto* theme = m_engine->singletonInstance<quillora::AppTheme*>(id))
            theme->finishTransition();
    }
    // Fetched from the engine at each call instead of being kept, so no pointer to it outlives the
    // engine. To be called only on a valid run.
    quillora::Navigator* navigator()
    {
        const int id = qmlTypeId("Quillora.App", 1, 0, "Navigator");
        return m_engine->singletonInstance<quillora::Navigator*>(id);
    }

private:
    // The look, the speech engine and the storage are declared before the state that points to
    // them, so they are built earlier and destroyed later.
    FixedLook m_look;
    TourSpeech m_speech;
    quillora::ProfileStorage m_storage;
    Variant m_variant;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<quillora::QtTranslations> m_qtTranslations;
    // Owned by the engine as its root object, and so gone once the engine is reset in the
    // destructor.
    QQuickWindow* m_window = nullptr;
};

// Holds the template folders and the counters; each scene is a private method that takes one
// variant. A scene that cannot go on reports a failure and returns, which skips its remaining
// pictures but not the scenes after it.
class Tour {
public:
    // `output` empty: the survival run, which changes text and window sizes instead of picturing.
    Tour(QString output, QString demoFolder, QString freshFolder, QString brokenFolder)
        : m_output(std::move(output)), m_demo(std::move(demoFolder)), m_fresh(std::move(freshFolder)),
          m_broken(std::move(brokenFolder)), m_survive(m_output.isEmpty())
    {
    }

    // Every scene, or only the groups named in `only` (e.g. "quizzes", "resources").
    int run(const QStringList& only)
    {
        using Scene = void (Tour::*)(const Variant&);
        // The names are what the command line accepts. Scenes run in this order whatever order was
        // asked for, and a group named twice still runs once for each variant.
        const std::vector<std::pair<const char*, Scene>> groups{
            {"splash", &Tour::splash},
            {"welcome", &Tour::welcome},
            {"picker", &Tour::picker},
            {"home", &Tour::home},
            {"globalPlacement", &Tour::globalPlacement},
            {"registration", &Tour::registration},
            {"restore", &Tour::restore},
            {"profile", &Tour::profile},
            {"startupError", &Tour::startupError},
            {"lessons", &Tour::lessons},
            {"dashboardWithoutLearner", &Tour::dashboardWithoutLearner},
            {"dashboardStates", &Tour::dashboardStates},
            {"account", &Tour::account},
            {"profileData", &Tour::profileData},
            {"courseLists", &Tour::courseLists},
            {"emptyCourseLists", &Tour::emptyCourseLists},
            {"coursePages", &Tour::coursePages},
            {"modulePlacement", &Tour::modulePlacement},
            {"quizzes", &Tour::quizzes},
            {"resources", &Tour::resources},
        };
        // All names are checked before the first scene, so a misspelt one ends the run at once
        // with status 2 instead of leaving out its pictures unnoticed. The comparison is
        // case-sensitive.
        for (const QString& name : only)
            if (std::none_of(groups.begin(), groups.end(), [&](const auto& g) { return name == QLatin1String(g.first); })) {
                std::fprintf(stderr, "no scene group %s\n", qPrintable(name));
                return 2;
            }
        // Two languages, two themes and two widths make eight variants. The widths differ because
        // the file names tell window sizes apart by width alone.
        const QList<Variant> pictured{
            {"fr", false, {800, 900}}, {"fr", false, {1280, 900}}, {"fr", true, {800, 900}},
            {"fr", true, {1280, 900}}, {"en", false, {800, 900}},  {"en", false, {1280, 900}},
            {"en", true, {800, 900}},  {"en", true, {1280, 900}},
        };
        // The laptop window the faults were met in; English and dark, as the learner had them.
        const QList<Variant> survived{{"en", true, {1366, 768}}};
        const QList<Variant>& variants = m_survive ? survived : pictured;
        // Goes through all chosen scenes for one variant before taking the next.
        for (const Variant& variant : variants)
            for (const auto& [name, scene] : groups)
                if (only.isEmpty() || only.contains(QLatin1String(name)))
                    (this->*scene)(variant);
        // m_written means pictures in one mode and places visited in the other, hence the two
        // summaries.
        if (m_survive)
            std::printf("%d places survived text and window changes, %d layout warnings, %d failures\n", m_written,
                        g_layoutWarnings.load(), m_failures);
        else
            std::printf("%d pictures in %s, %d failures\n", m_written, qPrintable(m_output), m_failures);
        // In the survival run a single warning anywhere gives status 1, even one logged while a
        // page was opening, outside the span that survive() watches; the summary then shows
        // warnings but perhaps no failure. In picture mode nothing counts warnings, so the
        // failures alone decide.
        return m_failures == 0 && (!m_survive || g_layoutWarnings == 0) ? 0 : 1;
    }

private:
    // A private copy, so that one run's settings never leak into the next.
    QString copyOf(const QString& folder)
    {
        // The counter makes every name new: the first copy is "1", the next "2". It is shared with
        // the export folders of profileData, and it never restarts between variants.
        const QString copy = m_scratch.filePath(QString::number(++m_copies));
        // Creates the target folder itself. The copy is safe to change freely, since the templates
        // are not opened by a run.
        std::filesystem::copy(folder.toStdString(), copy.toStdString(),
                              std::filesystem::copy_options::recursive);
        return copy;
    }

    // The single way out for every scene, in both modes. It waits for the page to come to rest
    // first, so callers may call it right after a navigation or a click.
    void shoot(AppRun& app, const QString& scene, const Variant& variant)
    {
        // Lets the theme blend, page transitions and the first layout finish; a page pushed over a
        // heavy one may take longer to slide in.
        QTest::qWait(450);
        // The result is dropped on purpose: after three seconds the picture is taken anyway. Views
        // without an object named "pages" skip this wait.
        if (QObject* pages = app.find("pages"))
            (void)QTest::qWaitFor([&] { return !pages->property("busy").toBool(); }, 3000);
        // Comes after the page has stopped moving, and is followed by a short wait so that the
        // final colours reach the screen before the grab.
        app.settleTheme();
        QTest::qWait(50);
        // Branches only after the waits, so the survival run starts from the same settled page
        // that would have been pictured.
        if (m_survive) {
            survive(app, scene, variant);
            return;
        }
        const QImage image = app.window()->grabWindow();
        // Scene, then variant: "home-tab0" in French, light and 800 wide becomes
        // "home-tab0-fr-light-800.png". Two shots with the same scene name in one variant would
        // overwrite each other.
        const QString path = QDir(m_output).filePath(scene + QLatin1Char('-') + variant.name() + ".png");
        // Covers both an empty grab and a file that cannot be written. A picture that fails is not
        // counted as written.
        if (image.isNull() || !image.save(path)) {
            fail(scene, variant, "could not grab or save the window");
            return;
        }
        ++m_written;
    }

    // Every text size at a laptop, a narrow and a wide window, then back to where the scene was.
    void survive(AppRun& app, const QString& scene, const Variant& variant)
    {
        QQuickWindow* window = app.window();
        quillora::SettingsController* settings = app.state().settings();
        // Both values are put back at the end, because the scene goes on with the same window and
        // may still work out scroll positions from its size.
        const QSize original = window->size();
        const qreal originalScale = settings->textScale();
        // Only warnings logged from here on are blamed on this place; earlier ones still count
        // towards the exit status.
        const int warningsBefore = g_layoutWarnings;
        // Every text size is tried at every window size. Each change is followed by a wait, since
        // polishing and layout happen when events are processed; without it, several changes would
        // merge into one layout pass.
        for (const QSize size : {QSize(1366, 768), QSize(800, 600), QSize(1920, 1080)}) {
            window->resize(size);
            QTest::qWait(40);
            for (const quillora::TextSizeStep& step : quillora::kTextSizeSteps) {
                settings->setTextScale(step.scale);
                QTest::qWait(40);
            }
        }
        // Shrinking at the largest text, then growing back.
        window->resize(QSize(800, 600));
        // The window shrinks while the last text size of the loop is still set, which is a
        // different path from the loop, where the window is resized first and the text steps
        // follow.
        QTest::qWait(40);
        settings->setTextScale(originalScale);
        window->resize(original);
        QTest::qWait(40);
        // However many warnings were logged, the place counts as one failure.
        if (g_layoutWarnings != warningsBefore)
            fail(scene, variant, "layout or binding loop while the text or the window changed size");
        // Counts the place as visited even when it failed, unlike shoot(), which counts only
        // pictures that were saved.
        ++m_written;
    }

    // Reports to stderr and carries on. The counter is what later turns the exit status to 1.
    void fail(const QString& scene, const Variant& variant, const char* why)
    {
        std::fprintf(stderr, "%s %s: %s\n", qPrintable(scene), qPrintable(variant.name()), why);
        ++m_failures;
    }

    // Returns `ok` unchanged, so that a scene can report and leave in one line: if (!check(...))
    // return.
    bool check(bool ok, const QString& scene, const Variant& variant, const char* why)
    {
        if (!ok)
            fail(scene, variant, why);
        return ok;
    }

    void splash(const Variant& variant)
    {
        // start() is never called here, so the window stays on what Main.qml shows before the
        // application has chosen a view.
        AppRun app(copyOf(m_fresh), variant);
        if (!check(app.valid(), "splash", variant, "window not created"))
            return;
        // Only the theme is set; the language comes from the look that was given to AppRun.
        app.state().settings()->setTheme(variant.dark ? quillora::SettingsController::Theme::Dark : quillora::SettingsController::Theme::Light);
        shoot(app, "splash", variant);
    }

    void welcome(const Variant& variant)
    {
        AppRun app(copyOf(m_fresh), variant);
        if (!check(app.valid() && app.start(View::Welcome), "welcome", variant, "welcome screen not shown"))
            return;
        app.applyVariant();
        shoot(app, "welcome", variant);
        // The number selects the legal document: 0 for the terms, 1 for the privacy text. Each
        // page is popped before the next is opened, so both are pictured over the same welcome
        // screen.
        for (const auto& [page, document] : {std::pair{"legal-terms", 0}, std::pair{"legal-privacy", 1}}) {
            app.navigator()->navigate(quillora::PageRequest::legal(document));
            shoot(app, page, variant);
            app.navigator()->pop();
        }
    }

    void picker(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!check(app.valid() && app.start(View::ProfilePicker), "picker", variant, "picker not shown"))
            return;
        app.applyVariant();
        shoot(app, "picker", variant);

        // The dialog is found although it is still closed, whereas its input field is looked up
        // only after it has opened, because findIn skips hidden items.
        QObject* dialog = app.find("phoneCheck");
        if (!check(dialog != nullptr, "phone-check", variant, "phone dialog not found"))
            return;
        // The argument is wrapped in a QVariant because that is the parameter type of a QML
        // function declared without types.
        QMetaObject::invokeMethod(dialog, "ask", Q_ARG(QVariant, 0));
        QTest::qWait(200);
        if (QObject* input = app.find("phoneInput"))
            input->setProperty("text", QStringLiteral("699 99 88"));
        QMetaObject::invokeMethod(dialog, "check");
        shoot(app, "phone-check", variant);
    }

    void home(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "home", variant))
            return;
        QObject* shell = app.find("homeShellModel");
        if (!check(shell != nullptr, "home", variant, "home shell model not found"))
            return;
        // Elsewhere the scenes use the same numbers: 0 is the dashboard, 1 the learner's own
        // modules, 2 the catalogue and 3 the account. The pictures are named home-tab0 to
        // home-tab3.
        for (int tab = 0; tab < 4; ++tab) {
            QMetaObject::invokeMethod(shell, "select", Q_ARG(int, tab));
            shoot(app, QStringLiteral("home-tab%1").arg(tab), variant);
        }
        // Looked up after the last tab was selected, so it has to be visible there. The tap asks
        // for a synchronisation on a run that has no server.
        QObject* indicator = app.find("syncIndicatorModel");
        if (!check(indicator != nullptr, "home-sync-failed", variant, "sync indicator not found"))
            return;
        QMetaObject::invokeMethod(indicator, "tap");
        shoot(app, "home-sync-failed", variant);
    }

    void globalPlacement(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!check(app.valid() && app.start(View::ProfilePicker), "global-placement", variant,
                   "picker not shown"))
            return;
        // The second demo profile is the one that is sent to the placement test. The first one,
        // which openHome uses, goes straight to the home shell.
        app.state().openProfile(app.state().profiles().at(1));
        if (!check(app.waitFor(View::GlobalPlacement), "global-placement", variant,
                   "placement route not shown"))
            return;
        app.applyVariant();
        QObject* placement = app.find("globalPlacement");
        if (!check(placement != nullptr, "global-placement", variant, "placement view model not found"))
            return;
        // The step leaves 0 once the test has loaded. Choosing answers earlier would find no
        // questions.
        if (!check(QTest::qWaitFor([&] { return placement->property("step").toInt() != 0; }, 3000),
                   "global-placement", variant, "placement test not loaded"))
            return;
        // Ten answers, then all of them.
        int answered = 0;
        // Walks the questions from the first one at each call and stops after `count` choices. The
        // options alternate with the running count: question 0 gets choice 0, question 1 gets
        // choice 1, question 2 gets choice 0 again.
        auto answerUpTo = [&](int count) {
            auto* model = qobject_cast<quillora::GlobalPlacementViewModel*>(placement);
            for (const QString& question : model->questionIds()) {
                if (answered >= count)
                    return;
                model->choose(question, model->choiceIds(question).value(answered % 2));
                ++answered;
            }
        };
        answerUpTo(10);
        shoot(app, "global-placement", variant);
        // Back to zero, so the second pass picks the same option as before for the first ten
        // questions and then goes on through the rest. 1000 serves only as a limit the list is not
        // expected to reach.
        answered = 0;
        answerUpTo(1000);
        QMetaObject::invokeMethod(placement, "finish");
        shoot(app, "global-placement-results", variant);
    }

    void registration(const Variant& variant)
    {
        AppRun app(copyOf(m_fresh), variant);
        if (!check(app.valid() && app.start(View::Welcome), "register", variant, "welcome screen not shown"))
            return;
        app.applyVariant();
        app.navigator()->open(quillora::Page::Register);
        shoot(app, "register", variant);
        QObject* form = app.find("registerForm");
        if (!check(form != nullptr, "register-errors", variant, "registration form not found"))
            return;
        // Submits the form while it is still empty, so the errors of the required fields show
        // together.
        QMetaObject::invokeMethod(form, "submit");
        shoot(app, "register-errors", variant);
        if (QObject* scroll = app.find("registerScroll")) {
            // Content height minus visible height is the offset that shows the end: a form of 1500
            // in a view of 800 scrolls to 700. It is set back to 0 afterwards so that the next
            // pictures start from the top.
            scroll->setProperty("contentY", scroll->property("contentHeight").toReal() -
                                                scroll->property("height").toReal());
            shoot(app, "register-errors-end", variant);
            scroll->setProperty("contentY", 0);
        }

        QObject* administration = app.find("administrationField");
        if (!check(administration != nullptr, "register-administrations", variant,
                   "administration field not found"))
            return;
        QMetaObject::invokeMethod(administration, "open");
        shoot(app, "register-administrations", variant);
        // Typed without its accent, to picture the results of a search written that way. The next
        // query matches nothing and shows the empty list.
        administration->setProperty("query", QStringLiteral("sante"));
        shoot(app, "register-administrations-search", variant);
        administration->setProperty("query", QStringLiteral("zzz"));
        shoot(app, "register-administrations-none", variant);
        // Closed before the calendar opens, or the two popups would lie over each other in the
        // next picture.
        QMetaObject::invokeMethod(administration, "close");

        QObject* birthDate = app.find("birthDateField");
        if (!check(birthDate != nullptr, "register-birth-date", variant, "birth-date field not found"))
            return;
        QMetaObject::invokeMethod(birthDate, "open");
        shoot(app, "register-birth-date", variant);
        // Looked for only now, since the calendar is visible only while the field is open. If it
        // is missing, the year picture is left out without a failure.
        if (QObject* calendar = app.find("datePicker")) {
            calendar->setProperty("choosingYear", true);
            shoot(app, "register-birth-year", variant);
        }
        QMetaObject::invokeMethod(birthDate, "close");

        // Fills the form through its properties, so that the page behind the duplicate dialog
        // looks like one a learner has completed. The date is written year-month-day.
        form->setProperty("birthDate", QStringLiteral("1990-03-05"));
        form->setProperty("gender", QStringLiteral("f"));
        form->setProperty("administrationId", QStringLiteral("minsante"));
        QObject* dialog = app.find("duplicateDialog");
        if (!check(dialog != nullptr, "register-duplicate", variant, "duplicate dialog not found"))
            return;
        // Opened directly instead of by submitting the form, because the fresh folder holds no
        // profile that could be a duplicate.
        QMetaObject::invokeMethod(dialog, "open");
        shoot(app, "register-duplicate", variant);
    }

    void restore(const Variant& variant)
    {
        AppRun app(copyOf(m_fresh), variant);
        if (!check(app.valid() && app.start(View::Welcome), "restore", variant, "welcome screen not shown"))
            return;
        app.applyVariant();
        // Phone number and birth date travel with the page request, so the form opens already
        // filled in and can be submitted as it is.
        app.navigator()->navigate(
            quillora::PageRequest::restore(QStringLiteral("699 00 11 22"), QStringLiteral("1990-03-05")));
        shoot(app, "restore", variant);
        QObject* form = app.find("restoreForm");
        if (!check(form != nullptr, "restore-offline", variant, "restore form not found"))
            return;
        // Runs at once, since caller and form are on the same thread. The wait that follows
        // therefore starts after submit() has returned, and ends when the form is no longer busy.
        QMetaObject::invokeMethod(form, "submit");
        if (!check(QTest::qWaitFor([&] { return !form->property("busy").toBool(); }, 3000), "restore-offline",
                   variant, "search did not end"))
            return;
        shoot(app, "restore-offline", variant);
    }

    void profile(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "profile", variant))
            return;
        app.navigator()->open(quillora::Page::Profile);
        shoot(app, "profile", variant);
    }

    void startupError(const Variant& variant)
    {
        // The template has a folder where the database file should be, so start() is expected to
        // end on the error view instead of the welcome screen.
        AppRun app(copyOf(m_broken), variant);
        if (!check(app.valid() && app.start(View::StartupError), "startup-error", variant,
                   "error screen not shown"))
            return;
        app.state().settings()->setLang(variant.lang);
        app.state().settings()->setTheme(variant.dark ? quillora::SettingsController::Theme::Dark : quillora::SettingsController::Theme::Light);
        shoot(app, "startup-error", variant);
    }

    // The lesson page: a lesson done at once, one with a table, a quote, a video and links (then
    // read aloud), a long seed lesson behind its scroll hint, and the module's last item. The
    // wide windows show the contents panel with done, current and locked entries.
    void lessons(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "lesson", variant))
            return;
        // Belongs to the session of the open profile, so it can be fetched only after openHome has
        // succeeded.
        quillora::LearningRepository& repo = app.state().session()->repository();
        // Written into this run's own copy, and before any navigation, since the lesson pages look
        // the module up by its id.
        repo.upsertCourses({tourCourse()});
        const QString learnerId = QString::fromStdString(app.state().learner()->id);
        // The index counts the module's items, quizzes included, not just its lessons. Index 3
        // below is therefore the third lesson, after the quiz at 2.
        auto open = [&](const char* courseId, int index) {
            app.navigator()->navigate(
                quillora::PageRequest::lesson(QString::fromLatin1(courseId), index, learnerId));
        };
        // Comes first because the short lesson is done as soon as it shows, and the module unlocks
        // its items in order.
        open("tour-lessons", 0);
        shoot(app, "lesson-short", variant);
        app.navigator()->pop();

        open("tour-lessons", 1);
        shoot(app, "lesson-rich", variant);
        if (QObject* speech = app.find("ttsButtonModel")) {
            // The run's own speech engine keeps reporting speech until it is stopped, so the
            // picture does not depend on timing. The second toggle stops it before the page is
            // popped.
            QMetaObject::invokeMethod(speech, "toggle");
            shoot(app, "lesson-speaking", variant);
            QMetaObject::invokeMethod(speech, "toggle");
        } else {
            fail("lesson-speaking", variant, "read-aloud button not found");
        }
        app.navigator()->pop();

        open("tn-m1", 1);
        shoot(app, "lesson-long", variant);
        app.navigator()->pop();

        open("tour-lessons", 3);
        shoot(app, "lesson-last", variant);
        app.navigator()->pop();
    }

    // The first demo profile opened on the home shell, on the given tab.
    bool openFirstProfile(AppRun& app, const QString& scene, const Variant& variant, int tab)
    {
        // openHome has already reported what went wrong, so nothing is added here.
        if (!openHome(app, scene, variant))
            return false;
        QObject* shell = app.find("homeShellModel");
        if (!check(shell != nullptr, scene, variant, "home shell model not found"))
            return false;
        QMetaObject::invokeMethod(shell, "select", Q_ARG(int, tab));
        return true;
    }

    bool dashboardLoaded(AppRun& app, const QString& scene, const Variant& variant)
    {
        QObject* model = app.find("dashboardModel");
        // The && keeps a missing model from being dereferenced and reports it in the same words as
        // a load that takes more than five seconds.
        return check(model && QTest::qWaitFor([&] { return !model->property("loading").toBool(); }, 5000), scene,
                     variant, "dashboard not loaded");
    }

    // Shoots the page as it opens, then scrolled to its end.
    void shootTopAndBottom(AppRun& app, const char* scroll, const QString& scene, const Variant& variant)
    {
        shoot(app, scene, variant);
        if (QObject* flick = app.find(scroll)) {
            // For a content of 1500 in a view of 900 the end is at 600. When the content fits, the
            // value is zero or less and there is no "-end" picture, so a tall window may yield
            // fewer files than a short one.
            const qreal end = flick->property("contentHeight").toReal() - flick->property("height").toReal();
            if (end > 0) {
                flick->setProperty("contentY", end);
                shoot(app, scene + QStringLiteral("-end"), variant);
            }
        }
    }

    void dashboardWithoutLearner(const Variant& variant)
    {
        AppRun app(copyOf(m_fresh), variant);
        if (!check(app.valid() && app.start(View::Welcome), "dashboard-no-learner", variant, "welcome not shown"))
            return;
        app.applyVariant();
        app.navigator()->open(quillora::Page::Dashboard);
        // Gives the page time to be created; dashboardLoaded looks for its model once and does not
        // wait for it to appear.
        QTest::qWait(100);
        if (dashboardLoaded(app, "dashboard-no-learner", variant))
            shoot(app, "dashboard-no-learner", variant);
    }

    void dashboardStates(const Variant& variant)
    {
        using quillora::demo::DashboardState;
        for (const auto& [scene, state] : {std::pair{"dashboard-new", DashboardState::allNew},
                                           std::pair{"dashboard-progress", DashboardState::inProgress},
                                           std::pair{"dashboard-done", DashboardState::allDone},
                                           std::pair{"dashboard-streak", DashboardState::streak}}) {
            const QString folder = copyOf(m_demo);
            // Has to happen before AppRun opens the copy, so that the dashboard loads the reshaped
            // data from the start.
            quillora::demo::shapeDashboard(folder.toStdString(), state);
            AppRun app(folder, variant);
            if (openFirstProfile(app, scene, variant, 0) && dashboardLoaded(app, scene, variant))
                shootTopAndBottom(app, "dashboardScroll", scene, variant);
        }
    }

    void account(const Variant& variant)
    {
        {
            // The inner block ends this run before the second one begins. It uses the default
            // speech engine, which has no voices, and thereby gives the empty voice picker.
            AppRun app(copyOf(m_demo), variant);
            if (!openFirstProfile(app, "account", variant, 3))
                return;
            shootTopAndBottom(app, "accountScroll", "account", variant);
            QObject* model = app.find("accountModel");
            if (!check(model != nullptr, "account", variant, "account model not found"))
                return;
            QMetaObject::invokeMethod(model, "openVoicePicker");
            shoot(app, "account-voices-none", variant);
        }
        const QString folder = copyOf(m_demo);
        // Written straight into the copied folder, before a run opens it.
        quillora::demo::addCommunityLinks(folder.toStdString());
        // As a Linux desktop's engine lists them: a few voices, and one with a long run of variants.
        std::vector<quillora::Voice> offered{{"Amélie", "fr-FR", ""}, {"Thomas", "fr-CA", ""}, {"Daniel", "en-GB", ""},
                                             {"Samantha", "en-US", "enhanced"}, {"french", "fr-FR", ""},
                                             {"english", "en-GB", ""}};
        // Ten variants for each of two languages add twenty voices to the six above, 26 in all,
        // enough to show how the picker deals with a long list.
        for (const char* variantName : {"m1", "m2", "m3", "f1", "f2", "f3", "klatt", "whisper", "croak", "Andy"}) {
            offered.push_back({std::string("french+") + variantName, "fr-FR", ""});
            offered.push_back({std::string("english+") + variantName, "en-GB", ""});
        }
        // Declared before the run that borrows it, so it is destroyed after that run.
        TourSpeech voices(std::move(offered));
        AppRun app(folder, variant, &voices);
        if (!openFirstProfile(app, "account-community", variant, 3))
            return;
        QObject* model = app.find("accountModel");
        if (!check(model != nullptr, "account-community", variant, "account model not found"))
            return;
        QTest::qWait(100);
        // Scrolls to half of the content height, to bring the middle of the page into the picture.
        if (QObject* flick = app.find("accountScroll"))
            flick->setProperty("contentY", flick->property("contentHeight").toReal() / 2);
        shoot(app, "account-community", variant);
        // Calls the control's clicked signal directly, so the row need not be scrolled into view
        // or lie under a pointer. It does have to be visible for find() to return it.
        const auto press = [&](const char* name) {
            QObject* control = app.find(name);
            if (control)
                QMetaObject::invokeMethod(control, "clicked");
            return control != nullptr;
        };
        // Sends a real Escape key to the window, then allows time for the closing animation. A
        // dialog still open would cover the next picture.
        const auto closeAll = [&] {
            QTest::keyClick(app.window(), Qt::Key_Escape);
            QTest::qWait(300);
        };
        if (check(press("syncDelayRow"), "account-interval", variant, "sync row not found")) {
            shoot(app, "account-interval", variant);
            closeAll();
        }
        QMetaObject::invokeMethod(model, "openVoicePicker");
        shoot(app, "account-voices", variant);
        closeAll();
        // Only the confirmation is opened and then left with Escape. Accepting it would end the
        // session that the next steps still use; the same goes for the deletion row.
        if (check(press("logoutRow"), "account-logout", variant, "sign-out row not found")) {
            shoot(app, "account-logout", variant);
            closeAll();
        }
        if (check(press("deleteRow"), "account-delete", variant, "deletion row not found")) {
            shoot(app, "account-delete", variant);
            closeAll();
        }
        // No server on the tour: the deletion cannot reach it.
        QMetaObject::invokeMethod(model, "confirmDelete");
        // Waits for the attempt to end, so that the picture shows its outcome and not the deletion
        // in progress.
        if (check(QTest::qWaitFor([&] { return !model->property("deleting").toBool(); }, 3000),
                  "account-delete-offline", variant, "deletion still running"))
            shoot(app, "account-delete-offline", variant);
    }

    // The learner's data on this computer: the backups on the account screen, restoring one,
    // the notice after damage, exporting the profile and importing one in the picker.
    void profileData(const Variant& variant)
    {
        using namespace std::chrono_literals;
        // Takes the run as a parameter because three runs follow one another in this scene.
        const auto press = [](AppRun& app, const char* name) {
            QObject* control = app.find(name);
            if (control)
                QMetaObject::invokeMethod(control, "clicked");
            return control != nullptr;
        };
        const auto scrollTo = [](AppRun& app, const char* name) {
            auto* item = qobject_cast<QQuickItem*>(app.find(name));
            auto* flick = app.find("accountScroll");
            if (!item || !flick)
                return false;
            // The mapped position is relative to the visible area, so the current offset is added
            // to get a position in the content; 24 leaves a little space above. With an offset of
            // 100 and an item 500 down, the new offset is 576.
            const QPointF at = item->mapToItem(qobject_cast<QQuickItem*>(flick), QPointF(0, 0));
            flick->setProperty("contentY", flick->property("contentY").toReal() + at.y() - 24);
            return true;
        };
        // Reads the registry from the folder without starting the application, and returns a copy
        // of the first entry. The folder must hold at least one registered profile.
        const auto firstProfile = [](const QString& folder) {
            return quillora::ProfileRegistry::load(quillora::FileProfileStore::inFolder(folder.toStdString()))
                .registered()
                .front();
        };
        {
            const QString folder = copyOf(m_demo);
            const quillora::LearnerProfile awa = firstProfile(folder);
            {
                // The inner block closes this connection before the application opens the same
                // database.
                quillora::sqlite::Connection db =
                    quillora::openAppDatabase(folder.toStdString(), awa.dbFile);
                const quillora::ProfileBackups backups(folder.toStdString());
                const auto now = quillora::SystemClock::instance().now();
                // Two backups, a little over two days and a little over one day old, so the card
                // has more than one line to show.
                backups.take(db, awa.dbFile, now - 49h);
                backups.take(db, awa.dbFile, now - 25h);
            }
            AppRun app(folder, variant);
            if (!openFirstProfile(app, "account-backups", variant, 3))
                return;
            QTest::qWait(100);
            if (!check(scrollTo(app, "profileDataCard"), "account-backups", variant, "data card not found"))
                return;
            shoot(app, "account-backups", variant);
            if (check(press(app, "restoreBackup1"), "account-backup-restore", variant, "restore button not found"))
                shoot(app, "account-backup-restore", variant);
            QTest::keyClick(app.window(), Qt::Key_Escape);
            QTest::qWait(300);

            // The export writes into a folder of the tour's own; the picture shows what is said.
            QObject* data = app.find("profileDataModel");
            if (check(data != nullptr, "account-export-done", variant, "data model not found")) {
                // Uses the shared copy counter, so each variant exports into a new, empty folder
                // and the search below can find no file from an earlier one.
                const QString stick = m_scratch.filePath(QStringLiteral("stick-%1").arg(++m_copies));
                QDir().mkpath(stick);
                QMetaObject::invokeMethod(data, "exportTo", Q_ARG(QUrl, QUrl::fromLocalFile(stick)));
                shoot(app, "account-export-done", variant);
                // An empty listing gives an empty path, which the import part later reports as
                // "nothing to import".
                m_exported = QDir(stick).entryInfoList({QStringLiteral("*.quillora")}).value(0).filePath();
            }
            if (check(press(app, "exportRow"), "account-export-dialog", variant, "export row not found"))
                shoot(app, "account-export-dialog", variant);
        }
        {
            // Awa's database damaged, with the backups the application made.
            const QString folder = copyOf(m_demo);
            const quillora::LearnerProfile awa = firstProfile(folder);
            {
                quillora::sqlite::Connection db =
                    quillora::openAppDatabase(folder.toStdString(), awa.dbFile);
                // The backup has to be taken while the database is still whole; the lines after
                // this block then ruin the file.
                quillora::ProfileBackups(folder.toStdString())
                    .take(db, awa.dbFile, quillora::SystemClock::instance().now() - 26h);
            }
            QFile damaged(QDir(folder).filePath(QString::fromStdString(awa.dbFile)));
            // Replaces the whole content with 8192 identical bytes. Nothing of the SQLite header
            // is left, so the file can no longer be read as a database.
            if (damaged.open(QIODevice::WriteOnly | QIODevice::Truncate))
                damaged.write(QByteArray(8192, 'x'));
            damaged.close();
            AppRun app(folder, variant);
            // Reaching the home shell is part of the test: the damaged profile must open all the
            // same, and then show its notice.
            if (openHome(app, "recovery-notice", variant) &&
                check(app.find("recoveryDialog") != nullptr, "recovery-notice", variant, "notice not shown"))
                shoot(app, "recovery-notice", variant);
        }
        {
            // Awa's profile is not on this computer yet: it arrives from the file exported above.
            const QString folder = copyOf(m_demo);
            const quillora::LearnerProfile awa = firstProfile(folder);
            quillora::ProfileRegistry registry =
                quillora::ProfileRegistry::load(quillora::FileProfileStore::inFolder(folder.toStdString()));
            // The registry entry and the database are both removed, so the profile is wholly
            // absent and the import has to bring it back. `awa` is a copy and stays usable after
            // the entry is gone.
            registry.forget(awa.id);
            quillora::deleteAppDatabase(folder.toStdString(), awa.dbFile);
            AppRun app(folder, variant);
            if (!check(app.valid() && app.start(View::ProfilePicker), "picker-import", variant, "picker not shown"))
                return;
            app.applyVariant();
            QObject* picker = app.find("pickerModel");
            // The path comes from the export in the first block of this same method. The one
            // message covers both a missing picker model and an export that produced no file.
            if (!check(picker != nullptr && !m_exported.isEmpty(), "picker-import", variant, "nothing to import"))
                return;
            QMetaObject::invokeMethod(picker, "importFile", Q_ARG(QUrl, QUrl::fromLocalFile(m_exported)));
            shoot(app, "picker-import", variant);
            // Has the right extension but plain text inside, so the refusal must come from reading
            // the content. The name is fixed, and the file is rewritten for each variant.
            QFile notes(m_scratch.filePath(QStringLiteral("notes.quillora")));
            if (notes.open(QIODevice::WriteOnly))
                notes.write("shopping list");
            notes.close();
            QTest::qWait(4500); // the previous message goes
            QMetaObject::invokeMethod(picker, "importFile", Q_ARG(QUrl, QUrl::fromLocalFile(notes.fileName())));
            shoot(app, "picker-import-refused", variant);
            if (check(press(app, "importProfileButton"), "picker-import-dialog", variant, "import button not found"))
                shoot(app, "picker-import-dialog", variant);
        }
    }

    // Awa's profile on the home shell, in the variant's language and theme.
    bool openHome(AppRun& app, const QString& scene, const Variant& variant)
    {
        if (!check(app.valid() && app.start(View::ProfilePicker), scene, variant, "picker not shown"))
            return false;
        // Always the first profile of the demo folder. Others may lead to another view:
        // globalPlacement opens the second one for that reason.
        app.state().openProfile(app.state().profiles().front());
        if (!check(app.waitFor(View::Home), scene, variant, "home shell not shown"))
            return false;
        app.applyVariant();
        return true;
    }

    // Usable only while a profile is open, that is, after openHome has returned true.
    quillora::LearningRepository& repository(AppRun& app) { return app.state().session()->repository(); }

    void selectTab(AppRun& app, int tab)
    {
        // Silent when the shell is missing, unlike openFirstProfile, which reports it.
        if (QObject* shell = app.find("homeShellModel"))
            QMetaObject::invokeMethod(shell, "select", Q_ARG(int, tab));
    }

    void courseLists(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "courses", variant))
            return;
        selectTab(app, 2);
        shoot(app, "courses-catalogue", variant);
        selectTab(app, 1);
        shoot(app, "courses-mine", variant);
    }

    void emptyCourseLists(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "courses-empty", variant))
            return;
        quillora::LearningRepository& repo = repository(app);
        const std::string learner = app.state().learner()->id;
        // A copy of the whole list, which the loop can change freely. Nothing about the modules
        // themselves is stored until the upsert after it.
        std::vector<quillora::Course> hidden = *repo.listCourses();
        for (quillora::Course& course : hidden) {
            // Two changes for two lists: the learner is withdrawn for the "mine" picture, and each
            // module is made inactive for the catalogue.
            repo.unenroll(learner, course.id);
            course.active = false;
        }
        repo.upsertCourses(hidden);
        selectTab(app, 1);
        shoot(app, "courses-mine-empty", variant);
        selectTab(app, 2);
        shoot(app, "courses-catalogue-empty", variant);
    }

    void showCourse(AppRun& app, const char* courseId)
    {
        app.navigator()->navigate(quillora::PageRequest::courseDetail(QString::fromLatin1(courseId)));
        // Lets the page be created before a caller looks for its dialogs or its scroll area.
        QTest::qWait(300);
    }

    void coursePages(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "course", variant))
            return;
        quillora::LearningRepository& repo = repository(app);
        const CourseIds ids = courseIds(repo);
        // The scene gives the first three modules fixed roles by position, so it cannot run with
        // fewer.
        if (!check(ids.size() >= 3, "course", variant, "fewer than three modules"))
            return;
        // Awa is enrolled in the first module without its placement test, not in the second, and
        // was withdrawn from the third by the administration.
        repo.saveStaffDecisions({}, {ids[2]});

        showCourse(app, ids[1].c_str());
        shoot(app, "course-not-enrolled", variant);
        if (QObject* dialog = app.find("enrollDialog")) {
            // Opened and closed again without confirming, so the learner's enrolment stays as it
            // was for the following pictures.
            QMetaObject::invokeMethod(dialog, "open");
            shoot(app, "course-enroll-dialog", variant);
            QMetaObject::invokeMethod(dialog, "close");
        } else {
            fail("course-enroll-dialog", variant, "enrolment dialog not found");
        }
        app.navigator()->pop();

        showCourse(app, ids[0].c_str());
        shoot(app, "course-placement-pending", variant);
        app.navigator()->pop();

        showCourse(app, ids[2].c_str());
        shoot(app, "course-withdrawn", variant);
        app.navigator()->pop();

        quillora::PlacementAdvice advice;
        advice.modules.push_back({ids[0], "Module", "passage-c2"});
        // Stored only after the page was pictured without advice. The page is opened anew just
        // below, so that it loads with the recommendation.
        repo.setSetting(quillora::kPlacementAdviceSetting, advice.toJson().dump());
        showCourse(app, ids[0].c_str());
        shoot(app, "course-recommended", variant);
        if (QObject* scroll = app.find("courseScroll")) {
            // The lower bound keeps a page that fits from being pulled out of place: a content of
            // 700 in a view of 900 would give -200 and is held at 0.
            scroll->setProperty("contentY", std::max(0.0, scroll->property("contentHeight").toReal() -
                                                              scroll->property("height").toReal()));
            shoot(app, "course-recommended-contents", variant);
            scroll->setProperty("contentY", 0);
        }
        if (QObject* dialog = app.find("unenrollDialog")) {
            QMetaObject::invokeMethod(dialog, "open");
            shoot(app, "course-unenroll-dialog", variant);
            QMetaObject::invokeMethod(dialog, "close");
        } else {
            fail("course-unenroll-dialog", variant, "withdrawal dialog not found");
        }
    }

    void modulePlacement(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "module-placement", variant))
            return;
        const CourseIds ids = courseIds(repository(app));
        // No module has this id, which leads to the page that says there is no test.
        app.navigator()->navigate(quillora::PageRequest::modulePlacement(QStringLiteral("none")));
        shoot(app, "module-placement-unavailable", variant);
        app.navigator()->pop();
        // The closed page must be gone before the next one is looked up by name.
        (void)QTest::qWaitFor([&] { return app.find("modulePlacement") == nullptr; }, 3000);

        app.navigator()->navigate(quillora::PageRequest::modulePlacement(QString::fromStdString(ids.at(1))));
        QTest::qWait(300);
        auto* placement = qobject_cast<quillora::PlacementViewModel*>(app.find("modulePlacement"));
        if (!check(placement != nullptr, "module-placement", variant, "placement view model not found"))
            return;
        if (!check(QTest::qWaitFor([&] { return placement->stage() == quillora::PlacementViewModel::Stage::Quiz; }, 3000),
                   "module-placement", variant, "placement test not loaded"))
            return;
        const QStringList questions = placement->questionIds();
        // Answers two questions at most, the first with its first displayed option and the second
        // with its second, so the picture shows answered and open questions together. The size
        // test covers a shorter test.
        for (int i = 0; i < 2 && i < questions.size(); ++i)
            placement->choose(questions[i], placement->optionOrder(questions[i]).value(i));
        shoot(app, "module-placement-questions", variant);
        // Goes over all questions again, the two above included, so that none is left open when
        // finish() is called.
        for (const QString& question : questions)
            placement->choose(question, placement->optionOrder(question).value(0));
        placement->finish();
        shoot(app, "module-placement-advice", variant);
    }

    // The quiz page: answering, the confirmation, failed and passed results with the answers
    // revealed or kept hidden, the next section locked, the certificate and the wait for approval.
    void quizzes(const Variant& variant)
    {
        AppRun app(copyOf(m_demo), variant);
        if (!openHome(app, "quiz", variant))
            return;
        quillora::LearningRepository& repo = repository(app);
        // Stored in this run's copy before the first open(), which looks the module up by its id.
        repo.upsertCourses({tourQuizCourse()});
        const QString learnerId = QString::fromStdString(app.state().learner()->id);
        // Items: lesson 1, the section assessment | lesson 2 | the final exam.
        auto open = [&](int index) -> quillora::QuizViewModel* {
            // The lookup is repeated inside the wait, because the page and its view model appear
            // some time after the navigation. The returned pointer belongs to the page and must
            // not be used once close() has been called.
            app.navigator()->navigate(
                quillora::PageRequest::quiz(QStringLiteral("tour-quiz-m2"), index, learnerId));
            quillora::QuizViewModel* quiz = nullptr;
            (void)QTest::qWaitFor([&] {
                quiz = qobject_cast<quillora::QuizViewModel*>(app.find("quiz"));
                return quiz && quiz->loaded();
            }, 5000);
            return quiz;
        };
        // Waits until the old page can no longer be found. Otherwise the next open() could pick up
        // the previous quiz, which has the same name and is already loaded.
        auto close = [&] {
            app.navigator()->pop();
            (void)QTest::qWaitFor([&] { return app.find("quiz") == nullptr; }, 3000);
        };

        quillora::QuizViewModel* quiz = open(1);
        if (!check(quiz != nullptr, "quiz", variant, "quiz not loaded"))
            return;
        // Question and option are positions from zero. Option 1 of the first question is right,
        // the second question stays empty, and the third gets "a" and "d" but lacks "b": one right
        // out of three.
        quiz->toggle(0, 1);
        quiz->toggle(2, 0);
        quiz->toggle(2, 3);
        shootTopAndBottom(app, "quizQuestions", "quiz-answering", variant);
        // The dialog is only pictured and then closed. The submission goes through the view model
        // afterwards.
        if (QObject* dialog = app.find("quizConfirm")) {
            QMetaObject::invokeMethod(dialog, "open");
            shoot(app, "quiz-confirm", variant);
            QMetaObject::invokeMethod(dialog, "close");
        } else {
            fail("quiz-confirm", variant, "confirmation dialog not found");
        }
        quiz->submit(); // one of three: failed, the next section locked, the answers revealed
        shootTopAndBottom(app, "quizResult", "quiz-failed", variant);
        quiz->retry();
        // The full set of right answers: "b", then "a", then "a", "b" and "d". It counts on
        // retry() having cleared the earlier choices, since a second toggle on a chosen option
        // would take it away.
        for (const auto& [question, option] : {std::pair{0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 3}})
            quiz->toggle(question, option);
        quiz->submit();
        shoot(app, "quiz-passed", variant);
        close();

        quiz = open(3);
        if (!check(quiz != nullptr, "quiz-final", variant, "final exam not loaded"))
            return;
        // Picks the wrong option of the first question and leaves the second one empty, so the
        // score is zero out of two.
        quiz->toggle(0, 1);
        quiz->submit(); // failed: the correct answers stay hidden
        shootTopAndBottom(app, "quizResult", "quiz-final-hidden", variant);
        quiz->retry();
        // The right answers this time: "a" for the first question, "a" and "c" for the second.
        // Both are needed, as one of two would be 50 % against a threshold of 70.
        quiz->toggle(0, 0);
        quiz->toggle(1, 0);
        quiz->toggle(1, 2);
        quiz->submit(); // the module completed, its certificate not yet approved
        shoot(app, "quiz-final-awaiting", variant);
        close();

        // The first list holds approved modules and the second withdrawn ones, as coursePages uses
        // it. The page was closed before, so opening it again shows the result with the approval
        // in place.
        repo.saveStaffDecisions({"tour-quiz-m2"}, {});
        if (open(3))
            shoot(app, "quiz-final-certificate", variant);
        close();
    }

    // The resources page: a module without any; then documents not downloaded and downloaded and
    // a web link; a download under way with its progress; and the line of a failed download.
    void resources(const Variant& variant)
    {
        // Server, client and run are declared in this order so that they are destroyed in reverse:
        // the application first, then the client it downloads with, then the server that client
        // talks to.
        SlowFileServer files;
        if (!check(!files.url().isEmpty(), "resources", variant, "file server not started"))
            return;
        quillora::ApiClient api(files.url());
        // The only run that gets a client. The null speech argument selects the run's own silent
        // engine.
        AppRun app(copyOf(m_demo), variant, nullptr, &api);
        if (!openHome(app, "resources", variant))
            return;
        quillora::LearningRepository& repo = repository(app);
        const CourseIds ids = courseIds(repo);
        if (!check(ids.size() >= 2, "resources", variant, "fewer than two modules"))
            return;
        // Returns the model of the page it opened, or null if the page did not appear. The pointer
        // is valid until that page is popped.
        auto show = [&](const std::string& courseId) {
            app.navigator()->navigate(quillora::PageRequest::resources(QString::fromStdString(courseId)));
            (void)QTest::qWaitFor(
                [&] {
                    auto* model = qobject_cast<quillora::CourseResourcesViewModel*>(app.find("courseResources"));
                    return model && !model->loading();
                },
                3000);
            return qobject_cast<quillora::CourseResourcesViewModel*>(app.find("courseResources"));
        };

        // Pictured before any resources are added. The page is popped and waited for, so the
        // second show() cannot return this first model.
        show(ids[1]);
        shoot(app, "resources-empty", variant);
        app.navigator()->pop();
        (void)QTest::qWaitFor([&] { return app.find("courseResources") == nullptr; }, 3000);

        repo.upsertResources(tourResources(ids[0]));
        // Records a local path for this resource, which is how it comes to be listed as
        // downloaded. The scene itself writes no file there.
        repo.setResourceLocalPath("tour-done", "/tmp/tour-done.pdf");
        auto* model = show(ids[0]);
        if (!check(model != nullptr, "resources", variant, "resources page not shown"))
            return;
        shoot(app, "resources-list", variant);

        // This resource has sort order 1, hence tile(1) in the wait below. Its size is 3 MiB, or
        // 3,145,728 bytes, so the 40 % waited for is about 1.26 million bytes.
        model->download(QStringLiteral("tour-slow"));
        // Shot once the first part has arrived, so that the bar and the byte count show; a loaded
        // machine can take seconds to hand it over. Past the bound the tile still shows its download
        // under way.
        (void)QTest::qWaitFor([&] { return model->tile(1).percent >= 40; }, 30000);
        shoot(app, "resources-downloading", variant);

        // Started while the slow download may still be running, so the error line can appear next
        // to a tile that shows progress.
        model->download(QStringLiteral("tour-missing"));
        if (check(QTest::qWaitFor([&] { return !model->errorText().isEmpty(); }, 5000), "resources-error", variant,
                  "error line not shown"))
            shoot(app, "resources-error", variant);
    }

    static std::vector<quillora::CourseResource> tourResources(const std::string& courseId)
    {
        // The title and description are moved in, and the module id comes from the enclosing call,
        // so all four entries belong to the same module.
        auto make = [&](const char* id, quillora::ResourceKind kind, quillora::LocalizedText title,
                        std::optional<quillora::LocalizedText> description, std::optional<std::int64_t> size,
                        std::int64_t order) {
            quillora::CourseResource resource;
            resource.id = id;
            resource.courseId = courseId;
            resource.kind = kind;
            resource.title = std::move(title);
            resource.description = std::move(description);
            // The kind decides the address: a link gets a page of its own, while a file gets an
            // address that ends in its id.
            resource.url = kind == quillora::ResourceKind::link ? "https://example.org/guide-numerique"
                                                                : std::string("https://files.example.org/") + id;
            resource.mimeType = "application/pdf";
            resource.sizeBytes = size;
            resource.version = 1;
            resource.sortOrder = order;
            return resource;
        };
        using quillora::ResourceKind;
        // The last argument sets the position on the page, 0 to 3. The resources scene addresses
        // the slow download as tile 1, so changing the order here would make it watch another
        // tile.
        return {
            make("tour-missing", ResourceKind::file, {"Modèle de note de service", "Service memo template"},
                 std::nullopt, 1536, 0),
            make("tour-slow", ResourceKind::file, {"Guide de l’agent numérique", "Digital staff guide"},
                 quillora::LocalizedText{"Les gestes essentiels, à garder sous la main hors connexion.",
                                         "The essential steps, to keep at hand offline."},
                 3 * 1024 * 1024, 1),
            make("tour-done", ResourceKind::file, {"Fiche récapitulative", "Summary sheet"}, std::nullopt, 245760, 2),
            make("tour-link", ResourceKind::link, {"Portail des services en ligne", "Online services portal"},
                 quillora::LocalizedText{"Le site de référence du programme.", "The programme's reference site."},
                 std::nullopt, 3),
        };
    }

    using CourseIds = std::vector<std::string>;
    // Keeps the order of listCourses(), on which scenes rely when they give ids[0], ids[1] and
    // ids[2] their roles.
    static CourseIds courseIds(quillora::LearningRepository& repo)
    {
        CourseIds ids;
        for (const quillora::Course& course : *repo.listCourses())
            ids.push_back(course.id);
        return ids;
    }

    // Empty in the survival run. It is declared before m_survive, whose initial value is worked
    // out from it, and members are initialised in the order of their declaration.
    QString m_output;
    // This folder and the next two are templates: scenes reach them only through copyOf, so what
    // one scene changes is never seen by another.
    QString m_demo;
    QString m_fresh;
    QString m_broken;
    bool m_survive = false;
    // Holds the copies, the export folders and the notes file of all scenes, and is deleted
    // together with the Tour.
    QTemporaryDir m_scratch;
    int m_copies = 0;
    // The profile file the export scene wrote, for the import scene.
    QString m_exported;
    int m_written = 0;
    int m_failures = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    // Comes before the arguments are read, because Qt takes out of argc and argv the options it
    // knows, such as -platform. The positions used below are therefore the tour's own.
    QGuiApplication app(argc, argv);
    // Must be set before the first QML that uses the controls is loaded. It gives every machine
    // the same controls, whatever its desktop style.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Status 2 stands for a wrong command line, here and for an unknown scene group; status 1
    // means that the tour ran and found failures.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR|--survive [SCENE_GROUP...]\n", argv[0]);
        return 2;
    }
    QStringList only;
    for (int i = 2; i < argc; ++i)
        only << QString::fromLocal8Bit(argv[i]);
    const bool survive = QString::fromLocal8Bit(argv[1]) == QLatin1String("--survive");
    // An empty path is how Tour learns that it is the survival run. Otherwise the path is made
    // absolute once, so it no longer depends on the working directory.
    const QString output = survive ? QString() : QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // Counting starts before any window exists, so warnings from loading a page count too. In
    // picture mode the handler is not installed, and the output folder is created instead.
    if (survive)
        g_previousHandler = qInstallMessageHandler(countLayoutWarnings);
    else
        QDir().mkpath(output);
    // Done once for the process, before the first scene loads its QML, so that the pictures use
    // these fonts from the start.
    quillora::registerBundledFonts();

    // Outlives the Tour created in the return statement, so the templates are there for as long as
    // a scene may copy them.
    QTemporaryDir folders;
    const QString demo = folders.filePath("demo");
    const QString fresh = folders.filePath("fresh");
    const QString broken = folders.filePath("broken");
    // Built a single time; each scene then pays only for a copy.
    quillora::demo::buildDemoFolder(demo.toStdString());
    QDir().mkpath(fresh);
    // A folder where the first database should be: opening it fails without any damage to repair.
    QDir().mkpath(QDir(broken).filePath("learning.db"));

    return Tour(output, demo, fresh, broken).run(only);
}

#pragma once

#include <QObject>
#include <QTranslator>

class QQmlEngine;

namespace quillora {

class AppState;

// Qt's own texts (the buttons of a file chooser, a text field's menu) in the interface language,
// from the translations the system's Qt ships. They follow the learner's choice of language while
// the application runs; English needs none.
class QtTranslations : public QObject {
    Q_OBJECT
public:
    QtTranslations(AppState& state, QQmlEngine& engine);

private:
    void apply();

    AppState& m_state;
    QQmlEngine& m_engine;
    QTranslator m_translator;
    bool m_installed = false;
};

} // namespace quillora

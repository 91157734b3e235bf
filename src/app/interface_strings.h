#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quillora {

class AppState;

// The string table as QML sees it: `Strings.t("key")` in the interface language, re-read by every
// binding when the language changes. View models offer the same `t` for their own page.
class InterfaceStrings : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Strings)
    QML_SINGLETON

    Q_PROPERTY(QString lang READ lang NOTIFY langChanged)

public:
    explicit InterfaceStrings(AppState* app, QObject* parent = nullptr);
    static InterfaceStrings* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The text of `key` in `lang`; the key itself when the table lacks it.
    Q_INVOKABLE static QString text(const QString& lang, const QString& key);
    // The text of `key` in the interface language; the binding that asks for it is evaluated
    // again when the language changes.
    Q_INVOKABLE QString t(const QString& key) const;

    QString lang() const;

signals:
    void langChanged();

private:
    QPointer<AppState> m_app;
};

} // namespace quillora

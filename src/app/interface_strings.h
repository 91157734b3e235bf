#pragma once

#include <QJSValue>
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
    // A function of one key. Being a property that changes with the language, it makes each
    // binding that calls it depend on the language.
    Q_PROPERTY(QJSValue t READ translator NOTIFY langChanged)

public:
    explicit InterfaceStrings(QJSEngine* engine, AppState* app, QObject* parent = nullptr);
    static InterfaceStrings* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The text of `key` in `lang`; the key itself when the table lacks it.
    Q_INVOKABLE static QString text(const QString& lang, const QString& key);

    QString lang() const;
    QJSValue translator() const { return translatorFor(lang()); }
    // The `t` function for `lang`, built once per language.
    QJSValue translatorFor(const QString& lang) const;

    // The instance of the engine that runs `object`'s QML; null outside QML.
    static InterfaceStrings* of(const QObject* object);

signals:
    void langChanged();

private:
    QJSEngine* m_engine;
    QPointer<AppState> m_app;
    mutable QJSValue m_makeTranslator;
    mutable QJSValue m_translators[2]; // French, English
};

} // namespace quillora

#pragma once

#include <QObject>
#include <QString>

namespace quillora {

// The platform's language and brightness, which the interface follows until the learner chooses.
class PlatformLook : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The language code of the platform's locale ("fr", "en", "de"…).
    virtual QString localeLanguage() const = 0;
    virtual bool systemDark() const = 0;
    // The interface language the platform asks for: its own when the interface speaks it, French
    // otherwise.
    QString interfaceLanguage() const;

signals:
    void systemDarkChanged();
};

class SystemPlatformLook final : public PlatformLook {
    Q_OBJECT
public:
    explicit SystemPlatformLook(QObject* parent = nullptr);
    QString localeLanguage() const override;
    bool systemDark() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillora

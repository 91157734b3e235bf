#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// Whether the application can show a file or folder chooser. Without a desktop that offers its
// own, Qt draws one in QML from a module that a computer may lack; opening a chooser then crashes
// inside Qt instead of failing, so the screens ask first and explain.
class FileChooserSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool usable READ usable CONSTANT)
public:
    explicit FileChooserSupport(QObject* parent = nullptr);

    bool usable() const { return m_usable; }

private:
    bool m_usable = true;
};

} // namespace quillora

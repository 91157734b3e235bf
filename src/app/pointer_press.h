#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// Whether a mouse button or a finger is down on one of the application's windows. Scrolling a
// list to reveal the item that takes the focus must wait while it is: the press that gave the
// focus would otherwise be released over another item, and the click would be lost.
class PointerPress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool down READ down NOTIFY downChanged)
public:
    explicit PointerPress(QObject* parent = nullptr);

    bool down() const { return m_down; }

signals:
    void downChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setDown(bool down);

    bool m_down = false;
};

} // namespace quillora

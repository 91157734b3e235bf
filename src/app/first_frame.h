#pragma once

#include <QMetaObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

namespace quillora {

// Tells when the first frame showing this item has reached the screen, so that what that frame
// does not show (the hidden tabs) is built after it instead of delaying it.
class FirstFrame : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

public:
    explicit FirstFrame(QQuickItem* parent = nullptr);
    ~FirstFrame() override;

    bool drawn() const { return m_drawn; }

signals:
    void drawnChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // Written from the render thread, which may outlive this item by a frame.
    struct Progress {
        std::atomic<bool> synced = false;
        std::atomic<bool> swapped = false;
    };

    void watch(QQuickWindow* window);
    void stopWatching();
    void onSwapped();

    bool m_drawn = false;
    std::shared_ptr<Progress> m_progress;
    QMetaObject::Connection m_synchronizing;
    QMetaObject::Connection m_swappedInRenderThread;
    QMetaObject::Connection m_swapped;
};

} // namespace quillora

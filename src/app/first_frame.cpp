#include "app/first_frame.h"

#include <QQuickWindow>

namespace quillora {

FirstFrame::FirstFrame(QQuickItem* parent) : QQuickItem(parent) {}

FirstFrame::~FirstFrame()
{
    stopWatching();
}

void FirstFrame::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemSceneChange)
        watch(data.window);
    QQuickItem::itemChange(change, data);
}

void FirstFrame::watch(QQuickWindow* window)
{
    stopWatching();
    if (!window || m_drawn)
        return;
    // With the threaded render loop both signals come from the render thread. A swapped frame
    // counts only once a synchronisation ran with this item in the scene: the swap of a frame that
    // was already being drawn when the item arrived does not.
    auto progress = std::make_shared<Progress>();
    m_progress = progress;
    m_synchronizing = connect(
        window, &QQuickWindow::beforeSynchronizing, window, [progress] { progress->synced = true; },
        Qt::DirectConnection);
    m_swappedInRenderThread = connect(
        window, &QQuickWindow::frameSwapped, window,
        [progress] {
            if (progress->synced)
                progress->swapped = true;
        },
        Qt::DirectConnection);
    m_swapped = connect(window, &QQuickWindow::frameSwapped, this, &FirstFrame::onSwapped, Qt::QueuedConnection);
    window->update();
}

void FirstFrame::stopWatching()
{
    disconnect(m_synchronizing);
    disconnect(m_swappedInRenderThread);
    disconnect(m_swapped);
    m_progress.reset();
}

void FirstFrame::onSwapped()
{
    if (m_drawn || !m_progress || !m_progress->swapped)
        return;
    stopWatching();
    m_drawn = true;
    emit drawnChanged();
}

} // namespace quillora

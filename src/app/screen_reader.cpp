#include "app/screen_reader.h"

#include <QQuickItem>

namespace quillora {

void ScreenReader::say(const QString& text)
{
    if (!text.trimmed().isEmpty())
        emit spoken(text);
}

QQuickItem* ScreenReader::firstControl(QQuickItem* content)
{
    if (!content || !content->isVisible() || !content->isEnabled())
        return nullptr;
    if (content->activeFocusOnTab())
        return content;
    // Children in the order the page declares them, which is the order Tab follows.
    for (QQuickItem* child : content->childItems()) {
        if (QQuickItem* found = firstControl(child))
            return found;
    }
    return nullptr;
}

bool ScreenReader::focusInto(QQuickItem* content)
{
    QQuickItem* first = firstControl(content);
    if (!first)
        return false;
    first->forceActiveFocus(Qt::TabFocusReason);
    return true;
}

} // namespace quillora

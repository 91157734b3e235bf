/*
 * Records the page requests a ScreenModel signals, from construction on; earlier ones are missed.
 */
#pragma once

#include "app/page_request.h"
#include "screens/common/screen_model.h"

#include <QSignalSpy>

#include <vector>

namespace quillora::testing {

// The page requests a view model made, in order.
class NavigationSpy {
public:
    explicit NavigationSpy(const ScreenModel* model) : m_spy(model, &ScreenModel::navigationRequested) {}

    std::vector<PageRequest> requests() const
    {
        std::vector<PageRequest> made;
        // The spy stores signal arguments as QVariant, so each request is converted back.
        for (const QList<QVariant>& arguments : m_spy)
            made.push_back(arguments.at(0).value<PageRequest>());
        return made;
    }
    qsizetype count() const { return m_spy.count(); }
    // With nothing recorded this gives a default request, since back() needs a non-empty vector.
    PageRequest last() const { return m_spy.isEmpty() ? PageRequest() : requests().back(); }

private:
    QSignalSpy m_spy;
};

} // namespace quillora::testing

#pragma once

#include "app/page_table.h"

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quillora {

// One move of the navigation stack: which page, with what it opens on, and how it takes its
// place. Made only by the named builders below, so that the arguments a page reads are written
// in one place, next to the page table, and a page or view model never spells them out.
class PageRequest {
    Q_GADGET
    QML_NAMED_ELEMENT(pageRequest)
    QML_UNCREATABLE("Page requests come from the view models' and the navigator's builders.")

    Q_PROPERTY(int page READ page CONSTANT)
    Q_PROPERTY(How how READ how CONSTANT)
    Q_PROPERTY(QVariantMap properties READ properties CONSTANT)

public:
    enum How {
        // Over the current page: Back returns to it.
        Push,
        // In place of the current page (a lesson handing over to the next item).
        Replace,
        // Closes the current page.
        Back,
        // Back to the bottom page, under which the root state shows its current screen.
        BackToRoot,
    };
    Q_ENUM(How)

    PageRequest() = default;

    // A page that needs nothing to open (registration, restoring a profile, the profile form).
    static PageRequest to(Page::Id page);
    // The modules as cards, the learner's own or the whole catalogue (a tab of the home shell).
    static PageRequest courseList(bool enrolledOnly);
    static PageRequest courseDetail(const QString& courseId, bool continueAtOnce = false);
    static PageRequest lesson(const QString& courseId, int position, const QString& learnerId);
    static PageRequest quiz(const QString& courseId, int position, const QString& learnerId);
    static PageRequest modulePlacement(const QString& courseId);
    static PageRequest resources(const QString& courseId);
    // `document` is a LegalViewModel::Document.
    static PageRequest legal(int document);
    // Restoring a profile, with what the learner already typed on the registration form.
    static PageRequest restore(const QString& phone, const QString& birthDate);
    static PageRequest back();
    static PageRequest backToRoot();

    // The same page, shown in place of the current one.
    PageRequest replacing() const;

    int page() const { return m_page; }
    How how() const { return m_how; }
    QVariantMap properties() const { return m_properties; }
    // The page's QML file; empty for Back and BackToRoot.
    QUrl url() const;

    bool operator==(const PageRequest&) const = default;

private:
    PageRequest(Page::Id page, QVariantMap properties, How how = Push);

    int m_page = Page::Unknown;
    How m_how = Back;
    QVariantMap m_properties;
};

} // namespace quillora

Q_DECLARE_METATYPE(quillora::PageRequest)

/*
 * Builds the values that describe a navigation step. Forward builders pair a page id with the map
 * of arguments that page reads, and the two back builders carry no page at all. Whoever performs
 * the step reads how(), and for a forward step resolves the file through url(), which relies on
 * the page table.
 */
#include "app/page_request.h"

#include <utility>

namespace quillora {

PageRequest::PageRequest(Page::Id page, QVariantMap properties, How how)
    : m_page(page), m_how(how), m_properties(std::move(properties))
{
}

PageRequest PageRequest::to(Page::Id page)
{
    return PageRequest(page, {});
}

PageRequest PageRequest::courseList(bool enrolledOnly)
{
    return PageRequest(Page::CourseList, {{QStringLiteral("enrolledOnly"), enrolledOnly}});
}

PageRequest PageRequest::courseDetail(const QString& courseId, bool continueAtOnce)
{
    return PageRequest(Page::CourseDetail, {{QStringLiteral("courseId"), courseId},
                                            {QStringLiteral("continueOnLoad"), continueAtOnce}});
}

PageRequest PageRequest::lesson(const QString& courseId, int position, const QString& learnerId)
{
    return PageRequest(Page::Lesson, {{QStringLiteral("courseId"), courseId},
                                      {QStringLiteral("index"), position},
                                      {QStringLiteral("learnerId"), learnerId}});
}

// Starts from a lesson request and swaps only the page, so the quiz page receives the same
// courseId, index and learnerId keys. Renaming a key in lesson() renames it for both pages.
PageRequest PageRequest::quiz(const QString& courseId, int position, const QString& learnerId)
{
    PageRequest request = lesson(courseId, position, learnerId);
    request.m_page = Page::Quiz;
    return request;
}

PageRequest PageRequest::modulePlacement(const QString& courseId)
{
    return PageRequest(Page::ModulePlacement, {{QStringLiteral("courseId"), courseId}});
}

PageRequest PageRequest::resources(const QString& courseId)
{
    return PageRequest(Page::Resources, {{QStringLiteral("courseId"), courseId}});
}

PageRequest PageRequest::legal(int document)
{
    return PageRequest(Page::Legal, {{QStringLiteral("document"), document}});
}

PageRequest PageRequest::restore(const QString& phone, const QString& birthDate)
{
    return PageRequest(Page::Restore, {{QStringLiteral("initialPhone"), phone},
                                       {QStringLiteral("initialBirthDate"), birthDate}});
}

PageRequest PageRequest::back()
{
    // Equal to a default-constructed PageRequest, whose members start as Unknown, Back and an
    // empty map.
    return PageRequest(Page::Unknown, {}, Back);
}

PageRequest PageRequest::backToRoot()
{
    return PageRequest(Page::Unknown, {}, BackToRoot);
}

PageRequest PageRequest::replacing() const
{
    PageRequest request = *this;
    // Only Push turns into Replace. Back and BackToRoot open no page, so they come back unchanged.
    if (request.m_how == Push)
        request.m_how = Replace;
    return request;
}

QUrl PageRequest::url() const
{
    return m_how == Back || m_how == BackToRoot ? QUrl() : pageUrl(m_page);
}

} // namespace quillora

/*
 * Gives QML the title and body of the chosen legal document. Both are looked up at each read and
 * nothing is cached, so documentChanged alone makes bindings fetch them again.
 */
#include "screens/common/legal_view_model.h"

#include "legal/legal_documents.h"

namespace quillora {

namespace {

struct DocumentText {
    QString title;
    QString body;
};

// Any value other than TermsOfUse gives the privacy policy, so a third document would need its own
// branch here.
DocumentText documentText(LegalViewModel::Document document, const QString& lang)
{
    const auto& doc =
        document == LegalViewModel::Document::TermsOfUse ? legal::termsOfUse() : legal::privacyPolicy();
    const std::string code = lang.toStdString();
    return {QString::fromStdString(doc.title.localize(code)),
            QString::fromStdString(doc.body.localize(code))};
}

} // namespace

void LegalViewModel::setDocument(Document document)
{
    if (document == m_document)
        return;
    m_document = document;
    emit documentChanged();
}

LegalViewModel::LegalViewModel(QObject* parent) : ScreenModel(parent)
{
    // Title and body notify through documentChanged only; without this link they would keep the
    // old language after a switch.
    connect(this, &ScreenModel::langChanged, this, &LegalViewModel::documentChanged);
}

QString LegalViewModel::title() const
{
    return documentText(m_document, lang()).title;
}

QString LegalViewModel::body() const
{
    return documentText(m_document, lang()).body;
}

QString LegalViewModel::titleOf(Document document, const QString& lang)
{
    return documentText(document, lang).title;
}

} // namespace quillora

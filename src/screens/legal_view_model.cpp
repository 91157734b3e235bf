/*
 * Serves the title and body of one of two legal documents in the chosen language. Nothing is
 * cached: each getter looks the text up again, so the setters only store the choice and announce
 * it.
 */
#include "screens/legal_view_model.h"

#include "legal/legal_documents.h"

namespace quillora {

namespace {

struct DocumentText {
    QString title;
    QString body;
};

DocumentText textOf(LegalViewModel::Document document, const QString& lang)
{
    // A value other than TermsOfUse falls to the privacy policy.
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

void LegalViewModel::setLang(const QString& lang)
{
    if (lang == m_lang)
        return;
    m_lang = lang;
    // The language shares the document's signal because title and body depend on both.
    emit documentChanged();
}

QString LegalViewModel::title() const
{
    return textOf(m_document, m_lang).title;
}

QString LegalViewModel::body() const
{
    return textOf(m_document, m_lang).body;
}

QString LegalViewModel::titleOf(Document document, const QString& lang)
{
    return textOf(document, lang).title;
}

} // namespace quillora

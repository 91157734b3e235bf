#pragma once

#include "screens/common/screen_model.h"

#include <QString>

namespace quillora {

// One of the two legal documents in the interface language.
class LegalViewModel : public quillora::ScreenModel {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Document document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(QString title READ title NOTIFY documentChanged)
    Q_PROPERTY(QString body READ body NOTIFY documentChanged)

public:
    enum class Document { TermsOfUse, PrivacyPolicy };
    Q_ENUM(Document)

    explicit LegalViewModel(QObject* parent = nullptr);

    Document document() const { return m_document; }
    void setDocument(Document document);
    QString title() const;
    QString body() const;

    // A document's title, for the links that open it.
    Q_INVOKABLE static QString titleOf(Document document, const QString& lang);

signals:
    void documentChanged();

private:
    Document m_document = Document::TermsOfUse;
};

} // namespace quillora

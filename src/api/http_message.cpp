/*
 * Gives a response body as UTF-8 whatever character set the server declared. The charset is taken
 * from the content type; UTF-8 or no declaration returns the bytes as they are, and any other goes
 * through UTF-16 and back.
 */
#include "api/http_message.h"

#include "models/json_read.h"

#include <QStringDecoder>

namespace quillora {
namespace {

// The charset parameter of a content type such as `application/json; charset="ISO-8859-1"`.
QByteArray declaredCharset(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Starts at 1 because the first part is the media type itself.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        // The size check keeps a lone quote from being taken as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

QByteArray HttpResponse::utf8Body(const std::string& what) const
{
    const QByteArray charset = declaredCharset(contentType);
    const QByteArray lower = charset.toLower();
    if (charset.isEmpty() || lower == "utf-8" || lower == "utf8")
        return body; // shared, not copied: content answers run to tens of megabytes
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        throw DecodeError(what, "(body)", "unsupported character set " + charset.toStdString());
    const QString text = decoder.decode(body);
    // Meaningful only after the conversion to QString above, which is what runs the decoder.
    if (decoder.hasError())
        throw DecodeError(what, "(body)", "body is not valid " + charset.toStdString());
    return text.toUtf8();
}

std::string HttpResponse::textUtf8(const std::string& what) const
{
    return utf8Body(what).toStdString();
}

} // namespace quillora

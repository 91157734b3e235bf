#include "app/bundled_fonts.h"

#include "logging/log_categories.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QtDebug>

namespace quillora {

namespace {

FontFamilies& families()
{
    static FontFamilies value;
    return value;
}

// Static font files may name their family after the weight ("Public Sans SemiBold"); the shortest
// name of the family is the one that selects every weight.
void keepShortest(QString& chosen, const QString& family, QLatin1String prefix, bool chosenIsBundled)
{
    if (!family.startsWith(prefix))
        return;
    if (!chosenIsBundled || family.size() < chosen.size())
        chosen = family;
}

// A font stored uncompressed in the binary is handed over where it lies; anything else is read
// into memory by the font database.
int addFont(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression &&
        resource.data() != nullptr) {
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    }
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

const FontFamilies& registerBundledFonts()
{
    FontFamilies& found = families();
    bool sansBundled = false;
    bool serifBundled = false;
    QDirIterator files(QStringLiteral(":/assets/fonts"), {QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                       QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        const int id = addFont(path);
        if (id < 0) {
            qCWarning(lcUi).noquote() << "font not loaded:" << path;
            continue;
        }
        for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
            keepShortest(found.sans, family, QLatin1String("Public Sans"), sansBundled);
            keepShortest(found.serif, family, QLatin1String("Source Serif"), serifBundled);
            keepShortest(found.icons, family, QLatin1String("Quillora Icons"), !found.icons.isEmpty());
            sansBundled = sansBundled || family.startsWith(QLatin1String("Public Sans"));
            serifBundled = serifBundled || family.startsWith(QLatin1String("Source Serif"));
        }
    }
    // The bundled icon font has a family name of its own, so that a system-wide copy of the font
    // it derives from (often an older or compressed release) is never picked instead of it; that
    // copy still serves when the bundled one could not be loaded.
    if (found.icons.isEmpty() && QFontDatabase::hasFamily(QStringLiteral("Material Icons")))
        found.icons = QStringLiteral("Material Icons");
    // Text items start from the application font before their own family applies; with the
    // bundled sans as that font, no system face is looked up and loaded for nothing.
    if (sansBundled && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setFont(QFont(found.sans));
    return found;
}

const FontFamilies& bundledFontFamilies()
{
    return families();
}

} // namespace quillora

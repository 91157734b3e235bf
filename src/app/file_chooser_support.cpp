/*
 * Decides once, at construction, whether a file chooser can be shown: first by asking the platform
 * theme for a native dialog, then by looking for the QML module that the drawn chooser needs. The
 * answer is kept in m_usable.
 */
#include "app/file_chooser_support.h"

#include "logging/log_categories.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <qpa/qplatformtheme.h>
#include <private/qguiapplication_p.h>

namespace quillora {

namespace {

// The QML-drawn choosers list folders with Qt.labs.folderlistmodel.
bool drawnChooserAvailable()
{
    // Looks in Qt's own import folder, then in both environment variables, whose empty parts are
    // skipped; an unset variable adds nothing.
    QStringList places = {QLibraryInfo::path(QLibraryInfo::QmlImportsPath)};
    places += qEnvironmentVariable("QML_IMPORT_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    places += qEnvironmentVariable("QML2_IMPORT_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString& place : places)
        if (QFileInfo::exists(place + QStringLiteral("/Qt/labs/folderlistmodel/qmldir")))
            return true;
    return false;
}

bool nativeChooserAvailable()
{
    // The theme pointer can be null, which counts as no native chooser.
    const QPlatformTheme* theme = QGuiApplicationPrivate::platformTheme();
    return theme && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

} // namespace

FileChooserSupport::FileChooserSupport(QObject* parent)
    : QObject(parent)
    , m_usable(nativeChooserAvailable() || drawnChooserAvailable())
{
    if (!m_usable)
        qCWarning(lcUi) << "no file chooser: neither the desktop's nor Qt.labs.folderlistmodel";
}

} // namespace quillora

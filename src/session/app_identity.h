#pragma once

#include <QString>

namespace quillora {

// The name under which the platform files the application's own data: with no organisation set,
// the application-data folder is ~/.local/share/Quillora on Linux and %APPDATA%\Quillora on
// Windows. Both executables set it first, so that they agree on the default data folder.
inline constexpr char kApplicationName[] = "Quillora";

// Names the desktop entry and the AppStream metadata; the windowing system links the window to
// its icon and entry through it.
const char* desktopAppId();

void setApplicationIdentity();

// "quillora 0.1.0 (commit 1a2b3c4d5e6f)" when built from a git checkout, "quillora 0.1.0" otherwise.
QString versionLine(const QString& program);

} // namespace quillora

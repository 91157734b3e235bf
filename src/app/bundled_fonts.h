#pragma once

#include <QString>

namespace quillora {

// The families the interface draws with. Each falls back to a generic family while its font file
// is not bundled, so that the application still starts and shows its texts.
struct FontFamilies {
    QString sans = QStringLiteral("sans-serif");
    QString serif = QStringLiteral("serif");
    QString icons; // empty: no icon font, icons are hidden rather than shown as their names
};

// Registers every font file under :/assets/fonts and remembers which family serves which role.
// Returns the families found; a file that fails to load only prints a line.
const FontFamilies& registerBundledFonts();

const FontFamilies& bundledFontFamilies();

} // namespace quillora

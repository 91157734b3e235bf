#pragma once

// The terms of use and the privacy policy shipped with the application. They are compiled in so that
// they can be read before registration, offline, and always match the version that was installed.

#include "models/localized_text.h"

namespace quillora::legal {

struct LegalDoc {
    LocalizedText title;
    // An HTML fragment: paragraphs, level-3 headings, bulleted lists, bold and italic emphasis and,
    // in the terms of use, links with absolute web addresses.
    LocalizedText body;
};

const LegalDoc& termsOfUse();
const LegalDoc& privacyPolicy();

} // namespace quillora::legal

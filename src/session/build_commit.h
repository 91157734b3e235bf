#pragma once

namespace quillora {

// The git commit the executables were built from (abbreviated), or "" outside a checkout.
// Defined in a source file written at build time, so that it follows the checkout without a
// new configuration.
const char* buildCommit();

} // namespace quillora

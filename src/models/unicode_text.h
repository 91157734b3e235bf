#pragma once

#include <string>
#include <string_view>

namespace quillora {

// Removes Unicode white space (ASCII spaces and controls, no-break spaces, the U+2000 family,
// ideographic space, BOM…) from both ends of a UTF-8 string. Names typed on office keyboards
// often carry a no-break space, which a plain ASCII trim would keep.
std::string trimUnicode(std::string_view text);

} // namespace quillora

#pragma once

#include "screens/common/screen_services.h"

#include <memory>

namespace quillora {

class AppState;

// The screen services of the running application: the root state and the profile open when the
// screen was created. Once that profile is closed, its repository is no longer handed out and
// nothing more reaches the root on its behalf.
std::shared_ptr<ScreenServices> makeAppScopeServices(AppState& app);

} // namespace quillora

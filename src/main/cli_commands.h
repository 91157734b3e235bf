#pragma once

#include "cli_options.h"

namespace quillora::cli {

// Runs the command and returns the process exit code. Results go to stdout, failures to stderr.
int runCommand(const CliOptions& options);

} // namespace quillora::cli

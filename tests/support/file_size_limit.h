#pragma once

// While alive, no file of this process may grow past `bytes` (RLIMIT_FSIZE): writes beyond it fail
// with EFBIG, as on a disk that has filled up. SIGXFSZ, which would otherwise kill the process at
// the first such write, is ignored meanwhile.

#include <sys/resource.h>

#include <csignal>

namespace quillora::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace quillora::testing

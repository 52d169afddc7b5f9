#pragma once
// A disk that fills up, without mounting one: while a FileSizeLimit lives,
// no file of this process (or of a program it starts) can grow beyond
// `bytes`; a write past it fails as a write to a full disk does, and the
// bytes before it land, as on a disk with that much room left.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace korv::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Past the limit the kernel sends SIGXFSZ, which would end the process;
        // ignored, the write fails with EFBIG instead.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace korv::testing

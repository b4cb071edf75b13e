#pragma once
// A disk that is full for this process: until the scope ends no file of it
// grows beyond `room` bytes (writes there fail, as on a disk with that much
// left), without the signal that would end the process.
#include <csignal>
#include <cstddef>
#include <sys/resource.h>

class FullDisk {
public:
    explicit FullDisk(std::size_t room)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = room;
        active_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldSignal_)(int) = SIG_DFL;
    bool active_ = false;
};

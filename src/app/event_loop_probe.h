#pragma once

// Measures how an event loop turns while work runs: the startup probe and the benchmarks of work
// that must not freeze the interface report its longest gaps.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace quillora {

// How long the calling thread's event loop went without turning, and how much of that the thread
// spent working rather than waiting for a processor.
class EventLoopProbe {
public:
    EventLoopProbe()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        clock_.start();
        last_ = 0;
        lastCpu_ = threadCpuNs();
        timer_.start();
    }
    void stop()
    {
        timer_.stop();
        tick(); // the gap up to now counts too
    }
    double longestMs() const { return longestMs_; }
    double longestBusyMs() const { return longestBusyMs_; }
    int framesOver() const { return framesOver_; }

private:
    static qint64 threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<qint64>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    void tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        const double gapMs = static_cast<double>(now - last_) / 1e6;
        longestMs_ = std::max(longestMs_, gapMs);
        longestBusyMs_ = std::max(longestBusyMs_, static_cast<double>(cpu - lastCpu_) / 1e6);
        if (gapMs > 16.0)
            ++framesOver_;
        last_ = now;
        lastCpu_ = cpu;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 lastCpu_ = 0;
    double longestMs_ = 0;
    double longestBusyMs_ = 0;
    int framesOver_ = 0;
};

} // namespace quillora

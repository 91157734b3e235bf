#pragma once

// The event-loop probe (app/event_loop_probe.h) as Google Benchmark counters.

#include "app/event_loop_probe.h"

#include <benchmark/benchmark.h>

namespace quillora::bench {

using quillora::EventLoopProbe;

inline void report(benchmark::State& state, const EventLoopProbe& probe)
{
    state.counters["longest_block_ms"] = probe.longestMs();
    state.counters["longest_busy_ms"] = probe.longestBusyMs();
    state.counters["frames_over_16ms"] = probe.framesOver();
}

} // namespace quillora::bench

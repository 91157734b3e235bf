#pragma once

// The promises a run made, for judging what a power cut left. Each step of the run (one save) is
// noted with the disk steps counted before and after it and with the state it left. A power cut
// after the first `cut` disk steps may leave the state of any step from the last one that had
// returned (its promise: it is on the disk) to the last one that had begun (its writes may have
// landed whole), and nothing else: no step lost, none half-applied.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace quillora::testing {

class PowerCutLedger {
public:
    // The state before the first step.
    explicit PowerCutLedger(std::string initialState) { steps_.push_back({"start", 0, 0, std::move(initialState)}); }

    void add(std::string name, std::size_t startedAt, std::size_t endedAt, std::string state)
    {
        steps_.push_back({std::move(name), startedAt, endedAt, std::move(state)});
    }

    struct Verdict {
        bool allowed = false;
        // The last step whose promise held; the step to compare with when the state is not allowed.
        std::size_t promised = 0;
        std::size_t observedStep = 0; // the allowed step matched, when allowed
    };

    Verdict judge(std::size_t cut, const std::string& observed) const
    {
        Verdict v;
        std::size_t lastBegun = 0;
        for (std::size_t i = 1; i < steps_.size(); ++i) {
            if (steps_[i].endedAt <= cut)
                v.promised = i;
            if (steps_[i].startedAt < cut)
                lastBegun = i;
        }
        // A step that touched no disk has returned without having begun.
        lastBegun = std::max(lastBegun, v.promised);
        for (std::size_t i = v.promised; i <= lastBegun; ++i)
            if (steps_[i].state == observed) {
                v.allowed = true;
                v.observedStep = i;
                return v;
            }
        return v;
    }

    const std::string& name(std::size_t step) const { return steps_[step].name; }
    const std::string& state(std::size_t step) const { return steps_[step].state; }
    std::size_t lastStepEnd() const { return steps_.back().endedAt; }

private:
    struct Step {
        std::string name;
        std::size_t startedAt;
        std::size_t endedAt;
        std::string state;
    };
    std::vector<Step> steps_;
};

} // namespace quillora::testing

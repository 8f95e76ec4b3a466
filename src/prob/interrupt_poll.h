#pragma once
// One running count of loop passes over a whole kernel call, and the
// caller's Interruption asked at every pass. The series and continued
// fractions of the incomplete gamma function have no step limit of their
// own (their length grows with the square root of the shape parameter), so
// this is how a key press ends a computation that would run too long.
#include "decimal/interruption.h"

namespace prob_detail {

class InterruptPoll {
public:
    explicit InterruptPoll(const Interruption& interruption) : interruption_(interruption) {}

    // Counts one pass; false once the caller has asked to stop, and from
    // then on without asking again.
    bool next() {
        if (!stopped_) stopped_ = interruption_.stop_requested(++count_);
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    const Interruption& interruption_;
    int count_ = 0;
    bool stopped_ = false;
};

}  // namespace prob_detail

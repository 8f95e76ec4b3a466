#pragma once
// P and Q for callers inside the layer that already hold the running poll
// of their own call (the inverse evaluates Q many times). Arguments are
// finite; an interrupted evaluation returns ERR_USER_ABORT.
#include "decimal/bcd_real.h"
#include "interrupt_poll.h"

namespace prob_detail {

ErrorCode gamma_p_polled(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& r);
ErrorCode gamma_q_polled(const BcdReal& a, const BcdReal& x, InterruptPoll& poll, BcdReal& r);

}  // namespace prob_detail

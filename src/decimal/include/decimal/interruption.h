#pragma once
// How an engine's long computation asks its caller whether to stop.
//
// Engines (solver, finance, statistics, probability) never read keys: an
// iterative engine takes an Interruption and polls it once per iteration with
// a running count that starts at 1. A true answer means "stop now"; the engine
// then returns ERR_USER_ABORT and leaves its outputs as the engine documents.
// An Interruption without a check never stops anything.
#include <cstdint>

using InterruptCheck = bool (*)(void* context, int count);

struct Interruption {
    InterruptCheck check = nullptr;
    void* context = nullptr;

    bool stop_requested(int count) const { return check != nullptr && check(context, count); }
};

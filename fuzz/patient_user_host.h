#pragma once
// The host of a fuzzed calculator: nothing held, no key waiting, except that
// every so many looks at the key queue an ON key is waiting, as a user at
// the keyboard would stop a program that loops or a SOLVE that runs on
// (either stops on any key without performing it). Without it such an input
// would run until the fuzzer's timeout and be reported as a hang.
#include "core/core_host.h"
#include "core/key_codes.h"

class PatientUserHost : public NullCoreHost {
public:
    static constexpr int CHECKS_PER_KEY = 4096;

    bool keyQueueEmpty() override { return !keyDue(); }
    int keyQueuePeek() override { return keyDue() ? KEY_ON : -1; }
    int keyQueuePop() override {
        if (!keyDue()) return -1;
        checks_ = 0;
        return KEY_ON;
    }
    int waitKey() override { return -1; }

    // A new input starts with the user's patience whole.
    void reset() { checks_ = 0; }

private:
    bool keyDue() { return ++checks_ >= CHECKS_PER_KEY; }
    int checks_ = 0;
};

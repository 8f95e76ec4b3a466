// The decimal library on raw stored words: two words and a steering byte
// through every operation. Any word must unpack into a value that every
// operation takes in bounded time, and a finite result must hold decimal
// digits.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bcd_every_operation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 17) return 0;
    std::uint64_t a, b;
    std::memcpy(&a, data, 8);
    std::memcpy(&b, data + 8, 8);
    if (every_operation::run(a, b, data[16]) != 0) std::abort();
    return 0;
}

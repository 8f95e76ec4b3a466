// zentra-bcd's coprocess protocol on any standard input: every line gets an
// answer or is skipped as blank, never a crash.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bcd_tool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (in == nullptr) return 0;
    std::string line, answer;
    bool bad;
    while (read_line(in, line, bad)) answer_line(line, bad, answer);
    std::fclose(in);
    return 0;
}

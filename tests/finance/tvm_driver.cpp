// A line-oriented front to the TVM engines for the reference checks.
//
// Each line of standard input:
//   tvm n|iyr|pv|pmt|fv end|begin N I/YR PV PMT FV P/YR C/YR
// (numbers as [-]digits[.digits][E[-]digits], at most 15 significant
// digits; for iyr the I/YR given is the starting guess). Each line of
// output: the solved value with all its digits ("-1.26413604699000E3") and
// the ErrorCode, or "nan <code>" on an error. A malformed line prints
// "bad" and the driver goes on. An optional argument caps the I/YR
// iterations (as the calculator's interruption check does): a solve still
// running after that many ends with ERR_USER_ABORT.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "decimal/bcd_real.h"
#include "finance/tvm.h"

namespace {

bool parse(const char* text, BcdReal& x) {
    x = BCD_ZERO;
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;  // significant digits kept
    int position = 0;  // digits read so far
    int lead = -1;  // position of the first nonzero digit
    int int_digits = -1;  // digits before the point
    for (;; ++p) {
        if (*p == '.' && int_digits < 0) {
            int_digits = position;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        const int d = *p - '0';
        if (lead < 0 && d != 0) lead = position;
        ++position;
        if (lead < 0) continue;
        if (digits == 15) {
            if (d != 0) return false;
            continue;
        }
        mantissa = (mantissa << 4) | static_cast<std::uint64_t>(d);
        ++digits;
    }
    if (position == 0) return false;
    if (int_digits < 0) int_digits = position;
    int e10 = 0;
    if (*p == 'E' || *p == 'e') {
        char* end = nullptr;
        e10 = static_cast<int>(std::strtol(p + 1, &end, 10));
        if (end == p + 1) return false;
        p = end;
    }
    if (*p != 0) return false;
    if (lead < 0) return true;  // zero
    x.kind = negative ? KIND_NEGATIVE : KIND_POSITIVE;
    x.exponent = int_digits - lead - 1 + e10;
    bcd_set_mantissa(x, mantissa << (4 * (15 - digits)));
    return true;
}

void print(const BcdReal& x, ErrorCode code) {
    if (!bcd_is_finite(x)) {
        std::printf("nan %d\n", code);
        return;
    }
    char digits[16];
    const std::uint64_t m = bcd_mantissa(x);
    for (int i = 0; i < 15; ++i) digits[i] = static_cast<char>('0' + ((m >> (4 * (14 - i))) & 0xF));
    digits[15] = 0;
    std::printf("%s%c.%sE%d %d\n", x.kind == KIND_NEGATIVE ? "-" : "", digits[0], digits + 1, x.exponent, code);
}

using Solve = ErrorCode (*)(const TvmValues&, bool, BcdReal&);

int iteration_cap = 0;  // 0: none

bool past_cap(void*, int count) { return iteration_cap > 0 && count > iteration_cap; }

ErrorCode solve_iyr(const TvmValues& v, bool begin, BcdReal& r) {
    return tvmSolveIYR(v, begin, Interruption{past_cap, nullptr}, r);
}

struct Unknown {
    const char* name;
    Solve solve;
};
constexpr Unknown kUnknowns[] = {
    {"n", tvmSolveN}, {"iyr", solve_iyr}, {"pv", tvmSolvePV}, {"pmt", tvmSolvePMT}, {"fv", tvmSolveFV},
};

bool run(char* line) {
    const char* words[10];
    int count = 0;
    for (char* w = std::strtok(line, " \t\r\n"); w != nullptr && count < 10; w = std::strtok(nullptr, " \t\r\n"))
        words[count++] = w;
    if (count != 10 || std::strcmp(words[0], "tvm") != 0) return false;
    const Unknown* unknown = nullptr;
    for (const Unknown& u : kUnknowns)
        if (std::strcmp(words[1], u.name) == 0) unknown = &u;
    if (unknown == nullptr) return false;
    const bool begin = std::strcmp(words[2], "begin") == 0;
    if (!begin && std::strcmp(words[2], "end") != 0) return false;
    TvmValues v;
    BcdReal* fields[] = {&v.n, &v.iyr, &v.pv, &v.pmt, &v.fv, &v.pyr, &v.cyr};
    for (int k = 0; k < 7; ++k)
        if (!parse(words[3 + k], *fields[k])) return false;
    BcdReal r;
    const ErrorCode code = unknown->solve(v, begin, r);
    print(r, code);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) iteration_cap = std::atoi(argv[1]);
    char line[512];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        if (!run(line)) std::printf("bad\n");
        std::fflush(stdout);
    }
    return 0;
}

// Answers "name arg..." lines on standard input with "<result> <status>",
// one line each, flushed, for the reference checks in prob_accuracy.py.
// The result is the full working value (15 digits, as zentra-bcd prints
// it); a malformed line is answered "error".
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "bcd_tool.h"
#include "prob/distributions.h"
#include "prob/gamma.h"
#include "prob/incomplete_beta.h"
#include "prob/incomplete_gamma.h"
#include "prob/normal.h"

namespace {

using Unary = ErrorCode (*)(const BcdReal&, BcdReal&);
using Binary = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);
using Ternary = ErrorCode (*)(const BcdReal&, const BcdReal&, const BcdReal&, BcdReal&);
using BinaryPolled = ErrorCode (*)(const BcdReal&, const BcdReal&, const Interruption&, BcdReal&);

// The first two arguments are fixed at 0 and 1 here and in quantile below, which cuts the
// four-argument normal functions down to the Unary shape the table needs.
ErrorCode upper_tail(const BcdReal& z, BcdReal& r) { return normal_upper_tail(BCD_ZERO, BCD_ONE, z, r); }
ErrorCode quantile(const BcdReal& p, BcdReal& r) { return normal_quantile(BCD_ZERO, BCD_ONE, p, r); }

// A row must set exactly one of the four pointers, and arity must match it: 1 for unary, 2 for
// binary or polled, 3 for ternary. The rows are filled by position, so the order of these members
// matters.
struct Row {
    const char* name;
    int arity;
    Unary unary = nullptr;
    Binary binary = nullptr;
    BinaryPolled polled = nullptr;
    Ternary ternary = nullptr;
};

// The number of nullptrs before a function picks its slot: chi2 has two, so it lands in polled and
// is called with an Interruption. A function in a slot of another type does not compile.
const std::array kRows = {
    Row{"ltnd", 1, prob_ltnd},
    Row{"ltnd_inv", 1, prob_ltnd_inverse},
    Row{"student", 2, nullptr, prob_student},
    Row{"student_inv", 2, nullptr, prob_student_inverse},
    Row{"chi2", 2, nullptr, nullptr, prob_chi2},
    Row{"chi2_inv", 2, nullptr, nullptr, prob_chi2_inverse},
    Row{"f", 3, nullptr, nullptr, nullptr, prob_f},
    Row{"f_inv", 3, nullptr, nullptr, nullptr, prob_f_inverse},
    Row{"binomial", 3, nullptr, nullptr, nullptr, prob_binomial},
    Row{"upper_tail", 1, upper_tail},
    Row{"quantile", 1, quantile},
    Row{"gamma", 1, gamma_function},
    Row{"lngamma", 1, log_gamma},
    Row{"gamma_p", 2, nullptr, nullptr, gamma_p},
    Row{"gamma_q", 2, nullptr, nullptr, gamma_q},
    Row{"gamma_p_inv", 2, nullptr, nullptr, gamma_p_inverse},
    Row{"beta", 3, nullptr, nullptr, nullptr, beta_incomplete},
    Row{"beta_inv", 3, nullptr, nullptr, nullptr, beta_incomplete_inverse},
};

bool answer(const std::string& line, std::string& out) {
    char buffer[256];
    // strtok writes into the text it splits, hence the copy; 255 characters still leave room for
    // the closing zero.
    if (line.size() >= sizeof buffer) return false;
    std::strcpy(buffer, line.c_str());
    // One slot more than the longest valid line needs, so that extra words show: "f 3 7 2.5 9"
    // counts 5 where 4 are wanted and is refused.
    const char* words[5];
    int count = 0;
    for (char* w = std::strtok(buffer, " \t"); w && count < 5; w = std::strtok(nullptr, " \t")) words[count++] = w;
    if (count == 0) return false;
    for (const Row& row : kRows) {
        if (std::strcmp(row.name, words[0]) != 0) continue;
        if (count != row.arity + 1) return false;
        BcdReal x[3];
        for (int i = 0; i < row.arity; ++i)
            if (!parse_number(words[i + 1], x[i])) return false;
        BcdReal r;
        ErrorCode status;
        // The ternary call is the fallback with no test of its own, so a row with no pointer set
        // would end in a null call.
        if (row.unary) status = row.unary(x[0], r);
        else if (row.binary) status = row.binary(x[0], x[1], r);
        else if (row.polled) status = row.polled(x[0], x[1], Interruption{}, r);
        else status = row.ternary(x[0], x[1], x[2], r);
        // A failure of the function itself still counts as answered, with its status printed; only
        // malformed lines return false.
        put_real(out, r, status);
        return true;
    }
    return false;
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string out;
        // Blank lines come here too, so each line read gets one line back and the two streams stay
        // in step.
        if (!answer(line, out)) out = "error";
        std::fputs((out + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

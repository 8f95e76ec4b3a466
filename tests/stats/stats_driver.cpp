// Test driver for the reference check: reads one request per line on
// standard input and answers each with one line, flushed, so that a script
// can drive it as a coprocess.
//
// Requests (items as X Y pairs; numbers as [-]digits[.digits][E[-]exp],
// "nan" or "nan:C"):
//   summary COLUMN items...      -> ten "value status" pairs in StatSummary order
//   quartiles COLUMN items...    -> status min q1 median q3 max
//   line MODEL items...          -> status, then "value status" for slope,
//                                   intercept, a, b, correlation, covariance
//   best items...                -> status model, then as for line
//   quad items...                -> status a b c
//   predy MODEL a b c x          -> status y
//   predx MODEL a b c y          -> status x
// Values print with all 15 digits: [-]D.DDDDDDDDDDDDDDE<exp>, inf, -inf,
// nan or nan:C. A malformed request answers "error".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decimal/bcd_convert.h"
#include "stats/reg_fit.h"
#include "stats/reg_predict.h"
#include "stats/stat_quartiles.h"
#include "stats/stat_summary.h"

namespace {

bool parse(const std::string& text, BcdReal& x) {
    if (text == "nan") return x = BCD_INVALID, true;
    if (text.rfind("nan:", 0) == 0) {
        x = BCD_INVALID;
        x.exponent = std::atoi(text.c_str() + 4);
        return true;
    }
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::uint64_t m = 0;
    int kept = 0, int_digits = -1, total = 0, lead = -1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && int_digits < 0) {
            int_digits = total;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (c != '0' && lead < 0) lead = total;
        if (lead >= 0) {
            if (kept == 15) return false;
            m |= static_cast<std::uint64_t>(c - '0') << (4 * (14 - kept++));
        }
        ++total;
    }
    if (total == 0) return false;
    if (int_digits < 0) int_digits = total;
    long e = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        char* end = nullptr;
        e = std::strtol(text.c_str() + i + 1, &end, 10);
        if (*end != '\0') return false;
    } else if (i != text.size()) {
        return false;
    }
    if (lead < 0) return x = BCD_ZERO, true;
    x.kind = negative ? KIND_NEGATIVE : KIND_POSITIVE;
    x.exponent = static_cast<std::int32_t>(int_digits - 1 - lead + e);
    bcd_set_mantissa(x, m);
    return true;
}

std::string show(const BcdReal& x) {
    switch (x.kind) {
        case KIND_PLUS_INF: return "inf";
        case KIND_MINUS_INF: return "-inf";
        case KIND_INVALID: return x.exponent ? "nan:" + std::to_string(x.exponent) : "nan";
        default: break;
    }
    std::string s = x.kind == KIND_NEGATIVE ? "-" : "";
    const std::uint64_t m = bcd_mantissa(x);
    for (int k = 14; k >= 0; --k) {
        s += static_cast<char>('0' + ((m >> (4 * k)) & 0xF));
        if (k == 14) s += '.';
    }
    return s + "E" + std::to_string(x.exponent);
}

std::string show(const StatResult& r) { return show(r.value) + " " + std::to_string(r.status); }

struct Request {
    std::vector<std::string> words;
    std::size_t next = 1;
    bool ok = true;

    int integer() {
        if (next >= words.size()) return ok = false, 0;
        return std::atoi(words[next++].c_str());
    }
    BcdReal number() {
        BcdReal x = BCD_ZERO;
        if (next >= words.size() || !parse(words[next++], x)) ok = false;
        return x;
    }
    // The remaining words as items, packed into a pool as the calculator
    // keeps them.
    StatData items(PackedReal* pool) {
        int count = 0;
        while (next + 1 < words.size() && count < STAT_MAX_ITEMS) {
            const BcdReal x = number(), y = number();
            pool[statFirstSlot(100, count)] = bcd_pack(x);
            pool[statSecondSlot(100, count)] = bcd_pack(y);
            ++count;
        }
        if (next != words.size()) ok = false;
        return statData(pool, 100, count);
    }
};

std::string line_fit(const RegLineFit& f) {
    return show(f.slope) + " " + show(f.intercept) + " " + show(f.a) + " " + show(f.b) + " " + show(f.correlation) +
           " " + show(f.covariance);
}

std::string answer(Request& q) {
    PackedReal pool[100] = {};
    const std::string& op = q.words[0];
    if (op == "summary") {
        const auto column = static_cast<StatColumn>(q.integer());
        const StatData data = q.items(pool);
        StatSummary s;
        statSummary(data, column, STAT_WANT_ALL, s);
        std::string out;
        for (const StatResult* r : {&s.count, &s.sum, &s.sum_squares, &s.mean, &s.ssd, &s.pop_variance, &s.pop_sd,
                                    &s.sample_variance, &s.sample_sd, &s.std_error})
            out += (out.empty() ? "" : " ") + show(*r);
        return out;
    }
    if (op == "quartiles") {
        const auto column = static_cast<StatColumn>(q.integer());
        const StatData data = q.items(pool);
        StatQuartiles r;
        const ErrorCode e = statQuartiles(data, column, r);
        return std::to_string(e) + " " + show(r.min) + " " + show(r.q1) + " " + show(r.median) + " " + show(r.q3) +
               " " + show(r.max);
    }
    if (op == "line") {
        const auto model = static_cast<RegModel>(q.integer());
        const StatData data = q.items(pool);
        RegLineFit f;
        const ErrorCode e = regFitLine(data, model, f);
        return std::to_string(e) + " " + line_fit(f);
    }
    if (op == "best") {
        const StatData data = q.items(pool);
        RegModel model = REG_QUADRATIC;
        RegLineFit f;
        const ErrorCode e = regBestFit(data, model, f);
        return std::to_string(e) + " " + std::to_string(model) + " " + line_fit(f);
    }
    if (op == "quad") {
        const StatData data = q.items(pool);
        RegCoefficients k;
        const ErrorCode e = regFitQuadratic(data, k);
        return std::to_string(e) + " " + show(k.a) + " " + show(k.b) + " " + show(k.c);
    }
    if (op == "predy" || op == "predx") {
        const auto model = static_cast<RegModel>(q.integer());
        RegCoefficients k;
        k.a = q.number();
        k.b = q.number();
        k.c = q.number();
        const BcdReal v = q.number();
        BcdReal r;
        const ErrorCode e = op == "predy" ? regPredictY(model, k, v, r) : regPredictX(model, k, v, Interruption{}, r);
        return std::to_string(e) + " " + show(r);
    }
    q.ok = false;
    return "";
}

}  // namespace

int main() {
    char buf[8192];
    while (std::fgets(buf, sizeof buf, stdin)) {
        Request q;
        for (char* w = std::strtok(buf, " \t\r\n"); w; w = std::strtok(nullptr, " \t\r\n")) q.words.push_back(w);
        if (q.words.empty()) continue;
        std::string out = answer(q);
        if (!q.ok) out = "error";
        std::printf("%s\n", out.c_str());
        std::fflush(stdout);
    }
    return 0;
}

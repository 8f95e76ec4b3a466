// Test driver for the cash-flow, bond and depreciation engines: one request
// a line on standard input, one answer line on standard output (flushed).
//
//   cf PER_YEAR INV_PCT SAFE_PCT CF0 N0 [CF1 N1 ...]
//     -> total= npv= nus= nfv= payback= dpayback= irr= mirr= fmrr=
//   bond SETTLEMENT MATURITY CPN CALL 1|2 act|360 mdy|dmy YIELD PRICE OLD_YIELD
//     -> m= e= a= price= accrued= yield= mod= mac=
//   dep METHOD COST SALVAGE LIFE YEAR START FACTOR mdy|dmy
//     -> d= rbv= rdv=
//
// Each result reads NAME=VALUE:STATUS, the value with all 15 digits
// (D.DDDDDDDDDDDDDDE<exp>), "inf", "-inf" or "nan:CODE"; the iterating
// results add :ITERATIONS. The interruption stops at 200 as the calculator's
// does. Numbers are written as [-]digits[.digits][E[-]digits].
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decimal/bcd_arith.h"
#include "finance/bond.h"
#include "finance/cashflow.h"
#include "finance/depreciation.h"

namespace {

// Turns each input line into words, hands them to the handler its first word names, and prints
// what that handler gathered. A handler parses its operands into decimal values before it calls an
// engine, so a malformed request yields only "error" and never half an answer. Results are
// appended to one string, each with a space in front, and main drops the first of these. The words
// point into main's line buffer, so a handler has to be done with them before the next line is
// read.
bool parse_number(const char* text, BcdReal& x) {
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t m = 0;
    int kept = 0, int_digits = 0, lead = -1, position = 0;
    bool point = false, any = false;
    for (; *p; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (*p < '0' || *p > '9') break;
        any = true;
        if (!point) ++int_digits;
        // Position of the first nonzero digit, counted without the point. For 0.05 it is 2 with
        // int_digits 1, which makes the exponent 1 - 2 - 1 = -2.
        if (*p != '0' && lead < 0) lead = position;
        if (lead >= 0) {
            // Zeros after the first nonzero digit count too, so a sixteenth digit is refused
            // rather than rounded away.
            if (kept == 15) return false;
            m = (m << 4) | static_cast<std::uint64_t>(*p - '0');
            ++kept;
        }
        ++position;
    }
    if (!any) return false;
    int exp10 = 0;
    if (*p == 'E' || *p == 'e') exp10 = std::atoi(p + 1);
    else if (*p) return false;
    // A zero has no leading digit to place, so its sign and exponent are dropped here, before lead
    // enters the exponent.
    if (lead < 0) {
        x = BCD_ZERO;
        return true;
    }
    // Left-aligns the digits so that the first lands in the top of the fifteen nibbles: a lone 5
    // moves up by 56 bits.
    m <<= 4 * (15 - kept);
    x.kind = negative ? KIND_NEGATIVE : KIND_POSITIVE;
    x.exponent = exp10 + int_digits - lead - 1;
    bcd_set_mantissa(x, m);
    return true;
}

// An invalid value carries its error code in the exponent field, hence the early return before any
// digits are read.
std::string value_text(const BcdReal& x) {
    char buf[64];
    if (x.kind == KIND_PLUS_INF) return "inf";
    if (x.kind == KIND_MINUS_INF) return "-inf";
    if (x.kind == KIND_INVALID) {
        std::snprintf(buf, sizeof buf, "nan:%d", x.exponent);
        return buf;
    }
    const std::uint64_t m = bcd_mantissa(x);
    std::string digits;
    for (int i = 14; i >= 0; --i) digits += static_cast<char>('0' + ((m >> (4 * i)) & 0xF));
    std::snprintf(buf, sizeof buf, "%s%c.%sE%d", x.kind == KIND_NEGATIVE ? "-" : "", digits[0], digits.c_str() + 1,
                  x.exponent);
    return buf;
}

// The default of -1 leaves the iteration field out; a count of 0 is still printed.
void put(std::string& out, const char* name, const BcdReal& x, int status, int iterations = -1) {
    char buf[32];
    out += ' ';
    out += name;
    out += '=';
    out += value_text(x);
    std::snprintf(buf, sizeof buf, ":%d", status);
    out += buf;
    if (iterations >= 0) {
        std::snprintf(buf, sizeof buf, ":%d", iterations);
        out += buf;
    }
}

bool stop_at_200(void*, int count) { return count >= 200; }

// The length is checked before any word is touched. On false, out may already be partly filled.
bool numbers(const std::vector<char*>& words, std::size_t from, std::size_t count, BcdReal* out) {
    if (words.size() < from + count) return false;
    for (std::size_t k = 0; k < count; ++k)
        if (!parse_number(words[from + k], out[k])) return false;
    return true;
}

bool run_cf(const std::vector<char*>& w, std::string& out) {
    BcdReal head[3];
    // The command and three rates take four words, and at least one amount and count pair must
    // follow. Seven words leave three over and are refused.
    if (!numbers(w, 1, 3, head) || w.size() < 6 || (w.size() - 4) % 2 != 0) return false;
    std::vector<PackedReal> slots;
    for (std::size_t k = 4; k < w.size(); ++k) {
        BcdReal x;
        if (!parse_number(w[k], x)) return false;
        // Packing rounds to twelve digits, so the engine sees a fifteen-digit amount already
        // rounded.
        slots.push_back(bcd_pack(x));
    }
    // The list is built on the vector's own storage, two slots to a flow, so slots must not grow
    // from here on.
    const CashFlowList list{slots.data(), static_cast<int>(slots.size() / 2)};
    const BcdReal &per_year = head[0], &inv = head[1], &safe = head[2];
    BcdReal total, counts, payback, irr;
    ErrorCode s = cfTotals(list, total, counts);
    put(out, "total", total, s);
    CfNetValues net;
    cfNetValues(list, inv, per_year, net);
    // The status of a net value is read from the value itself: its code if invalid, otherwise 0.
    // An invalid value with code 5 prints as nan:5:5.
    put(out, "npv", net.net_pv, net.net_pv.kind == KIND_INVALID ? net.net_pv.exponent : 0);
    put(out, "nus", net.net_us, net.net_us.kind == KIND_INVALID ? net.net_us.exponent : 0);
    put(out, "nfv", net.net_fv, net.net_fv.kind == KIND_INVALID ? net.net_fv.exponent : 0);
    // A zero rate gives the plain payback; the second call discounts at inv. Both write the same
    // variable, so the first is printed before the second runs.
    s = cfPayback(list, BCD_ZERO, per_year, payback);
    put(out, "payback", payback, s);
    s = cfPayback(list, inv, per_year, payback);
    put(out, "dpayback", payback, s);
    int iterations = 0;
    s = cfSolveIRR(list, per_year, Interruption{stop_at_200, nullptr}, irr, &iterations);
    put(out, "irr", irr, s, iterations);
    CfModifiedRates rates;
    cfMirrFmrr(list, safe, inv, per_year, rates);
    put(out, "mirr", rates.mirr_pct, rates.mirr_pct.kind == KIND_INVALID ? rates.mirr_pct.exponent : 0);
    put(out, "fmrr", rates.fmrr_pct, rates.fmrr_pct.kind == KIND_INVALID ? rates.fmrr_pct.exponent : 0);
    return true;
}

bool run_bond(const std::vector<char*>& w, std::string& out) {
    BcdReal v[4];
    BcdReal rates[3];
    // Words 5 to 7 are the flags, which is why the numbers are read in two runs around them.
    if (w.size() != 11 || !numbers(w, 1, 4, v) || !numbers(w, 8, 3, rates)) return false;
    BondTerms bond{v[0],
                   v[1],
                   v[2],
                   v[3],
                   std::strcmp(w[5], "2") == 0,
                   std::strcmp(w[6], "360") == 0,
                   std::strcmp(w[7], "dmy") == 0};
    BondPeriod period;
    // day_first goes before cal_360 here, the reverse of the order of their words in the request.
    // Both are bool, so a swap would still compile.
    ErrorCode s = bondPeriod(bond.settlement, bond.maturity, bond.semi_annual, bond.day_first, bond.cal_360, period);
    char buf[96];
    std::snprintf(buf, sizeof buf, " m=%d e=%d a=%d period=%d", static_cast<int>(period.whole_periods),
                  static_cast<int>(period.period_days), static_cast<int>(period.accrued_days), s);
    out += buf;
    BcdReal price, accrued, yield;
    // The price and the durations start from the given yield, rates[0], while the yield is solved
    // from the given price, rates[1], and the old yield, rates[2].
    s = bondPrice(bond, rates[0], price);
    put(out, "price", price, s);
    s = bondAccrued(bond, accrued);
    put(out, "accrued", accrued, s);
    int iterations = 0;
    s = bondYield(bond, rates[1], rates[2], Interruption{stop_at_200, nullptr}, yield, &iterations);
    put(out, "yield", yield, s, iterations);
    BondDurations d;
    s = bondDurations(bond, rates[0], d);
    put(out, "mod", d.modified, s);
    put(out, "mac", d.macaulay, s);
    return true;
}

// The method is a plain integer, so the decimal operands start at word 2. One status covers all
// three results.
bool run_dep(const std::vector<char*>& w, std::string& out) {
    BcdReal v[6];
    if (w.size() != 9 || !numbers(w, 2, 6, v)) return false;
    const DepInputs in{v[0], v[1], v[2], v[3], v[4], v[5], std::strcmp(w[8], "dmy") == 0};
    DepResult r;
    const ErrorCode s = depByMethod(std::atoi(w[1]), in, r);
    put(out, "d", r.depreciation, s);
    put(out, "rbv", r.book_value, s);
    put(out, "rdv", r.depreciable_value, s);
    return true;
}

}  // namespace

int main() {
    char line[8192];
    while (std::fgets(line, sizeof line, stdin)) {
        std::vector<char*> words;
        for (char* t = std::strtok(line, " \t\r\n"); t; t = std::strtok(nullptr, " \t\r\n")) words.push_back(t);
        std::string out;
        bool ok = false;
        // A blank line is answered with a blank line, which keeps answers in step with requests.
        if (words.empty()) ok = true;
        else if (std::strcmp(words[0], "cf") == 0) ok = run_cf(words, out);
        else if (std::strcmp(words[0], "bond") == 0) ok = run_bond(words, out);
        else if (std::strcmp(words[0], "dep") == 0) ok = run_dep(words, out);
        std::printf("%s\n", ok ? (out.empty() ? "" : out.c_str() + 1) : "error");
        // Without the flush, a caller that waits for each answer over a pipe could hang on
        // buffered output.
        std::fflush(stdout);
    }
    return 0;
}

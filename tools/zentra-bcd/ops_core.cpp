// Arithmetic, rounding, comparisons, packing and integer conversions.
#include <cstdio>

#include "bcd_tool.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"

namespace {

using Compare = bool (*)(const BcdReal&, const BcdReal&);

// Prints "true" or "false" without a status. The operands are parsed left to right and parsing
// stops at the first bad one, so one reason is reported.
template <Compare F>
bool compare(const OpArgs& a, std::string& out) {
    BcdReal x, y;
    if (!parse_number(a.v[0], x) || !parse_number(a.v[1], y)) return false;
    put_bool(out, F(x, y));
    return true;
}

// For functions that take an earlier status and change their operand in place. Without the second
// argument the incoming status is 0; the status printed is the one F returns.
template <ErrorCode (*F)(ErrorCode, BcdReal&)>
bool in_place_with_status(const OpArgs& a, std::string& out) {
    BcdReal x;
    int status = 0;
    if (!parse_number(a.v[0], x)) return false;
    // The count is tested first because a.v[1] may be absent: the table allows one argument here.
    if (a.count > 1 && !parse_status(a.v[1], status)) return false;
    const ErrorCode r = F(static_cast<ErrorCode>(status), x);
    put_real(out, x, r);
    return true;
}

// The result is x itself, changed in place. The fixed 0 keeps the common "<real> <status>" line
// for a call whose status is not taken from the library.
bool abs_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    if (!parse_number(a.v[0], x)) return false;
    bcd_abs(x);
    put_real(out, x, 0);
    return true;
}

bool round_digits_op(const OpArgs& a, std::string& out) {
    BcdReal x, r;
    std::int32_t n;
    std::int64_t flags;
    // FLAGS is limited to 0..3, the two low bits, which also makes the cast to unsigned exact. N
    // may be any 32-bit value, negative ones included.
    if (!parse_number(a.v[0], x) || !parse_int32(a.v[1], n) || !parse_int(a.v[2], 0, 3, flags)) return false;
    bcd_round_digits(x, n, static_cast<unsigned>(flags), r);
    put_real(out, r, 0);
    return true;
}

// The direction is a word, turned into true for "up" and false for "down". The printed number is x
// as the call leaves it.
bool next_toward_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    bool up;
    if (!parse_number(a.v[0], x) || !parse_choice(a.v[1], "up", "down", up)) return false;
    bcd_next_toward(x, up);
    put_real(out, x, 0);
    return true;
}

// The first operand is the one printed, after the call has had the chance to change it; the
// reference value does not appear in the answer.
bool zero_if_negligible_op(const OpArgs& a, std::string& out) {
    BcdReal x, ref;
    if (!parse_number(a.v[0], x) || !parse_number(a.v[1], ref)) return false;
    bcd_zero_if_negligible(x, ref);
    put_real(out, x, 0);
    return true;
}

bool is_integer_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    if (!parse_number(a.v[0], x)) return false;
    put_bool(out, bcd_is_integer(x));
    return true;
}

// Prints the library's integer as it is, with no status after it.
bool parity_sign_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    if (!parse_number(a.v[0], x)) return false;
    put_int(out, bcd_parity_sign(x));
    return true;
}

// The number is read by parse_int32, so forms such as "1e3" or "5." are refused here although
// parse_number takes them.
bool from_int_op(const OpArgs& a, std::string& out) {
    std::int32_t n;
    if (!parse_int32(a.v[0], n)) return false;
    BcdReal r;
    bcd_from_int(n, r);
    put_real(out, r, 0);
    return true;
}

// The answer is a plain integer without a status, so the line alone does not tell whether the
// value was changed on the way.
bool to_int_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    if (!parse_number(a.v[0], x)) return false;
    put_int(out, bcd_to_int(x));
    return true;
}

// digits is a minimum width filled with zeros, not a limit: 0x2A with 8 digits gives "0000002A".
// The buffer holds the 16 digits a 64-bit value can need and the terminator. The cast matches
// %llX, as uint64_t may be a different type of the same size.
void put_hex(std::string& out, std::uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
    out += buf;
}

// hi is widened before the shift, because shifting a 32-bit value by 32 is undefined. It makes up
// the first 8 of the 16 digits.
void put_packed(std::string& out, PackedReal p) { put_hex(out, (static_cast<std::uint64_t>(p.hi) << 32) | p.lo, 16); }

// Needs exactly the given number of digits, in either case and without a "0x" prefix, since "x" is
// not a digit. "1F" is refused where 8 digits are expected; leading zeros must be typed.
bool parse_hex(const char* text, int digits, std::uint64_t& v) {
    v = 0;
    int n = 0;
    for (const char* p = text; *p != '\0'; ++p, ++n) {
        const char c = *p;
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return tool_error("not a hexadecimal word", text);
        // Extra digits are counted but not shifted in, so the text is checked to its end and then
        // refused for its length.
        if (n < digits) v = v << 4 | static_cast<std::uint64_t>(d);
    }
    if (n != digits) {
        std::fprintf(stderr, "zentra-bcd: expected %d hexadecimal digits: '%s'\n", digits, text);
        return false;
    }
    return true;
}

bool pack_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    if (!parse_number(a.v[0], x)) return false;
    put_packed(out, bcd_pack(x));
    return true;
}

// Splits the word as put_packed joins it: "0000000100000002" gives a low half of 2 and a high half
// of 1. The bits are not checked here, so the kind may be one that parse_number never produces,
// which real_text prints as "kind:N".
bool unpack_op(const OpArgs& a, std::string& out) {
    std::uint64_t w;
    if (!parse_hex(a.v[0], 16, w)) return false;
    put_real(out, bcd_unpack(PackedReal{static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(w >> 32)}), 0);
    return true;
}

// The status goes into the call together with x, and the answer is the packed word alone.
bool pack_result_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    int status;
    if (!parse_number(a.v[0], x) || !parse_status(a.v[1], status)) return false;
    put_packed(out, bcd_pack_result(x, status));
    return true;
}

bool bin_to_bcd8_op(const OpArgs& a, std::string& out) {
    // 64 bits are needed while parsing, because the upper bound 4294967295 does not fit in a
    // signed 32-bit integer.
    std::int64_t n;
    if (!parse_int(a.v[0], 0, UINT32_MAX, n)) return false;
    put_hex(out, bcd_bin_to_bcd8(static_cast<std::uint32_t>(n)), 8);
    return true;
}

// The argument is read as hexadecimal, so each typed character fills one 4-bit digit of the word:
// "00000042" is passed on as 0x42.
bool bcd8_to_bin_op(const OpArgs& a, std::string& out) {
    std::uint64_t w;
    if (!parse_hex(a.v[0], 8, w)) return false;
    put_int(out, bcd_bcd8_to_bin(static_cast<std::uint32_t>(w)));
    return true;
}

// format X MODE N [comma] [group] [dmy] [weekday], with the display's
// characters and limits.
bool format_op(const OpArgs& a, std::string& out) {
    BcdReal x;
    std::int64_t mode, decimals;
    // The upper bounds matter below: MODE shares a word with the flag bits, and N has to fit in
    // one byte of limits.
    if (!parse_number(a.v[0], x) || !parse_int(a.v[1], 0, 2, mode) || !parse_int(a.v[2], 0, 255, decimals))
        return false;
    bool comma = false, group = false, dmy = false, weekday = false;
    // Options may come in any order. Each name selects its own flag, and a flag that is already
    // set means the word was repeated.
    for (int k = 3; k < a.count; ++k) {
        const std::string option = a.v[k];
        bool* which = option == "comma"     ? &comma
                      : option == "group"   ? &group
                      : option == "dmy"     ? &dmy
                      : option == "weekday" ? &weekday
                                            : nullptr;
        if (which == nullptr || *which) return tool_error("unknown or repeated format option", a.v[k]);
        *which = true;
    }
    const std::uint32_t mark = comma ? ',' : '.';
    // With grouping the separator is whichever of "." and "," is not the decimal mark, so the two
    // cannot be the same. 0 stands for no grouping.
    const std::uint32_t separator = group ? (comma ? '.' : ',') : 0;
    // One character per byte, the decimal mark lowest, then the separator, "E" and the space. With
    // "group" alone this is 0x20452C2E.
    const std::uint32_t chars = mark | separator << 8 | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
    // The decimals go into the third byte, above the fixed 12 and 15: N = 2 gives 0x00020F0C.
    const std::uint32_t limits = 12u | 15u << 8 | static_cast<std::uint32_t>(decimals) << 16;
    const unsigned flags =
        static_cast<unsigned>(mode) | (dmy ? BCD_FMT_DAY_FIRST : 0u) | (weekday ? BCD_FMT_WEEKDAY : 0u);
    char text[64];
    const char* end = bcd_format(x, text, chars, limits, flags);
    // A null result prints the bare word null, which the quotes keep apart from formatted text.
    // They also make leading and trailing spaces visible. The length comes from end, so no
    // terminator is needed.
    if (end == nullptr) {
        out += "null";
    } else {
        out += '"';
        out.append(text, static_cast<std::size_t>(end - text));
        out += '"';
    }
    return true;
}

// run_operation checks the counts before calling a handler, and handlers index a.v relying on
// that. The minimum must therefore cover each argument read without a test of a.count, and the
// maximum bounds the optional ones. The usage text is shown to the user and not parsed, so it has
// to be kept in step by hand.
constexpr OpRow kRows[] = {
    {"add", 2, 2, binary<bcd_add>, "X Y"},
    {"sub", 2, 2, binary<bcd_sub>, "X Y"},
    {"mul", 2, 2, binary<bcd_mul>, "X Y"},
    {"div", 2, 2, binary<bcd_div>, "X Y"},
    {"add_wp", 2, 2, binary<bcd_add_wp>, "X Y"},
    {"sub_wp", 2, 2, binary<bcd_sub_wp>, "X Y"},
    {"mul_wp", 2, 2, binary<bcd_mul_wp>, "X Y"},
    {"div_wp", 2, 2, binary<bcd_div_wp>, "X Y"},
    {"add_trunc", 2, 2, binary<bcd_add_trunc>, "X Y"},
    {"sub_trunc", 2, 2, binary<bcd_sub_trunc>, "X Y"},
    {"round12", 1, 2, in_place_with_status<bcd_round12>, "X [STATUS]"},
    {"normalize", 1, 2, in_place_with_status<bcd_normalize>, "X [STATUS]"},
    {"half", 1, 1, unary<bcd_half>, "X"},
    {"double", 1, 1, unary<bcd_double>, "X"},
    {"negate", 1, 1, unary<bcd_negate>, "X"},
    {"abs", 1, 1, abs_op, "X"},
    {"int_part", 1, 1, unary<bcd_int_part>, "X"},
    {"frac_part", 1, 1, unary<bcd_frac_part>, "X"},
    {"ceil", 1, 1, unary<bcd_ceil>, "X"},
    {"mod", 2, 2, binary<bcd_mod>, "X Y"},
    {"round_digits", 3, 3, round_digits_op, "X N FLAGS"},
    {"next_toward", 2, 2, next_toward_op, "X up|down"},
    {"zero_if_negligible", 2, 2, zero_if_negligible_op, "X REF"},
    {"min", 2, 2, binary<bcd_min>, "X Y"},
    {"max", 2, 2, binary<bcd_max>, "X Y"},
    {"less", 2, 2, compare<bcd_less>, "X Y"},
    {"less_equal", 2, 2, compare<bcd_less_equal>, "X Y"},
    {"equal", 2, 2, compare<bcd_equal>, "X Y"},
    {"not_equal", 2, 2, compare<bcd_not_equal>, "X Y"},
    {"mag_less", 2, 2, compare<bcd_mag_less>, "X Y"},
    {"mag_less_equal", 2, 2, compare<bcd_mag_less_equal>, "X Y"},
    {"same_sign", 2, 2, compare<bcd_same_sign>, "X Y"},
    {"is_integer", 1, 1, is_integer_op, "X"},
    {"parity_sign", 1, 1, parity_sign_op, "X"},
    {"from_int", 1, 1, from_int_op, "N"},
    {"to_int", 1, 1, to_int_op, "X"},
    {"bin_to_bcd8", 1, 1, bin_to_bcd8_op, "N"},
    {"bcd8_to_bin", 1, 1, bcd8_to_bin_op, "HEX8"},
    {"pack", 1, 1, pack_op, "X"},
    {"unpack", 1, 1, unpack_op, "HEX16"},
    {"pack_result", 2, 2, pack_result_op, "X STATUS"},
    {"format", 3, 7, format_op, "X MODE N [comma] [group] [dmy] [weekday]"},
};

}  // namespace

// kRows has static storage, so the span stays valid after the return.
std::span<const OpRow> core_ops() { return kRows; }

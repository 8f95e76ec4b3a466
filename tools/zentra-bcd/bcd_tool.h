#pragma once
// zentra-bcd's operation table and the text forms of its arguments and
// results, shared by every ops_*.cpp file of the tool.
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "decimal/bcd_real.h"

struct OpArgs {
    const char* const* v;  // the arguments after the operation's name
    int count;
};

// Appends the result line (without the newline) to out. Returns false when
// an argument is malformed, after saying why on standard error.
using OpHandler = bool (*)(const OpArgs& args, std::string& out);

struct OpRow {
    const char* name;  // the library's name without "bcd_"
    int min_args;
    int max_args;
    OpHandler run;
    const char* usage;  // the arguments, as shown in messages
};

// Each ops_*.cpp file contributes one table; main searches them in turn.
std::span<const OpRow> core_ops();  // arithmetic, comparisons, packing, conversions
std::span<const OpRow> date_ops();  // the calendar
std::span<const OpRow> math_ops();  // the elementary functions

// Says why an argument was refused (on standard error); returns false so
// that a handler can `return tool_error(...)`.
bool tool_error(const char* what, const char* arg);

// Arguments. Each returns false (after tool_error) for malformed text.
// A number: optional "-", digits with an optional ".", an optional exponent
// ("E"/"e", optional sign), at most 15 significant digits, converted
// exactly; a trailing "d" tags a positive value KIND_DATE. Also "inf",
// "-inf", "nan" and "nan:C" (an invalid value carrying code C).
bool parse_number(const char* text, BcdReal& x);
bool parse_int(const char* text, std::int64_t lo, std::int64_t hi, std::int64_t& v);
bool parse_int32(const char* text, std::int32_t& v);
bool parse_status(const char* text, int& status);  // 0 .. 255
// One of two words: sets which to true for `yes`, false for `no`.
bool parse_choice(const char* text, const char* yes, const char* no, bool& which);
bool parse_angle_degrees(const char* text, bool& degrees);  // deg | rad
bool parse_day_first(const char* text, bool& day_first);  // dmy | mdy

// Results. A BcdReal prints as [-]D.DDDDDDDDDDDDDDE<exp>[d] (all 15 digits,
// guard digits included), "inf", "-inf", "nan" or "nan:C".
std::string real_text(const BcdReal& x);
// "<real> <status>": the common result line.
void put_real(std::string& out, const BcdReal& r, int status);
void put_bool(std::string& out, bool b);
void put_int(std::string& out, std::int64_t v);

// Rows for the library's common shapes: x -> r and x, y -> r (operands in
// the order written on the line), each printing "<real> <status>".
using UnaryOp = ErrorCode (*)(const BcdReal&, BcdReal&);
using BinaryOp = ErrorCode (*)(const BcdReal&, const BcdReal&, BcdReal&);

template <UnaryOp F>
bool unary(const OpArgs& a, std::string& out) {
    BcdReal x, r;
    if (!parse_number(a.v[0], x)) return false;
    put_real(out, r, F(x, r));
    return true;
}

template <BinaryOp F>
bool binary(const OpArgs& a, std::string& out) {
    BcdReal x, y, r;
    if (!parse_number(a.v[0], x) || !parse_number(a.v[1], y)) return false;
    put_real(out, r, F(x, y, r));
    return true;
}

// The operation and arguments of one request: at most this many arguments.
constexpr int TOOL_MAX_ARGS = 16;
// The result line of one operation (words[0] its name), or "error".
std::string run_operation(const char* const* words, int count);
// Reads one line into buf; false at the end of input. A line longer than
// 4096 bytes, or one holding a NUL byte, is read to its end and marked bad.
bool read_line(std::FILE* in, std::string& buf, bool& bad);
// The answer to a line read by read_line (whose words it cuts in place);
// false for a blank line, which asks nothing.
bool answer_line(std::string& line, bool bad, std::string& answer);

// The coprocess protocol of zentra-bcd: one operation a line, one answer a
// line.
#include <cstdio>
#include <cstring>

#include "bcd_tool.h"

namespace {

constexpr std::size_t MAX_LINE = 4096;

// The first match wins, in the order core, date, math, so a name repeated in a later table would
// not be reached. The result points into the table itself, not into the local span.
const OpRow* find_op(const char* name) {
    for (const auto table : {core_ops(), date_ops(), math_ops()})
        for (const OpRow& row : table)
            if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

}  // namespace

// words[0] must exist. For "add 1 2" count is 3, and the handler sees two arguments starting at
// "1".
std::string run_operation(const char* const* words, int count) {
    const OpRow* op = find_op(words[0]);
    if (op == nullptr) {
        tool_error("unknown operation", words[0]);
        return "error";
    }
    const OpArgs args{words + 1, count - 1};
    if (args.count < op->min_args || args.count > op->max_args) {
        std::fprintf(stderr, "zentra-bcd: usage: %s %s\n", op->name, op->usage);
        return "error";
    }
    std::string out;
    // Text a handler appended before failing is dropped here.
    return op->run(args, out) ? out : "error";
}

bool read_line(std::FILE* in, std::string& buf, bool& bad) {
    buf.clear();
    bad = false;
    int c;
    bool any = false;
    // c is an int so that the byte 0xFF stays distinct from EOF. A last line without a newline is
    // still returned, since characters were read.
    while ((c = std::getc(in)) != EOF) {
        any = true;
        if (c == '\n') return true;
        if (c == '\0') bad = true;
        // Reading goes on past the limit so that the tail of a long line is not taken for the next
        // request.
        if (buf.size() < MAX_LINE) buf += static_cast<char>(c);
        else bad = true;
    }
    return any;
}

bool answer_line(std::string& line, bool bad, std::string& answer) {
    char* words[TOOL_MAX_ARGS + 1];
    int count = 0;
    char* rest = nullptr;
    // The words point into line, so it must stay unchanged until the operation has run. Treating
    // "\r" as a separator accepts CRLF line ends.
    for (char* p = strtok_r(line.data(), " \t\r", &rest); p != nullptr; p = strtok_r(nullptr, " \t\r", &rest)) {
        // The array holds the name and 16 arguments; an 18th word makes the line bad instead of
        // overrunning it.
        if (count == TOOL_MAX_ARGS + 1) {
            bad = true;
            break;
        }
        words[count++] = p;
    }
    // A bad line without words, such as one of 5000 spaces, still gets an answer.
    if (count == 0 && !bad) return false;
    if (bad) {
        std::fprintf(stderr, "zentra-bcd: malformed line\n");
        answer = "error";
    } else {
        answer = run_operation(words, count);
    }
    return true;
}

// zentra-bcd: the decimal library on the command line. `zentra-bcd OP ARG...`
// runs one operation; without arguments it reads one operation a line from
// standard input and answers each with one flushed line, so that a script
// can drive it as a coprocess. Bad input gets the line "error" and a reason
// on standard error, never a crash.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bcd_tool.h"

namespace {

constexpr int kMaxArgs = 16;
constexpr std::size_t kMaxLine = 4096;

const OpRow* find_op(const char* name) {
    for (const auto table : {core_ops(), date_ops(), math_ops()})
        for (const OpRow& row : table)
            if (std::strcmp(row.name, name) == 0) return &row;
    return nullptr;
}

// The result line of one operation, or "error".
std::string run(const char* const* words, int count) {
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
    return op->run(args, out) ? out : "error";
}

void print_operations(std::FILE* out) {
    std::fprintf(out, "zentra-bcd: one operation a line, as 'add 1 2' or 'format 1234.5 0 12 group'.\n");
    for (const auto table : {core_ops(), date_ops(), math_ops()})
        for (const OpRow& row : table) std::fprintf(out, "  %s %s\n", row.name, row.usage);
}

// Reads one line into buf; false at the end of input. A line longer than
// kMaxLine, or one holding a NUL byte, is read to its end and marked bad.
bool read_line(std::string& buf, bool& bad) {
    buf.clear();
    bad = false;
    int c;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n') return true;
        if (c == '\0') bad = true;
        if (buf.size() < kMaxLine) buf += static_cast<char>(c);
        else bad = true;
    }
    return any;
}

int run_lines() {
    if (isatty(STDIN_FILENO)) print_operations(stderr);
    std::string line;
    bool bad;
    while (read_line(line, bad)) {
        char* words[kMaxArgs + 1];
        int count = 0;
        for (char* p = std::strtok(line.data(), " \t\r"); p != nullptr; p = std::strtok(nullptr, " \t\r")) {
            if (count == kMaxArgs + 1) {
                bad = true;
                break;
            }
            words[count++] = p;
        }
        if (count == 0 && !bad) continue;  // blank lines ask nothing
        std::string result;
        if (bad) {
            std::fprintf(stderr, "zentra-bcd: malformed line\n");
            result = "error";
        } else {
            result = run(words, count);
        }
        std::fputs(result.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return run_lines();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zentra-bcd %s\n", ZENTRA_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("usage: zentra-bcd OP ARG...   one operation\n"
                    "       zentra-bcd             one operation a line from standard input\n");
        print_operations(stdout);
        return 0;
    }
    if (argc - 1 > kMaxArgs + 1) {
        std::fprintf(stderr, "zentra-bcd: too many arguments\n");
        std::puts("error");
        return 1;
    }
    const std::string result = run(argv + 1, argc - 1);
    std::puts(result.c_str());
    return result == "error" ? 1 : 0;
}

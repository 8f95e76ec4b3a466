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

void print_operations(std::FILE* out) {
    std::fprintf(out, "zentra-bcd: one operation a line, as 'add 1 2' or 'format 1234.5 0 12 group'.\n");
    for (const auto table : {core_ops(), date_ops(), math_ops()})
        for (const OpRow& row : table) std::fprintf(out, "  %s %s\n", row.name, row.usage);
}

int run_lines() {
    if (isatty(STDIN_FILENO)) print_operations(stderr);
    std::string line;
    bool bad;
    while (read_line(stdin, line, bad)) {
        std::string result;
        if (!answer_line(line, bad, result)) continue;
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
        std::printf(
            "usage: zentra-bcd OP ARG...   one operation\n"
            "       zentra-bcd             one operation a line from standard input\n");
        print_operations(stdout);
        return 0;
    }
    if (argc - 1 > TOOL_MAX_ARGS + 1) {
        std::fprintf(stderr, "zentra-bcd: too many arguments\n");
        std::puts("error");
        return 1;
    }
    const std::string result = run_operation(argv + 1, argc - 1);
    std::puts(result.c_str());
    return result == "error" ? 1 : 0;
}

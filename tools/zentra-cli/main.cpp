// zentra-cli: the calculator without a window, for scripts, tests and people
// at a terminal. Keys come from the command line or standard input, one at a
// time, each followed by its display refresh, as if typed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"
#include "core/key_script.h"
#include "display_text.h"
#include "token_reader.h"
#include "shell/state_file.h"
#include "shell/state_file_claim.h"

namespace {

// Kept apart from status 1, which main returns for trouble with the state file.
constexpr int EXIT_BAD_INPUT = 2;

// Input that cannot be keyed ends the run before any later key and before
// the state file is written.
void refuse_if_failed(const TokenReader& tokens) {
    // No message means the input simply ended, and the caller carries on.
    if (tokens.error().empty()) return;
    // Sends out the trace of the keys already pressed before the message appears.
    std::fflush(stdout);
    std::fprintf(stderr, "zentra-cli: %s\n", tokens.error().c_str());
    // std::exit skips the destructors of main's locals but runs those of static objects, which is
    // how the claim on the state file is released from here.
    std::exit(EXIT_BAD_INPUT);
}

// Keys arrive one at a time, so while a key is handled nothing waits in the
// queue and nothing is held; wait_key takes the next token's key.
class CliHost : public CoreHost {
public:
    // Only a reference is kept, so the reader must outlive the host; main declares it first for
    // that reason.
    explicit CliHost(TokenReader& tokens) : tokens_(tokens) {}
    bool keyQueueEmpty() override { return true; }
    int keyQueuePeek() override { return -1; }
    int keyQueuePop() override { return -1; }
    // Draws on the same reader as main's loop, so a key taken here in the middle of a calculation
    // is not seen by the loop again.
    int waitKey() override {
        KeyCode code;
        if (tokens_.next(code)) return code;
        // Bad input ends the process here, inside the running key press. At a plain end of input
        // this returns and the core gets -1 for "no key".
        refuse_if_failed(tokens_);
        return -1;
    }
    std::uint64_t pressedKeys() override { return 0; }
    // Returns at once, so scripts and tests do not wait for the calculator's pauses.
    void sleepMs(int) override {}
    void setClockRate(std::uint32_t) override {}
    int readBatteryLevel() override { return 30; }
    bool hasExtendedFeatures() override { return true; }
    void setBlink(bool) override {}
    // Swaps the contents, not the roles: lcdImage() keeps returning front_, so a reference taken
    // before the swap stays valid and shows the other image afterwards.
    void swapLcdImages() override {
        const LcdImage t = front_;
        front_ = alternate_;
        alternate_ = t;
    }
    LcdImage& lcdImage() override { return front_; }

private:
    TokenReader& tokens_;
    LcdImage front_{};
    LcdImage alternate_{};
};

struct Options {
    std::string state_path;
    bool trace = false;
    bool indicators = false;
    bool lcd = false;
};

void print_help() {
    std::printf(
        "usage: zentra-cli [--state FILE] [--trace] [--indicators] [--lcd] [TOKEN...]\n"
        "       zentra-cli --help | --version\n"
        "\n"
        "Presses keys on the calculator one at a time, each followed by its display\n"
        "refresh, then prints the top line and the number line. Without TOKENs it\n"
        "reads whitespace-separated tokens from standard input (\"#\" starts a\n"
        "comment to the end of the line).\n"
        "\n"
        "Tokens:\n"
        "  @N             KeyCode N (0..255), pressed as a key from the key queue\n"
        "                 (a pending shift folds in)\n"
        "  NAME           a key name, case-insensitive, such as N, PV, RCL, Input, +/-,\n"
        "                 <-, Up, 7, /, Shift, ON, ., =, +, STO, EEX, Sin, Y^X, 1/X,\n"
        "                 nPr, Ans, RND (\"Shift\" is the shift key, code 30)\n"
        "  LABEL          a label the face prints, on a key or above it, or one word\n"
        "                 of a two-word label: CFj, BEG, BRKEVN, INS, x\xE2\x86\x94y, \xC3\xB7, \xC3\x97,\n"
        "                 \xE2\x88\x92, +/\xE2\x88\x92, e\xCB\xA3, x\xC2\xB2, \xE2\x88\x9Ax, y\xCB\xA3, x! "
        "(case-insensitive)\n"
        "  NUMBER         a number keyed as a person would: 12.5, -3, 1.5E-7\n"
        "                 (digits, radix key, +/- for the sign, Shift +/- for EEX)\n"
        "  ALIAS          one of:\n");
    for (int i = 0; i < KEY_ALIAS_COUNT; ++i) {
        const KeyCode code = KEY_ALIASES[i].code;
        std::string alias = KEY_ALIASES[i].alias;
        int width = 0;  // characters, not UTF-8 bytes
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "x\xC2\xB2" is three
        // bytes but counts as 2, so it gets 12 spaces of padding; a printf field width would count
        // bytes and misalign the column.
        for (unsigned char c : alias) width += (c & 0xC0) != 0x80;
        // An alias of 14 or more characters gets no padding. Without the test the negative
        // difference would become a huge size_t.
        alias.append(width < 14 ? static_cast<std::size_t>(14 - width) : 0, ' ');
        const char* name = key_name(code);
        std::printf("    %s @%-3d %s\n", alias.c_str(), code,
                    *name != '\0' ? display_to_utf8(name).c_str() : "(no name)");
    }
    std::printf(
        "\n"
        "Output: line 1 the top line, line 2 the number line; with --indicators a\n"
        "third line with indicators 625 624 633 632 631 630 629 628 627 626 (1 lit);\n"
        "with --lcd the 400 pixels of the display as text. --trace prints the same\n"
        "after every key, each block headed by a \"# key\" line. The calculator's\n"
        "glyphs print as UTF-8 symbols, its Latin-1 letters as themselves, codes\n"
        "below 32 (drawn blank) as spaces, the mark of an inverted top line as <01>\n"
        "at its start and any other byte as <XX>.\n"
        "\n"
        "--state FILE  start as the emulator starts, reading FILE when it exists,\n"
        "              and write FILE back after the keys (into a temporary file\n"
        "              that is then renamed over FILE). A FILE that is not a\n"
        "              calculator memory is kept aside under a dated name, and a\n"
        "              damaged one repaired with a copy of it kept the same way\n"
        "              (said on standard error); one that cannot be read, or is not\n"
        "              a regular file, is left alone and not written (exit status 1).\n"
        "              A link is followed only when it and its folder are yours\n"
        "              and nobody else may write in that folder, and only to a\n"
        "              calculator memory of your own (or to no file yet); anything\n"
        "              else is left alone and not written (exit status 1).\n"
        "              FILE is locked (FILE.lock) while zentra-cli runs; one that a\n"
        "              running calculator window or another zentra-cli holds is\n"
        "              refused before any key (exit status 1).\n"
        "\n"
        "An unknown token, a number that needs more than 64 key presses or a NUL\n"
        "byte on standard input stops the run: a message on standard error, exit\n"
        "status 2, no later key pressed and the state file left as it was.\n");
}

void print_display(const CalcState& state, const Options& options) {
    // One byte more than the field, so that a text filling its whole field still ends in the NUL
    // that display_to_utf8 stops at.
    char top[TOP_TEXT_SIZE + 1];
    char bottom[BOTTOM_TEXT_SIZE + 1];
    std::memcpy(top, state.top_text, TOP_TEXT_SIZE);
    top[TOP_TEXT_SIZE] = '\0';
    std::memcpy(bottom, state.bottom_text, BOTTOM_TEXT_SIZE);
    bottom[BOTTOM_TEXT_SIZE] = '\0';
    std::printf("%s\n%s\n", display_to_utf8(top).c_str(), display_to_utf8(bottom).c_str());
    // The pixels come from the bound host and not from state, so core_bind_host must have run
    // before this.
    if (options.indicators) std::printf("%s\n", indicator_text(core_host().lcdImage()).c_str());
    // lcd_text ends its own last line, hence no newline here.
    if (options.lcd) std::printf("%s", lcd_text(core_host().lcdImage()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> tokens;
    int i = 1;
    // Options are read only up to the first argument that is not one. In "N --trace" the second
    // word is therefore handed to the token reader as a key, not taken as an option.
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            print_help();
            return 0;
        } else if (arg == "--version") {
            std::printf("zentra-cli %s\n", ZENTRA_VERSION);
            return 0;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--indicators") {
            options.indicators = true;
        } else if (arg == "--lcd") {
            options.lcd = true;
        } else if (arg == "--state") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zentra-cli: --state needs a file name\n");
                return EXIT_BAD_INPUT;
            }
            // Takes the next argument whatever it looks like, so a file name may begin with "--".
            options.state_path = argv[++i];
        } else if (arg == "--") {
            // Skips the "--" itself; all that follows is keys.
            ++i;
            break;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            std::fprintf(stderr, "zentra-cli: unknown option \"%s\" (see zentra-cli --help)\n", arg.c_str());
            return EXIT_BAD_INPUT;
        } else {
            // A single dash lands here, so "-3" starts the tokens as a negative number; only "-h"
            // is caught earlier.
            break;
        }
    }
    for (; i < argc; ++i) tokens.emplace_back(argv[i]);

    // With no tokens left on the command line the vector is empty, and that is what makes the
    // reader turn to standard input.
    TokenReader stream(std::move(tokens), std::cin);
    CliHost host(stream);
    core_bind_host(&host);

    static CalcState state;  // zero bytes, as the emulator's blank record
    state_start(state);
    // The emulator's own reader: a file that is no calculator record is moved
    // aside under a dated name, a damaged one repaired, and state_after_load
    // runs on what is taken; an unreadable or special file is left alone.
    ignoreFileSizeSignal();
    // Stays at its default without --state, and is consulted at the end only when a path was
    // given.
    StateFileReport loaded;
    static std::optional<StateFileClaim> claim;  // static: released on every exit
    if (!options.state_path.empty()) {
        // A memory a running window holds is its own: writing it here would be
        // lost at the window's next save, or overwrite what it keeps.
        claim.emplace(options.state_path);
        // Only Held stops the run; any other outcome goes on to openStateFile.
        if (claim->outcome() == StateFileClaim::Outcome::Held) {
            std::fprintf(stderr, "zentra-cli: %s is in use by %s; nothing was keyed\n", options.state_path.c_str(),
                         describeLockHolder(claim->holder()).c_str());
            return 1;
        }
        loaded = openStateFile(options.state_path, state);
        const std::string notice = stateFileNotice(loaded, options.state_path);
        // A notice does not end the run. The keys are still pressed and the display printed, and
        // loaded.mayWrite() decides at the end whether the file is written.
        if (!notice.empty()) std::fprintf(stderr, "zentra-cli: %s\n", notice.c_str());
    }
    // Set after loading, because a record read from the file could overwrite a flag set earlier.
    flag_set(state, FLAG_HOSTED);
    // Without any key this is the only refresh before the final print.
    display_refresh(state, true);

    KeyCode code;
    // key_press may itself take further keys through CliHost::waitKey, so one pass can use up
    // several codes. A trace block then names only the key that began the pass.
    while (stream.next(code)) {
        key_press(state, code);
        display_refresh(state, false);
        if (options.trace) {
            std::printf("# key @%d %s\n", code, display_to_utf8(key_name(code)).c_str());
            print_display(state, options);
        }
    }
    // The loop ends in the same way for finished and for bad input, and this call tells them
    // apart. It has to come before the final print and the write below.
    refuse_if_failed(stream);
    print_display(state, options);
    // Puts the display output ahead of any message about the write.
    std::fflush(stdout);

    if (!options.state_path.empty()) {
        if (!loaded.mayWrite()) return 1;  // said at the start
        // Reached only when all input was keyed, so the file receives the state after the last
        // key.
        const StateWriteResult written = writeStateFile(options.state_path, state);
        if (!written) {
            std::fprintf(stderr, "zentra-cli: %s\n", written.describe(options.state_path).c_str());
            return 1;
        }
    }
    // The host is a local of main, so the core lets go of it before it is destroyed.
    core_bind_host(nullptr);
    return 0;
}

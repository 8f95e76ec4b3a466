/*
 * Turns words from the command line or a stream into single key codes. TokenReader::next hands out
 * queued codes and, when there are none, fetches a token and has key_script_token translate it.
 * The first failure is stored, empties both queues and makes every later call return false.
 */
#include "token_reader.h"

#include "core/key_script.h"

namespace {

constexpr std::size_t ECHO_CHARACTERS = 40;

// The range from '\t' to '\r' includes the carriage return, so lines ending in CR LF leave none on
// their last token.
bool is_blank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The length of the UTF-8 sequence that starts at s[i], or 0 when none does.
std::size_t utf8_length(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of the token counts as none, and its bytes are then shown in
    // hex.
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::string token_echo(const std::string& token) {
    std::string out = "\"";
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < token.size() && characters < ECHO_CHARACTERS) {
        const auto c = static_cast<unsigned char>(token[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t n = c >= 0x80 ? utf8_length(token, i) : 0; n != 0) {
            out.append(token, i, n);
            i += n;
        } else {
            static constexpr char HEX[] = "0123456789ABCDEF";
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
            ++i;
        }
        // A \xHH escape counts as one character, though it prints four.
        ++characters;
    }
    out += '"';
    if (i < token.size()) out += "... (" + std::to_string(token.size()) + " bytes)";
    return out;
}

// from_stream_ looks at the member args_, not the moved-from parameter. This relies on args_ being
// declared before it in the class.
TokenReader::TokenReader(std::vector<std::string> args, std::istream& in)
    : args_(std::move(args)), in_(in), from_stream_(args_.empty()) {}

// Returns false so that callers can write "return fail(...)".
bool TokenReader::fail(std::string message) {
    error_ = std::move(message);
    codes_.clear();
    line_tokens_.clear();
    return false;
}

bool TokenReader::next(KeyCode& code) {
    if (!error_.empty()) return false;
    // A loop, because a token may yield no codes; the next one is then fetched.
    while (codes_.empty()) {
        std::string token;
        if (!next_token(token)) return false;
        KeyCode buffer[KEY_SCRIPT_MAX_CODES];
        const int n = key_script_token(token.c_str(), buffer, KEY_SCRIPT_MAX_CODES);
        if (n == KEY_SCRIPT_TOO_LONG)
            return fail("number " + token_echo(token) + " is too long: it needs more than " +
                        std::to_string(KEY_SCRIPT_MAX_CODES) + " key presses");
        if (n < 0) return fail("unknown token " + token_echo(token) + " (see zentra-cli --help)");
        // One token can queue many codes, which leave one per call.
        codes_.insert(codes_.end(), buffer, buffer + n);
    }
    code = codes_.front();
    codes_.pop_front();
    return true;
}

bool TokenReader::next_token(std::string& token) {
    if (!from_stream_) {
        if (next_arg_ >= args_.size()) return false;
        token = args_[next_arg_++];
        // An argument cannot hold a NUL; c_str() above sees all of it.
        return true;
    }
    while (line_tokens_.empty()) {
        // Read only once the previous line's tokens are used up, so keys typed at a terminal act
        // line by line.
        std::string line;
        if (!std::getline(in_, line)) return false;
        ++line_number_;
        // A NUL would silently end the token at it: the input is binary.
        if (line.find('\0') != std::string::npos)
            return fail("standard input holds a NUL byte (line " + std::to_string(line_number_) +
                        "): binary input is refused");
        // Cuts even inside a word: "7#x" keys 7. Command-line arguments do not pass through here.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && is_blank(static_cast<unsigned char>(line[i]))) ++i;
            std::size_t j = i;
            while (j < line.size() && !is_blank(static_cast<unsigned char>(line[j]))) ++j;
            // After trailing blanks i and j both stand at the end, and no empty token is queued.
            // "7 + " gives "7" and "+" only.
            if (j > i) line_tokens_.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    token = std::move(line_tokens_.front());
    line_tokens_.pop_front();
    return true;
}

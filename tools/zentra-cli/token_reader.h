#pragma once
// zentra-cli's input: tokens from the command line or, without any, from a
// text stream ("#" starts a comment to the end of the line), each turned
// into the key codes it names. Input that cannot be keyed ends the reading
// with a message that says what is wrong.
#include <cstddef>
#include <deque>
#include <istream>
#include <string>
#include <vector>

#include "core/key_codes.h"

// The token as a message shows it: bytes outside printable ASCII and UTF-8
// as \xHH, and cut to its first 40 characters ("...", and the token's length
// in bytes, mark the cut).
std::string token_echo(const std::string& token);

class TokenReader {
public:
    // Reads args when there are any, else the stream.
    TokenReader(std::vector<std::string> args, std::istream& in);

    // The next code; false at the end of the input or at input that cannot
    // be keyed (then error() says why).
    bool next(KeyCode& code);
    const std::string& error() const { return error_; }

private:
    bool next_token(std::string& token);
    bool fail(std::string message);

    std::vector<std::string> args_;
    std::size_t next_arg_ = 0;
    std::istream& in_;
    bool from_stream_;
    long line_number_ = 0;
    std::deque<std::string> line_tokens_;
    std::deque<KeyCode> codes_;
    std::string error_;
};

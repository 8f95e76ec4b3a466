// zentra-cli's token reader on any standard input: every token becomes key
// codes or a refusal whose message stays short, however long the token.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "token_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TokenReader reader({}, in);
    KeyCode code;
    while (reader.next(code))
        if (code < 0 || code >= KEY_CODE_COUNT) std::abort();
    if (reader.error().size() > 300) std::abort();
    return 0;
}

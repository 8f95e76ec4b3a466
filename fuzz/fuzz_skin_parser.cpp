// The skin parser on any text, then the lookups the window makes with what
// it parsed.
#include <cstdint>
#include <string_view>

#include "shell/skin_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Skin skin;
    parseSkin(text, "fuzz", "/nonexistent", skin, [](const std::filesystem::path&) { return true; });
    for (int y = -1; y < 600; y += 37)
        for (int x = -1; x < 400; x += 23) hitTest(skin, x, y);
    for (int vk = 0; vk < 256; vk += 7) {
        lookupKeyboard(skin, vk, false);
        lookupKeyboard(skin, vk, true);
    }
    return 0;
}

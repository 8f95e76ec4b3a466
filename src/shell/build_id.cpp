/*
 * Turns build numbers into the version texts, in lower-case hex or by a fixed format.
 */
#include "shell/build_id.h"

#include <cstdio>

namespace {

std::string hex(std::uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", v);
    return text;
}

}  // namespace

std::string updateVersionText(std::uint64_t buildId) {
    std::uint64_t v = buildId;
    // Nonzero low 12 bits move everything up one hex digit: 0x0123456789ABCDEF gives h =
    // 0x12345678 and the text 5678_12_34.
    if ((v & 0xFFF) != 0) v <<= 4;
    const auto h = static_cast<std::uint32_t>(v >> 32);
    return hex(h & 0xFFFF) + "_" + hex(h >> 24) + "_" + hex((h >> 16) & 0xFF);
}

std::string aboutVersionLine() {
    char text[64];
    std::snprintf(text, sizeof text, ABOUT_VERSION_FORMAT, ABOUT_VERSION_PARTS[0], ABOUT_VERSION_PARTS[1],
                  ABOUT_VERSION_PARTS[2], ABOUT_REVISION);
    return text;
}

#pragma once
// The emulator's build identifier and the texts derived from it: what the
// test interface reports and what the update check compares.
#include <cstdint>
#include <string>

constexpr std::uint64_t BUILD_ID = 0x7121020120000001ull;

// The update check's version text: when the low 12 bits are not all zero the
// identifier is shifted left by 4 (top bits dropped); of its upper 32 bits H,
// the lower-case hexadecimal digits of H's low 16 bits, "_", of bits 31..24,
// "_", of bits 23..16. 2012_12_10 for BUILD_ID.
std::string updateVersionText(std::uint64_t buildId);

// The About box's version line.
constexpr const char* ABOUT_VERSION_FORMAT = "Version %x %x %x. Rev:%d";
constexpr int ABOUT_VERSION_PARTS[3] = {0x2012, 0x12, 0x10};
constexpr int ABOUT_REVISION = 19045;
std::string aboutVersionLine();

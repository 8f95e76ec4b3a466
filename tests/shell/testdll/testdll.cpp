// A test library as a test station would ship one: the four exports the
// emulator binds, and show(), which asks the calculator for its
// identification through the two callbacks and keeps the answer for the
// tests (testdll_last_reply).
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) int (*LocalEmuRead)(unsigned char*, int, int) = nullptr;
__attribute__((visibility("default"))) void (*LocalEmuWrite)(const unsigned char*, int) = nullptr;
__attribute__((visibility("default"))) const char* EmulatorNameString = nullptr;

__attribute__((visibility("default"))) unsigned char testdll_last_reply[32];
__attribute__((visibility("default"))) int testdll_last_reply_size = 0;
__attribute__((visibility("default"))) int testdll_show_calls = 0;

__attribute__((visibility("default"))) void show() {
    ++testdll_show_calls;
    testdll_last_reply_size = 0;
    if (LocalEmuRead == nullptr || LocalEmuWrite == nullptr) return;
    const unsigned char identify = 133;
    LocalEmuWrite(&identify, 1);
    testdll_last_reply_size = LocalEmuRead(testdll_last_reply, 19, 2000);
}
}

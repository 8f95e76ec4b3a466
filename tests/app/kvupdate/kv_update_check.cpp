// A stand-in for the maker's update-check library: records what it was
// asked, for the window's tests.
#include <cstring>

extern "C" {

__attribute__((visibility("default"))) int kv_calls = 0;
__attribute__((visibility("default"))) int kv_product = 0;
__attribute__((visibility("default"))) int kv_mode = 0;
__attribute__((visibility("default"))) int kv_language = 0;
__attribute__((visibility("default"))) char kv_path[128];
__attribute__((visibility("default"))) char kv_version[32];

__attribute__((visibility("default"))) int KvUpdateCheck(int product, const char* path, const char* version, int mode,
                                                         int language) {
    ++kv_calls;
    kv_product = product;
    kv_mode = mode;
    kv_language = language;
    std::strncpy(kv_path, path, sizeof kv_path - 1);
    std::strncpy(kv_version, version, sizeof kv_version - 1);
    return 0;
}
}

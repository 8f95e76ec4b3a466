#pragma once
// The update check: a call into the maker's update-check library, once at
// start-up (automatic) and from the menu (manual). The library does all the
// work and the talking; without it the check does nothing. The emulator
// itself never goes on the network.
#include <QString>
#include <string>

#ifdef _WIN32
constexpr const char* UPDATE_LIBRARY_NAME = "KvUpdateCheck.dll";
#else
constexpr const char* UPDATE_LIBRARY_NAME = "libKvUpdateCheck.so";
#endif
constexpr const char* UPDATE_FUNCTION = "KvUpdateCheck";
constexpr const char* UPDATE_PRODUCT_PATH = "/pub/calculators/Zentra/Zentra_Virtual_Calculator.exe";
constexpr int UPDATE_PRODUCT = 21;
constexpr int UPDATE_MODE_AUTOMATIC = 9;
constexpr int UPDATE_MODE_MANUAL = 12;
constexpr int UPDATE_LANGUAGE = 1033;  // English (United States)

// int KvUpdateCheck(int product, const char* path, const char* version, int mode, int language)
using UpdateCheckFunction = int (*)(int, const char*, const char*, int, int);

class UpdateCheck {
public:
    explicit UpdateCheck(QString library = UPDATE_LIBRARY_NAME) : library_(std::move(library)) {}
    // Calls the library when it is there; its answer is not used. false when
    // there was nothing to call.
    bool run(bool automatic) const;
    // The version text handed over: 2012_12_10.
    static std::string versionText();

private:
    QString library_;
};

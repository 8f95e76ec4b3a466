/*
 * Loads the update library when a check is asked for, looks up its one function and calls it with
 * the fixed product values and this build's version.
 */
#include "update_check.h"

#include <QLibrary>

#include "shell/build_id.h"

std::string UpdateCheck::versionText() { return updateVersionText(BUILD_ID); }

bool UpdateCheck::run(bool automatic) const {
    QLibrary library(library_);
    if (!library.load()) return false;
    auto check = reinterpret_cast<UpdateCheckFunction>(library.resolve(UPDATE_FUNCTION));
    if (check == nullptr) return false;
    // Held in a local so that c_str() stays valid during the call.
    const std::string version = versionText();
    check(UPDATE_PRODUCT, UPDATE_PRODUCT_PATH, version.c_str(), automatic ? UPDATE_MODE_AUTOMATIC : UPDATE_MODE_MANUAL,
          UPDATE_LANGUAGE);
    return true;  // QLibrary keeps it loaded for the process
}

/*
 * Follows the state file's path link by link to the file that reading and saving then work on. On
 * POSIX systems each link must pass an ownership and folder check before its target is read. The
 * route ends at the first path that is no link, even a missing one, or stops with an error.
 */
#include "shell/state_file_links.h"

#include "shell/state_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr int MAX_LINKS = 40;

#ifndef _WIN32
// Whether the user may trust a link: its owner and its folder's owner are the
// user or root, and nobody else may write in the folder.
std::error_code trustLink(const fs::path& link, const struct stat& link_info) {
    const uid_t user = ::geteuid();
    const auto trusted = [user](uid_t owner) { return owner == user || owner == 0; };
    if (!trusted(link_info.st_uid)) return StateWriteError::LinkOfAnotherUser;
    const fs::path folder = link.has_parent_path() ? link.parent_path() : fs::path(".");
    struct stat folder_info {};
    if (::stat(folder.c_str(), &folder_info) != 0) return {errno, std::generic_category()};
    // Only the mode bits count, so a sticky folder with mode 1777 is refused too.
    if ((folder_info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return StateWriteError::LinkInSharedFolder;
    if (!trusted(folder_info.st_uid)) return StateWriteError::LinkOfAnotherUser;
    return {};
}
#endif

}  // namespace

StateFileRoute routeStateFile(const fs::path& path) {
    StateFileRoute route;
    fs::path current = path;
    // With a limit of 40, a chain of 40 links still reaches its file in the last round; a 41st
    // link ends in TooManyLinks.
    for (int hops = 0; hops <= MAX_LINKS; ++hops) {
#ifndef _WIN32
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            route.file = current;  // missing, or no link: the end
            return route;
        }
        if ((route.error = trustLink(current, info))) return route;
#else
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            route.file = current;
            return route;
        }
#endif
        const fs::path target = fs::read_symlink(current, route.error);
        if (route.error) return route;
        route.linked = true;
        // A relative target counts from the link's own folder: a/state.bin pointing to ../b/x
        // becomes a/../b/x.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    route.error = StateWriteError::TooManyLinks;
    return route;
}

#pragma once
// Where a state file's path leads, and whether its links may be followed.
// A link is followed only when nobody but the user (or root) could have put
// it there: the link belongs to the user or to root, and so does the folder
// holding it, which nobody else may write in. Otherwise another user could
// point the calculator's memory at a file of the user's (a link planted in a
// shared folder such as /tmp) and have it read, moved aside or replaced.
// The kernel's protected-symlinks rule guards only links it follows itself,
// not those a program reads and follows by hand as the writer here must.
#include <filesystem>
#include <system_error>

struct StateFileRoute {
    std::filesystem::path file;  // where the path leads: the path itself, or the end of its links
    bool linked = false;  // reached through at least one link
    // Empty, a refused link (StateWriteError::LinkInSharedFolder,
    // LinkOfAnotherUser), TooManyLinks, or the system's error.
    std::error_code error;
};

// Follows path's links (relative ones from their folder), up to 40. The
// result need not exist.
StateFileRoute routeStateFile(const std::filesystem::path& path);

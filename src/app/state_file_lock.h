#pragma once
// Each running calculator window owns its state file through a lock file
// beside it, so that two windows never overwrite each other's memory: the
// first takes ZentraState.bin, a second ZentraState_1.bin, and so on. A lock
// left by a program that is no longer running is taken over.
#include <QLockFile>
#include <filesystem>
#include <memory>

struct ClaimedStateFile {
    std::filesystem::path path;  // empty when every numbered file is in use
    std::unique_ptr<QLockFile> lock;  // held while the window runs; null when no lock could be made
    int number = 0;  // n of numberedStateFile(first, n); the test socket takes the same
};

// The lowest-numbered file of first (numberedStateFile) whose lock this
// process can take. When the folder cannot hold a lock file at all, first
// itself, unlocked (its saves will fail and say why).
ClaimedStateFile claimStateFile(const std::filesystem::path& first);

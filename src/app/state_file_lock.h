#pragma once
// Each running calculator window owns its state file through a lock file
// beside it, so that two windows never overwrite each other's memory: the
// first takes ZentraState.bin, a second ZentraState_1.bin, and so on. A lock
// that nobody holds (its owner ended without removing it, or a power cut left
// it empty) is taken over.
#include <QLockFile>
#include <filesystem>
#include <memory>
#include <string>

struct ClaimedStateFile {
    std::filesystem::path path;  // empty when every numbered file is in use
    std::unique_ptr<QLockFile> lock;  // held while the window runs; null when no lock could be made
    int number = 0;  // n of numberedStateFile(first, n); the test socket takes the same
    // Why the first file was passed over, for the user: "ZentraState.bin is in
    // use by ... ; this window keeps its memory in ZentraState_1.bin." Empty
    // when the first file was taken.
    std::string passedOver;
};

// The lowest-numbered file of first (numberedStateFile) whose lock this
// process can take. When the folder cannot hold a lock file at all, first
// itself, unlocked (its saves will fail and say why).
ClaimedStateFile claimStateFile(const std::filesystem::path& first);

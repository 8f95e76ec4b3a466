#pragma once
// Where the program looks for its skins: beside the program, then the
// installed data folder (share/zentra/skins, reached by a path relative to
// the program, so that an installed tree works wherever it is copied), then,
// for a program run from its build folder, the folder named in the marker
// file that the build writes beside the built program (and never installs).
#include <filesystem>
#include <vector>

// The marker file's name: one line, the source tree's skins folder.
inline constexpr const char* SOURCE_SKINS_MARKER = "source-skins.txt";

std::vector<std::filesystem::path> skinFoldersFor(const std::filesystem::path& programDir);
std::vector<std::filesystem::path> defaultSkinFolders();

// Where the guides are looked for: beside the program, the installed data
// folder (<prefix>/share/zentra/guide), then, for a build run from its build
// folder, the source tree's docs/guide/.
std::vector<std::filesystem::path> guideFoldersFor(const std::filesystem::path& programDir);
std::vector<std::filesystem::path> defaultGuideFolders();

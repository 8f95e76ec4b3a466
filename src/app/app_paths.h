#pragma once
// Where the program looks for its skins: beside the program, then the
// installed data folder (<prefix>/share/zentra/skins), then, for a build
// run from its build folder, the source tree's skins/.
#include <filesystem>
#include <vector>

std::vector<std::filesystem::path> defaultSkinFolders();

// Where the guides are looked for: beside the program, the installed data
// folder (<prefix>/share/zentra/guide), then, for a build run from its build
// folder, the source tree's docs/guide/.
std::vector<std::filesystem::path> defaultGuideFolders();

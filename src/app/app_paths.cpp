#include "app_paths.h"

#include <QCoreApplication>
#include <fstream>
#include <string>

// ZENTRA_DATA_FROM_PROGRAM, the installed data folder relative to the
// installed program (such as "../share/zentra"), comes from the build's
// install layout.

std::vector<std::filesystem::path> skinFoldersFor(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> folders{
        programDir,
        (programDir / ZENTRA_DATA_FROM_PROGRAM / "skins").lexically_normal(),
    };
    std::ifstream marker(programDir / kSourceSkinsMarker);
    std::string line;
    if (marker && std::getline(marker, line) && !line.empty()) folders.emplace_back(line);
    return folders;
}

std::vector<std::filesystem::path> defaultSkinFolders() {
    return skinFoldersFor(QCoreApplication::applicationDirPath().toStdString());
}

// The guides: beside the program, in the installed data folder, and for a
// program run from its build folder, in the source tree the marker names
// (its skins folder's sibling docs/guide).
std::vector<std::filesystem::path> guideFoldersFor(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> folders{
        programDir,
        (programDir / ZENTRA_DATA_FROM_PROGRAM / "guide").lexically_normal(),
    };
    std::ifstream marker(programDir / kSourceSkinsMarker);
    std::string line;
    if (marker && std::getline(marker, line) && !line.empty())
        folders.emplace_back((std::filesystem::path(line).parent_path() / "docs" / "guide").lexically_normal());
    return folders;
}

std::vector<std::filesystem::path> defaultGuideFolders() {
    return guideFoldersFor(QCoreApplication::applicationDirPath().toStdString());
}

#include "app_paths.h"

#include <QCoreApplication>
#include <fstream>
#include <string>

// ZENTRA_DATA_FROM_PROGRAM, the installed data folder relative to the
// installed program (such as "../share/zentra"), comes from the build's
// install layout.

namespace {

// The source tree's skins folder that the marker beside a program run from
// its build folder names; empty for an installed program.
std::filesystem::path sourceSkins(const std::filesystem::path& programDir) {
    std::ifstream marker(programDir / SOURCE_SKINS_MARKER);
    std::string line;
    if (marker && std::getline(marker, line)) return line;
    return {};
}

}  // namespace

std::vector<std::filesystem::path> skinFoldersFor(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> folders{
        programDir,
        (programDir / ZENTRA_DATA_FROM_PROGRAM / "skins").lexically_normal(),
    };
    if (const std::filesystem::path source = sourceSkins(programDir); !source.empty()) folders.push_back(source);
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
    if (const std::filesystem::path source = sourceSkins(programDir); !source.empty())
        folders.push_back((source.parent_path() / "docs" / "guide").lexically_normal());
    return folders;
}

std::vector<std::filesystem::path> defaultGuideFolders() {
    return guideFoldersFor(QCoreApplication::applicationDirPath().toStdString());
}

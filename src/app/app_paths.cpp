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

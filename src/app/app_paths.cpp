#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>

std::vector<std::filesystem::path> defaultSkinFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    std::vector<std::filesystem::path> folders{
        programDir.toStdString(),
        QDir(programDir + "/../share/zentra/skins").absolutePath().toStdString(),
    };
#ifdef ZENTRA_SOURCE_SKINS
    folders.emplace_back(ZENTRA_SOURCE_SKINS);
#endif
    return folders;
}

std::vector<std::filesystem::path> defaultGuideFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    std::vector<std::filesystem::path> folders{
        programDir.toStdString(),
        QDir(programDir + "/../share/zentra/guide").absolutePath().toStdString(),
    };
#ifdef ZENTRA_SOURCE_GUIDE
    folders.emplace_back(ZENTRA_SOURCE_GUIDE);
#endif
    return folders;
}

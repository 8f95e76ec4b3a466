// Where the program finds its skins: in an installed tree laid out by the
// build's install folders, wherever that tree lies, and, beside a program in
// its build folder, through the marker file the build writes there.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "app_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(SkinFolders, FindTheInstalledSkinsRelativeToTheProgramAndTheBuildMarker) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path root = scratch.path().toStdString();
    const fs::path bin = root / "moved" / ZENTRA_INSTALL_BINDIR;
    const fs::path skins = root / "moved" / ZENTRA_INSTALL_DATADIR / "zentra" / "skins";
    fs::create_directories(bin);
    fs::create_directories(skins);

    std::vector<fs::path> folders = skinFoldersFor(bin);
    ASSERT_EQ(folders.size(), 2u) << "no marker, no third folder";
    EXPECT_EQ(folders[0], bin);
    EXPECT_TRUE(fs::exists(folders[1]) && fs::equivalent(folders[1], skins)) << folders[1];

    std::ofstream(bin / SOURCE_SKINS_MARKER) << "/somewhere/source/skins\n";
    folders = skinFoldersFor(bin);
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[2], fs::path("/somewhere/source/skins"));
}

}  // namespace

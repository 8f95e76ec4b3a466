// The skin file grammar, its error numbers and the lookups the window uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "shell/skin_file.h"

namespace fs = std::filesystem;

namespace {

// Pictures named "face.bmp" (and "face.bmp " with its trailing space) load;
// everything else fails.
bool face_only(const fs::path& p) { return p.filename() == "face.bmp"; }

// Parses text as a skin named "test" in the folder /skins. face_only decides by the file name
// whether a picture loads, so no file on disk is needed. The skin comes back whether or not the
// parse failed; callers look at its error before they rely on the rest.
Skin parse(const std::string& text) {
    Skin skin;
    parseSkin(text, "test", "/skins", skin, face_only);
    return skin;
}

// For cases where just the error number matters; 0 means the text was accepted.
int error_of(const std::string& text) { return parse(text).error; }

// The smallest key area line. A text without a key area ends in SKIN_ERR_NO_KEY, so tests of other
// keywords add this line to keep that error out of their way. It ends in a newline, so further
// lines can be appended directly.
const std::string KEY = "key=0,0,0,10,10\n";

}  // namespace

// Runs one text through the keywords in both spellings. Case matters: "screen" places the LCD on
// the face while "SCREEN" gives the size of the copied picture, and "poly" and "POLY" fill two
// separate sets of pixel shapes.
TEST(SkinFile, ParsesEveryKeyword) {
    const Skin skin = parse(
        "# a comment line\n"
        "picture=face.bmp\n"
        "size=284, 505\n"
        "screen=30,70,220,65   # trailing comment\n"
        "SCREEN=660,195\n"
        "border=0,10, 10,0, 20,10 ,10,20\n"
        "screenfore=102030\n"
        "screenback=aBcDeF\n"
        "mright=30\n"
        "mmiddle=-7\n"
        "key=19, 10,20,40,50 {55, 103, 1055},1,2\n"
        "key=-1,5,5,1,1\n"
        "poly=5 {0,0, 2,0, 1,1} {3,3 4,4 5,3}\n"
        "POLY=-0 1,2,3,4,5,6\n");
    // Stops here on a failure, because a failed parse empties the skin and the indexing of
    // keyAreas further down would then read past the end.
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(skin.name, "test");
    // The picture's name is taken relative to the folder handed to the parser.
    EXPECT_EQ(skin.picture, fs::path("/skins/face.bmp"));
    EXPECT_EQ(skin.width, 284);
    EXPECT_EQ(skin.height, 505);
    EXPECT_EQ(skin.lcdX, 30);
    EXPECT_EQ(skin.lcdY, 70);
    EXPECT_EQ(skin.lcdWidth, 220);
    EXPECT_EQ(skin.lcdHeight, 65);
    EXPECT_EQ(skin.copyWidth, 660);
    EXPECT_EQ(skin.copyHeight, 195);
    // The text spreads blanks unevenly around the commas on purpose; the points must come out in
    // pairs all the same, in the order given.
    EXPECT_EQ(skin.border, (std::vector<SkinPoint>{{0, 10}, {10, 0}, {20, 10}, {10, 20}}));
    // Colours are six hex digits without a prefix, and upper and lower case digits may be mixed.
    EXPECT_EQ(skin.foreColour, 0x102030u);
    EXPECT_EQ(skin.backColour, 0xABCDEFu);
    EXPECT_EQ(skin.rightButtonKey, 30);
    EXPECT_EQ(skin.middleButtonKey, -7);
    ASSERT_EQ(skin.keyAreas.size(), 2u);
    const KeyArea& a = skin.keyAreas[0];
    EXPECT_EQ(a.code, 19);
    EXPECT_EQ(a.left, 10);
    EXPECT_EQ(a.top, 20);
    EXPECT_EQ(a.right, 40);
    EXPECT_EQ(a.bottom, 50);
    EXPECT_EQ(a.keys[0], 55);
    EXPECT_EQ(a.keys[1], 103);
    EXPECT_EQ(a.keys[2], 1055);
    // Slots beyond the listed values hold -1, which the keyboard lookup must never take for a key.
    // Here three of the ten are used, so slots 3 to 9 stay at -1.
    EXPECT_EQ(a.keys[3], -1);
    EXPECT_EQ(a.keyCount, 3);
    EXPECT_EQ(a.keys[9], -1);
    EXPECT_EQ(a.extra1, 1);
    EXPECT_EQ(a.extra2, 2);
    // Given the other way round, stored swapped.
    const KeyArea& logo = skin.keyAreas[1];
    // The code -1 is a real key area, not a missing one. Its corners were given as 5,5,1,1 and are
    // sorted on each axis, so left is 1 and right is 5; the hit test relies on that order.
    EXPECT_EQ(logo.code, KEY_LOGO);
    EXPECT_EQ(logo.left, 1);
    EXPECT_EQ(logo.right, 5);
    EXPECT_EQ(logo.top, 1);
    EXPECT_EQ(logo.bottom, 5);

    // The count is the highest index plus one, not the number of shapes given: the single index 5
    // makes it 6.
    EXPECT_EQ(skin.lcdPixels.count, 6u);
    const PixelShape& p5 = skin.lcdPixels.shapes[5];
    EXPECT_FALSE(p5.isCopy);
    ASSERT_EQ(p5.polygons.size(), 2u);
    // Commas and blanks both separate the coordinates: "{0,0, 2,0, 1,1}" and "{3,3 4,4 5,3}" each
    // give three points, and each pair of braces becomes a polygon of its own.
    EXPECT_EQ(p5.polygons[0], (std::vector<SkinPoint>{{0, 0}, {2, 0}, {1, 1}}));
    EXPECT_EQ(p5.polygons[1], (std::vector<SkinPoint>{{3, 3}, {4, 4}, {5, 3}}));
    // "-0" has to select the bitmap form for index 0. As a number it equals 0, so the parser must
    // notice the minus sign itself and cannot go by the value being negative.
    EXPECT_EQ(skin.copyPixels.count, 1u);
    EXPECT_TRUE(skin.copyPixels.shapes[0].isCopy);
    EXPECT_EQ(skin.copyPixels.shapes[0].copy, (PictureCopy{1, 2, 3, 4, 5, 6}));
}

// A key area alone makes a valid skin. The mouse button keys default to -1 and not to 0, since 0
// is a key code that a skin can use.
TEST(SkinFile, DefaultsWithoutOptionalKeywords) {
    const Skin skin = parse(KEY);
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(skin.rightButtonKey, -1);
    EXPECT_EQ(skin.middleButtonKey, -1);
    EXPECT_EQ(skin.foreColour, 0u);
    EXPECT_TRUE(skin.border.empty());
    EXPECT_EQ(skin.lcdPixels.count, 0u);
}

TEST(SkinFile, NumberSyntax) {
    // The wrapped values follow 32-bit arithmetic: 4294967297 - 2^32 = 1, and 4294967295 read as a
    // signed number is -1. The literal with the control bytes is split in two because a hex escape
    // takes in all hex digits that follow, so "\x017" would be one character instead of byte 1 and
    // a "7".
    struct Case {
        const char* text;
        int x, y;
    } cases[] = {
        {"border=1 2", 1, 2},  // blanks alone separate
        {"border=1,2", 1, 2},  // one comma
        {"border=1 ,\t 2", 1, 2},  // blanks around the comma
        {"border=-0,-5", 0, -5},  // signs
        {"border=4294967297,4294967295", 1, -1},  // modulo 2^32
        {"border=\x01"
         "7\x1f,8",
         7, 8},  // control bytes are blanks
    };
    for (const Case& c : cases) {
        // The key area follows the case's line, so the border must also stop at its line end and
        // not read on into the next line.
        const Skin skin = parse(std::string(c.text) + "\n" + KEY);
        EXPECT_EQ(skin.error, 0) << c.text;
        EXPECT_EQ(skin.border, (std::vector<SkinPoint>{{c.x, c.y}})) << c.text;
    }
}

// Every error number the loader gives, with a line that provokes it.
TEST(SkinFile, EveryErrorNumber) {
    // The number tells which item of a line failed, so neighbouring cases differ in one place. In
    // a border, "1,2,x" fails at an x coordinate (25) and "1,2,3" lacks the y coordinate (26). A
    // "#" after the points gives 25 too, because the border goes on reading points up to the line
    // end.
    struct Case {
        const char* text;
        int error;
    } cases[] = {
        {"size=x,1", 2},
        {"size=1", 3},
        {"size=1,\n2", 3},  // the number syntax never crosses a line end
        {"size=1,,2", 3},  // at most one comma
        {"screen=-,1,1,1", 6},
        {"screen=1,a,1,1", 7},
        {"screen=1,1,#,1", 8},
        {"screen=1,1,1", 9},
        {"screenfore=xyz", 10},
        {"screenback=", 11},
        {"mright=a", 12},
        {"mmiddle=", 13},
        {"key=a,0,0,1,1", 16},
        {"key=0,a,0,1,1", 17},
        {"key=0,0,a,1,1", 18},
        {"key=0,0,0,a,1", 19},
        {"key=0,0,0,1", 20},
        {"key=0,0,0,1,1 {1, x}", 21},
        {"key=0,0,0,1,1 {1,2,3,4,5,6,7,8,9,10,11}", 22},
        {"key=0,0,0,1,1 {1,2\n}", 22},  // a value followed by a line end
        {"key=0,0,0,1,1 {1},x", 22},  // the first number after the ","
        {"key=0,0,0,1,1,,1,x", 23},  // the second number after a doubled comma
        {"border=1,2,x", 25},
        {"border=1,2,3", 26},
        {"border=1,2 # no comments here", 25},
        {"picture=missing.bmp", 27},
        {"picture=", 27},
        {"picture=face.bmp ", 27},  // the trailing space is part of the name
        {"SCREEN=,1", 28},
        {"SCREEN=1,", 29},
        {"poly=x", 30},
        {"poly=3 {}", 30},  // a polygon needs a point
        {"poly=3 {1,2,3}", 30},  // a missing coordinate
        {"poly=3 {1,2\n3,4}", 30},  // runs past the line end
        {"poly=-3 1,2,3,4,5", 30},  // bitmap form with five numbers
        {"POLY=3 {1}", 31},
        {"POLY=-1 1,2", 31},
        {"Screen=1,1,1,1", 32},  // only the first letter in upper case
        {"SIZE=1,1", 32},
        {"size =1,1", 32},
        {"unknown", 32},
        {"size=1,2 junk", 32},
        {"key=0,0,0,1,1 {1} , 2, 3", 32},  // the extras follow "}" directly
        // Sizes a window can have: 1 to 4096 pixels a side, the LCD on the face.
        {"size=100000, 100000", 2},
        {"size=0,10", 2},
        {"size=10,-5", 3},
        {"size=4096,4097", 3},
        {"screen=-1,0,10,10", 6},
        {"screen=0,4096,10,10", 7},
        {"screen=0,0,0,10", 8},
        {"screen=0,0,10,100000", 9},
        {"SCREEN=-1080,372", 28},
        {"SCREEN=1080,0", 29},
        {"size=100,100\nscreen=100,0,1,1", 6},
        {"size=100,100\nscreen=0,100,1,1", 7},
        {"screen=10,0,91,10\nsize=100,100", 8},  // either order
        {"size=100,100\nscreen=0,50,100,51", 9},
    };
    // The cases at the end check the LCD against the face. With a face of 100 by 100, x = 100 is
    // already outside, since the last pixel is 99. "screen=10,0,91,10" ends at 10 + 91 = 101 and
    // so fails at the width, even though "size=" comes after it: the check cannot be finished
    // while the screen line is read.
    for (const Case& c : cases) {
        // The key area comes first so that only the case's own line can fail.
        EXPECT_EQ(error_of(KEY + c.text + "\n"), c.error) << c.text;
    }
    // No key area at all: comments and "size=" only, or nothing.
    EXPECT_EQ(error_of("# only a comment\nsize=1,1\n"), SKIN_ERR_NO_KEY);
    // An empty text counts as a skin without keys, not as a success.
    EXPECT_EQ(error_of(""), SKIN_ERR_NO_KEY);
}

TEST(SkinFile, AFailureNamesTheLineOfItsItem) {
    struct Case {
        std::string text;
        int error, line;
    } cases[] = {
        {"# one\n\n" + KEY + "size=1,\n", SKIN_ERR_SIZE_HEIGHT, 4},
        {KEY + "size=50,50\r\n# two\r\nscreen=0,0,60,10\r\n", SKIN_ERR_SCREEN_WIDTH, 4},
        {"key=0,0,0,1,1 {1,2\n}\n", SKIN_ERR_KEY_VALUES, 1},
        {"size=10,10\n", SKIN_ERR_NO_KEY, 0},
    };
    for (const Case& c : cases) {
        const Skin skin = parse(c.text);
        EXPECT_EQ(skin.error, c.error) << c.text;
        EXPECT_EQ(skin.errorLine, c.line) << c.text;
    }
    // The message shows the file name without its folder, and leaves the line out when it is 0.
    EXPECT_EQ(skinIssueDetail({SKIN_ERR_KEYWORD, "/skins/Broken.skin", 7}), "Broken.skin, line 7");
    EXPECT_EQ(skinIssueDetail({SKIN_ERR_NO_KEY, "/skins/Broken.skin", 0}), "Broken.skin");
}

// The error comes in the last line, after valid values were already read. None of them may
// survive: a half-filled skin would mix its values with defaults. The fields return to their
// defaults, so the right button key is -1 again and not 5.
TEST(SkinFile, FailedParseEmptiesTheSkin) {
    const Skin skin = parse("size=100,200\nborder=1,1,2,2\n" + KEY + "poly=1 {1,1}\nmright=5\nbad\n");
    EXPECT_EQ(skin.error, SKIN_ERR_KEYWORD);
    EXPECT_EQ(skin.width, 0);
    EXPECT_TRUE(skin.keyAreas.empty());
    EXPECT_TRUE(skin.border.empty());
    EXPECT_EQ(skin.lcdPixels.count, 0u);
    EXPECT_EQ(skin.rightButtonKey, -1);
}

TEST(SkinFile, KeyboardValuesAndExtras) {
    Skin skin = parse("key=1,0,0,1,1 {1,2,3,4,5,6,7,8,9,10}\n");
    ASSERT_EQ(skin.error, 0);
    // Ten values fill the slots exactly; an eleventh is error 22 in the table of errors above.
    for (int i = 0; i < KEY_AREA_KEYS; ++i) EXPECT_EQ(skin.keyAreas[0].keys[i], i + 1);

    // Three ways to give no keyboard values: empty braces with a blank, a doubled comma that
    // stands for the missing braces when extras follow, and "{}" at the end of the text. The last
    // line has no newline, so the end of the text must close a line as well.
    skin = parse("key=1,0,0,1,1 { }\nkey=2,0,0,1,1,,7,8\nkey=3,0,0,1,1{}");
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(skin.keyAreas[0].keys[0], -1);
    EXPECT_EQ(skin.keyAreas[1].extra1, 7);
    EXPECT_EQ(skin.keyAreas[1].extra2, 8);
    EXPECT_EQ(skin.keyAreas[2].code, 3);
}

// Border lines do not add up, unlike "poly=" lines for one index: a second line discards the
// points of the first.
TEST(SkinFile, BorderLineReplacesTheOutline) {
    const Skin skin = parse("border=1,2,3,4\nborder=5,6\n" + KEY);
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(skin.border, (std::vector<SkinPoint>{{5, 6}}));
    EXPECT_TRUE(parse("border=\n" + KEY).border.empty());
}

TEST(SkinFile, PixelShapeForms) {
    // Several lines add to one index; a bare index only lengthens the array;
    // the bitmap form and a later polygon replace each other.
    const Skin skin = parse(KEY +
                            "poly=5 {0,0,1,0,0,1} {5,5,6,5,5,6}\n"
                            "poly=5 {9,9}\n"
                            "poly=-6 0,0,2,2,10,10\n"
                            "poly=7 {1,1}\n"
                            "poly=-7 1,1,1,1,1,1\n"
                            "poly=8\n"
                            "poly=-9 1,1,1,1,1,1\n"
                            "poly=9 {2,2}\n"
                            "poly=399\n");
    ASSERT_EQ(skin.error, 0);
    // The bare "poly=399" sets this count, as 399 + 1, although no shape was drawn for it.
    EXPECT_EQ(skin.lcdPixels.count, 400u);
    // Two polygons from the first line for index 5 and one from the second.
    EXPECT_EQ(skin.lcdPixels.shapes[5].polygons.size(), 3u);
    EXPECT_TRUE(skin.lcdPixels.shapes[6].isCopy);
    EXPECT_EQ(skin.lcdPixels.shapes[6].copy, (PictureCopy{0, 0, 2, 2, 10, 10}));
    // Index 7 got a polygon first and the bitmap form after it. The later line wins, and the
    // polygon list has to be emptied as well as the flag set.
    EXPECT_TRUE(skin.lcdPixels.shapes[7].isCopy);
    EXPECT_TRUE(skin.lcdPixels.shapes[7].polygons.empty());
    EXPECT_TRUE(skin.lcdPixels.shapes[8].polygons.empty());
    // The opposite order to index 7: the bitmap form came first, so the polygon must clear the
    // copy flag.
    EXPECT_FALSE(skin.lcdPixels.shapes[9].isCopy);
    EXPECT_EQ(skin.lcdPixels.shapes[9].polygons.size(), 1u);
}

// The index comes from the skin, so storage must not grow with it. An array up to index 4294967295
// would need over four billion entries. The count has to be wider than 32 bits too, because
// 4294967295 + 1 would wrap to 0.
TEST(SkinFile, HugePixelIndexCostsNoMemory) {
    const Skin skin = parse(KEY + "poly=4294967295 {1,1}\nPOLY=-2000000000 1,2,3,4,5,6\n");
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(skin.lcdPixels.count, 4294967296u);
    EXPECT_EQ(skin.copyPixels.count, 2000000001u);
}

// Areas include all four edges and are tried in the order of the file. The point 15,15 lies in
// both of the first two areas and goes to code 7, whereas 21,21 is past the edge of the first and
// reaches code 8.
TEST(SkinFile, HitTest) {
    const Skin skin = parse(
        "key=7,10,10,20,20\n"
        "key=8,15,15,30,30\n"  // overlaps the first
        "key=9,50,50,40,40\n");  // given backwards
    ASSERT_EQ(skin.error, 0);
    struct Case {
        int x, y, code;
    } cases[] = {
        {10, 10, 7}, {20, 20, 7}, {15, 15, 7},  // edges inside; the first area wins
        {21, 21, 8}, {30, 30, 8}, {40, 45, 9}, {50, 50, 9},
    };
    for (const Case& c : cases) {
        const KeyArea* hit = hitTest(skin, c.x, c.y);
        // Has to be an ASSERT, since the next line dereferences the result.
        ASSERT_NE(hit, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(hit->code, c.code) << c.x << "," << c.y;
    }
    // These points lie one pixel outside the nearest area: x = 9 just left of the edge at 10, and
    // 31,31 just past the corner at 30,30.
    EXPECT_EQ(hitTest(skin, 9, 10), nullptr);
    EXPECT_EQ(hitTest(skin, 31, 31), nullptr);
    EXPECT_EQ(hitTest(Skin{}, 0, 0), nullptr);
}

// Shift is looked up as the value plus 1000: 187 with Shift matches the listed 1187, and without
// Shift it finds nothing. 50 with Shift becomes 1050, which neither area lists, so a Shift that
// was held is not dropped to find a match.
TEST(SkinFile, LookupKeyboard) {
    const Skin skin = parse(
        "key=1,0,0,1,1 {49, 1049}\n"
        "key=2,0,0,1,1 {50, 49, 1187}\n");
    ASSERT_EQ(skin.error, 0);
    EXPECT_EQ(lookupKeyboard(skin, 49, false)->code, 1);  // first area wins
    EXPECT_EQ(lookupKeyboard(skin, 49, true)->code, 1);
    EXPECT_EQ(lookupKeyboard(skin, 50, false)->code, 2);
    EXPECT_EQ(lookupKeyboard(skin, 187, true)->code, 2);
    EXPECT_EQ(lookupKeyboard(skin, 187, false), nullptr);
    EXPECT_EQ(lookupKeyboard(skin, 50, true), nullptr);
    EXPECT_EQ(lookupKeyboard(skin, -1, false), nullptr);  // empty slots never match
}

// Gives each test two skin folders of its own under the temporary directory. The test's name and
// the random seed are part of the path, so that tests running side by side do not meet in one
// folder.
class SkinFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("zentra-skins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, as a leftover skin would change what the
        // tests find.
        fs::remove_all(root);
        fs::create_directories(root / "beside");
        fs::create_directories(root / "data");
    }
    void TearDown() override { fs::remove_all(root); }
    // Binary mode keeps line ends as written. The stream is a temporary that closes at the end of
    // the statement, so the text is in the file before a test loads it.
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // The order is the search order: a skin in "beside" hides one of the same name in "data".
    std::vector<fs::path> folders() const { return {root / "beside", root / "data"}; }
    fs::path root;
};

TEST_F(SkinFolders, EnumerateSortsSkipsDuplicatesAndStops) {
    // Written before a.skin, so the sorted result below cannot come from the order of creation.
    write(root / "beside" / "b.skin", KEY);
    write(root / "beside" / "a.skin", KEY);
    write(root / "beside" / "notes.txt", "");
    write(root / "data" / "a.skin", KEY);
    write(root / "data" / "c.skin", KEY);
    // A folder whose name ends in ".skin" must be passed over, not offered as a skin.
    fs::create_directories(root / "data" / "dir.skin");
    std::vector<std::string> seen;
    // The callback's result steers the walk: false goes on to the next skin, true ends it.
    enumerateSkins(folders(), [&](const std::string& name, const fs::path& folder) {
        seen.push_back(folder.filename().string() + "/" + name);
        return false;
    });
    // Sorting is done inside each folder, and the folders keep their order. The a.skin in "data"
    // is missing because that name was already met in "beside".
    EXPECT_EQ(seen, (std::vector<std::string>{"beside/a.skin", "beside/b.skin", "data/c.skin"}));

    seen.clear();
    enumerateSkins(folders(), [&](const std::string& name, const fs::path&) {
        seen.push_back(name);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a.skin"}));

    seen.clear();
    // A folder that does not exist yields no skins and no exception.
    enumerateSkins({root / "missing"}, [&](const std::string& name, const fs::path&) {
        seen.push_back(name);
        return false;
    });
    EXPECT_TRUE(seen.empty());
}

TEST_F(SkinFolders, LoadByNameFallbackAndMissing) {
    write(root / "data" / "Plain.skin", "picture=face.bmp\n" + KEY);
    write(root / "data" / "face.bmp", "BM");
    write(root / "beside" / "Bad.skin", "# broken\nsize=1\n");

    // The same skin and issue go through the calls below, because what a failing call leaves in
    // them is part of the test.
    Skin skin;
    SkinLoadIssue issue;
    // Without a check, a picture that opens counts as loadable.
    EXPECT_EQ(loadSkin(skin, "Plain", folders(), {}, &issue), 0);
    EXPECT_EQ(skin.name, "Plain");
    EXPECT_EQ(skin.picture, root / "data" / "face.bmp");
    EXPECT_EQ(issue.error, 0);

    // No such skin: the first one that loads; the broken one met first is
    // named with its line.
    skin = Skin{};
    // Bad.skin is tried first, since "beside" comes before "data", and fails at its second line;
    // then Plain loads. The call returns 0 while the issue still describes the file passed over,
    // so a filled issue does not mean that loading failed.
    EXPECT_EQ(loadSkin(skin, "Nothing", folders(), {}, &issue), 0);
    EXPECT_EQ(skin.name, "Plain");
    EXPECT_EQ(skin.keyAreas.size(), 1u);
    EXPECT_EQ(issue.error, SKIN_ERR_SIZE_HEIGHT);
    EXPECT_EQ(issue.file, root / "beside" / "Bad.skin");
    EXPECT_EQ(issue.line, 2);

    // Asked for by name, a broken skin fails and the skin in use stays;
    // with fallBack the next one that loads takes its place.
    EXPECT_EQ(loadSkin(skin, "Bad", folders(), {}, &issue), SKIN_ERR_SIZE_HEIGHT);
    // After the failure the skin keeps its name and key areas; its error field alone is seen to
    // change. Whoever draws the skin can go on with it, but must not take a nonzero error to mean
    // that it is empty.
    EXPECT_EQ(skin.name, "Plain");
    EXPECT_EQ(skin.keyAreas.size(), 1u);
    EXPECT_EQ(skin.error, SKIN_ERR_SIZE_HEIGHT);
    skin = Skin{};
    EXPECT_EQ(loadSkin(skin, "Bad", folders(), {}, &issue, true), 0);
    EXPECT_EQ(skin.name, "Plain");
    EXPECT_EQ(issue.file, root / "beside" / "Bad.skin");

    // Nothing loads: the first failure, and the skin stays.
    write(root / "data" / "Plain.skin", "unknown\n");
    // With an empty name the skins are tried in search order. Both are broken now, and the error
    // of Bad.skin is returned because it was met first, not the unknown keyword in Plain.skin.
    EXPECT_EQ(loadSkin(skin, "", folders(), {}, &issue), SKIN_ERR_SIZE_HEIGHT);
    EXPECT_EQ(skin.keyAreas.size(), 1u);

    // No skin file at all: error 33 and the previous skin stays.
    fs::remove(root / "data" / "Plain.skin");
    fs::remove(root / "beside" / "Bad.skin");
    EXPECT_EQ(loadSkin(skin, "Plain", folders(), {}, &issue), SKIN_ERR_NO_FILE);
    EXPECT_EQ(issue.error, SKIN_ERR_NO_FILE);
    EXPECT_EQ(skin.keyAreas.size(), 1u);
    EXPECT_EQ(skin.name, "Plain");
}

// Random bytes and mutated skins never crash the parser, and what it accepts
// always satisfies the skin's invariants.
TEST(SkinFileFuzz, NeverCrashesOnAnyBytes) {
    // A valid skin with many of the keywords, so that a small change to it gets deep into the
    // parser, where random bytes would mostly fail at the first keyword.
    const std::string seed_text =
        "picture=face.bmp\nsize=284,505\nscreen=30,70,220,65\nSCREEN=660,195\n"
        "border=0,10,10,0,20,10\nscreenfore=102030\nscreenback=ABCDEF\nmright=30\n"
        "key=19,10,20,40,50 {55,103,1055},1,2\npoly=5 {0,0,2,0,1,1}\nPOLY=-3 1,2,3,4,5,6\n";
    // Mostly characters the grammar uses, so that many edits give text that is almost right; the
    // control byte and the byte 0xFF cover the ends of the character range.
    const std::string alphabet = "0123456789-,{} \t\n\r#=abcdefABCDEFpolyPOLYkeysizescreenborder\x01\xff";
    // Fixed by default; --gtest_random_seed=N explores other inputs.
    std::mt19937 rng(12345u + static_cast<unsigned>(::testing::GTEST_FLAG(random_seed)));
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            text = seed_text;
            const int edits = 1 + static_cast<int>(rng() % 8);
            // The check for an empty text is needed because earlier edits may have erased
            // everything, and the modulo below would then divide by zero.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0: text[at] = alphabet[rng() % alphabet.size()]; break;
                    // Near the end fewer characters may be left than asked for; erase stops at the
                    // end of the string.
                    case 1: text.erase(at, 1 + rng() % 4); break;
                    default: text.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                }
            }
        } else {
            const std::size_t n = rng() % 200;
            for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(rng() & 0xFF));
        }
        Skin skin;
        const int error = parseSkin(text, "fuzz", "/skins", skin, face_only);
        // The error is given twice, as the result and in the skin, and the two must agree on each
        // input.
        ASSERT_EQ(error, skin.error);
        if (error == 0) {
            ASSERT_FALSE(skin.keyAreas.empty());
            for (const KeyArea& a : skin.keyAreas) {
                // Holds for areas given backwards as well, because the parser sorts their corners.
                ASSERT_LE(a.left, a.right);
                ASSERT_LE(a.top, a.bottom);
            }
        } else {
            // The errors a text alone can provoke: 2, 3 and 6 to 32. Number 33, for no skin file
            // found, belongs to loadSkin and must not come from the parser.
            ASSERT_TRUE((error >= 2 && error <= 3) || (error >= 6 && error <= 32)) << error;
            ASSERT_TRUE(skin.keyAreas.empty());
        }
    }
}

#pragma once
// A skin: the calculator face's picture and geometry, read from a ".skin"
// text file. The window takes its size, LCD rectangle, outline, key areas and
// keyboard shortcuts from here, the LCD its pixel shapes and colours.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int KEY_AREA_KEYS = 10;  // keyboard values per key area
constexpr int KEY_SHIFT_OFFSET = 1000;  // a keyboard value typed with Shift held
constexpr int KEY_LOGO = -1;  // the area whose right click opens the context menu
// The pressed-key region: the area's rectangle with rounded corners.
constexpr int KEY_REGION_CORNER_WIDTH = 6;
constexpr int KEY_REGION_CORNER_HEIGHT = 12;
constexpr int SKIN_LCD_PIXELS = 400;  // LCD pixel numbers 0..399
// The largest face, LCD and copy image a skin may ask for, in pixels a side:
// beyond any screen, yet small enough that the surfaces behind them stay
// affordable (4096 x 4096 x 4 bytes is 64 MB).
constexpr int SKIN_MAX_SIDE = 4096;

struct SkinPoint {
    int x = 0;
    int y = 0;
    bool operator==(const SkinPoint&) const = default;
};

struct KeyArea {
    int code = 0;  // KeyCode; -1 the logo area; other negatives: not a key
    int left = 0, top = 0, right = 0, bottom = 0;  // left <= right, top <= bottom
    std::array<int, KEY_AREA_KEYS> keys{};  // virtual-key codes (+1000 with Shift); -1 empty
    int keyCount = 0;  // slots filled from the file
    int extra1 = 0, extra2 = 0;  // read and kept; nothing depends on them
};

// The bitmap form of a pixel: the w x h rectangle of the picture at (sx, sy)
// is copied to (x, y).
struct PictureCopy {
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
    bool operator==(const PictureCopy&) const = default;
};

struct PixelShape {
    bool isCopy = false;  // the bitmap form
    PictureCopy copy;  // when isCopy
    std::vector<std::vector<SkinPoint>> polygons;  // otherwise; each filled when lit
};

// Per LCD pixel shapes. Only 0..399 are ever drawn, so only those are kept;
// count is the largest index defined plus one (drawing needs at least 400).
struct PixelShapes {
    std::array<PixelShape, SKIN_LCD_PIXELS> shapes;
    std::uint64_t count = 0;
};

struct Skin {
    std::string name;  // the file name without ".skin"
    std::filesystem::path folder;  // where the file was found
    int width = 0, height = 0;  // "size="
    int lcdX = 0, lcdY = 0, lcdWidth = 0, lcdHeight = 0;  // "screen="
    int copyWidth = 0, copyHeight = 0;  // "SCREEN="
    std::vector<SkinPoint> border;  // "border="
    std::filesystem::path picture;  // "picture=", folder-relative resolved
    std::uint32_t foreColour = 0, backColour = 0;  // low byte red, then green, then blue
    int rightButtonKey = -1;  // "mright="
    int middleButtonKey = -1;  // "mmiddle="
    std::vector<KeyArea> keyAreas;  // "key=", in file order
    PixelShapes lcdPixels;  // "poly="
    PixelShapes copyPixels;  // "POLY="
    int error = 0;  // 0, or the number of the last load error
    int errorLine = 0;  // the line of the item that failed; 0 when none
};

// Load errors, for the message "Error while loading skin (%d)".
enum SkinError : int {
    SKIN_OK = 0,
    SKIN_ERR_NAME_MEMORY = 1,
    SKIN_ERR_SIZE_WIDTH = 2,
    SKIN_ERR_SIZE_HEIGHT = 3,
    SKIN_ERR_SCREEN_X = 6,
    SKIN_ERR_SCREEN_Y = 7,
    SKIN_ERR_SCREEN_WIDTH = 8,
    SKIN_ERR_SCREEN_HEIGHT = 9,
    SKIN_ERR_SCREENFORE = 10,
    SKIN_ERR_SCREENBACK = 11,
    SKIN_ERR_MRIGHT = 12,
    SKIN_ERR_MMIDDLE = 13,
    SKIN_ERR_KEY_MEMORY = 14,
    SKIN_ERR_NO_KEY = 15,
    SKIN_ERR_KEY_CODE = 16,
    SKIN_ERR_KEY_LEFT = 17,
    SKIN_ERR_KEY_TOP = 18,
    SKIN_ERR_KEY_RIGHT = 19,
    SKIN_ERR_KEY_BOTTOM = 20,
    SKIN_ERR_KEY_VALUE = 21,
    SKIN_ERR_KEY_VALUES = 22,  // an 11th value, a value before a line end, the first extra number
    SKIN_ERR_KEY_EXTRA = 23,  // the second extra number
    SKIN_ERR_BORDER_MEMORY = 24,
    SKIN_ERR_BORDER_X = 25,
    SKIN_ERR_BORDER_Y = 26,
    SKIN_ERR_PICTURE = 27,
    SKIN_ERR_COPY_WIDTH = 28,
    SKIN_ERR_COPY_HEIGHT = 29,
    SKIN_ERR_POLY = 30,
    SKIN_ERR_COPY_POLY = 31,
    SKIN_ERR_KEYWORD = 32,
    SKIN_ERR_NO_FILE = 33,
};

// Answers whether the picture file can be loaded as a picture (the window
// loads it with its own library). Without one, a picture counts as loadable
// when the file can be opened.
using PictureCheck = std::function<bool(const std::filesystem::path&)>;

// Parses the text of a skin file into skin, replacing what it held. The
// picture is taken relative to folder. Sizes are checked: "size=" and the
// LCD's and copy image's sizes from 1 to SKIN_MAX_SIDE, the LCD's corner not
// negative, and the LCD inside the face when both are given (errors 2-3, 6-9,
// 28-29). On failure skin is left empty apart from its name, folder, error
// and errorLine. Returns skin.error.
int parseSkin(std::string_view text, std::string_view name, const std::filesystem::path& folder, Skin& skin,
              const PictureCheck& pictureCheck = {});

// A skin file that failed to load: its error number, the file, and the line
// of the failing item (0 when the failure has no line).
struct SkinLoadIssue {
    int error = 0;
    std::filesystem::path file;
    int line = 0;
};
// "Zentra.skin, line 12" (the file's name, and the line when known).
std::string skinIssueDetail(const SkinLoadIssue& issue);

// Loads name + ".skin" from the first of folders that has it; when none has
// it, the first skin file found that loads (files that fail are passed over).
// With fallBack, a named skin that fails to load is passed over the same way.
// On failure skin keeps what it held, apart from error (33: no skin file at
// all); an unreadable file leaves even that. issue, when given, describes the
// first file that failed, also when another one loaded in its place.
int loadSkin(Skin& skin, std::string_view name, const std::vector<std::filesystem::path>& folders,
             const PictureCheck& pictureCheck = {}, SkinLoadIssue* issue = nullptr, bool fallBack = false);

// Visits every "*.skin" file of the folders (beside the program first, then
// the installed data folder), sorted by name within a folder; a name already
// seen in an earlier folder is skipped. The visitor gets the plain file name
// and its folder and returns true to stop.
using SkinVisitor = std::function<bool(const std::string& fileName, const std::filesystem::path& folder)>;
void enumerateSkins(const std::vector<std::filesystem::path>& folders, const SkinVisitor& visitor);

// The first key area in file order containing the point (edges included);
// nullptr when none.
const KeyArea* hitTest(const Skin& skin, int x, int y);
// The first key area in file order listing vk (plus 1000 with shift) in one of
// its keyboard slots; nullptr when none.
const KeyArea* lookupKeyboard(const Skin& skin, int vk, bool shift);

/*
 * Turns the text of a skin file into a Skin, finds such files in a list of folders, and answers
 * which key area a point or a keyboard value belongs to. loadSkin picks a file, readFile fetches
 * its bytes, and parseSkin runs parseItems, which hands one item after another to parseItem until
 * the text ends or an item fails. All item parsers share one SkinReader and move its cursor
 * forward. Errors travel back as SKIN_ERR_ codes together with a line number, and a skin that
 * fails to parse loses everything but its name and folder.
 */
#include "shell/skin_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isLineEnd(unsigned char c) { return c == '\n' || c == '\r'; }
// Control bytes count as blanks too, even 0, but line ends do not, so skipping blanks never
// carries a number list over to the next line.
bool isBlank(unsigned char c) { return c <= 32 && !isLineEnd(c); }

int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A cursor over the file's bytes with the grammar's number syntax.
class SkinReader {
public:
    explicit SkinReader(std::string_view text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The 0 given at the end can also be a real byte of the file, so loops test atEnd() rather
    // than compare with 0.
    unsigned char peek() const { return atEnd() ? 0 : static_cast<unsigned char>(text_[pos_]); }
    bool peekIs(char c) const { return !atEnd() && text_[pos_] == c; }
    bool atLineEnd() const { return atEnd() || isLineEnd(peek()); }
    // Has no bound check: callers have already seen a byte at the cursor. That keeps pos_ at or
    // below the text's size, which the substr calls need.
    void advance() { ++pos_; }

    void skipBlanks() {
        while (!atEnd() && isBlank(peek())) ++pos_;
    }
    // Whether the bytes just before the cursor are word.
    bool peekBehind(std::string_view word) const {
        return pos_ >= word.size() && text_.substr(pos_ - word.size(), word.size()) == word;
    }
    // Moves the cursor only on a match, so parseItem can try one keyword after another from the
    // same place.
    bool consume(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Optional blanks, optional "-", at least one digit, optional blanks, at
    // most one ",", optional blanks. The value wraps modulo 2^32. On failure
    // the cursor may have moved; the caller gives up anyway.
    bool number(int& value, bool* negative = nullptr, bool hex = false) {
        skipBlanks();
        const bool minus = peekIs('-');
        if (minus) ++pos_;
        std::uint32_t v = 0;
        int digits = 0;
        for (; !atEnd(); ++pos_, ++digits) {
            const int d = hex ? hexDigit(peek()) : (peek() >= '0' && peek() <= '9' ? peek() - '0' : -1);
            if (d < 0) break;
            v = v * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
        }
        if (digits == 0) return false;
        skipBlanks();
        // The separator belongs to the number before it. In "12, 34" the first call yields 12 and
        // leaves the cursor on the 3; in "1,,2" the second comma stays and makes the next call
        // fail.
        if (peekIs(',')) ++pos_;
        skipBlanks();
        // Negating while unsigned keeps the wrap well defined: 5 becomes 0xFFFFFFFB, which the
        // cast turns into -5. Too many digits wrap as well, so 4294967297 reads as 1.
        if (minus) v = 0u - v;
        value = static_cast<int>(v);
        // Reported apart from the value because "-0" and "0" give the same value, yet parseShape
        // must tell them apart.
        if (negative) *negative = minus;
        return true;
    }

    // The line (from 1) of the byte at offset.
    int lineAt(std::size_t offset) const {
        const std::string_view before = text_.substr(0, std::min(offset, text_.size()));
        return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    }
    std::size_t position() const { return pos_; }

    // Every byte up to the first one below 32.
    std::string_view restOfName() {
        const std::size_t start = pos_;
        while (!atEnd() && peek() >= 32) ++pos_;
        return text_.substr(start, pos_ - start);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Resets every field to its default except name and folder. This includes the error fields, so an
// error has to be stored after this call.
void clearSkin(Skin& skin) {
    Skin empty;
    empty.name = std::move(skin.name);
    empty.folder = std::move(skin.folder);
    skin = std::move(empty);
}

// Raises count to the highest index seen plus one, so it says nothing about gaps below that index.
// An index past the table still counts but gives null, and the caller then parses the line and
// drops its shape.
PixelShape* shapeAt(PixelShapes& shapes, std::uint32_t index) {
    // The sum is made in 64 bits, so index 4294967295 gives 4294967296 instead of wrapping to 0.
    shapes.count = std::max<std::uint64_t>(shapes.count, std::uint64_t{index} + 1);
    return index < SKIN_LCD_PIXELS ? &shapes.shapes[index] : nullptr;
}

// "poly=" / "POLY=": N; then either (N written with "-") six numbers of the
// bitmap form, or polygons "{x, y, ...}" on the same line.
bool parseShape(SkinReader& in, PixelShapes& shapes) {
    int n = 0;
    bool copy_form = false;
    if (!in.number(n, &copy_form)) return false;
    // The index is the number without its sign ("-0" is 0).
    const std::uint32_t index = copy_form ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    if (copy_form) {
        PictureCopy c;
        if (!in.number(c.x) || !in.number(c.y) || !in.number(c.w) || !in.number(c.h) || !in.number(c.sx) ||
            !in.number(c.sy))
            return false;
        if (PixelShape* shape = shapeAt(shapes, index)) {
            shape->isCopy = true;
            shape->copy = c;
            // The bitmap form replaces whatever polygons earlier lines gave this pixel.
            shape->polygons.clear();
        }
        return true;
    }
    PixelShape* shape = shapeAt(shapes, index);
    while (in.peekIs('{')) {
        in.advance();
        std::vector<SkinPoint> polygon;
        for (;;) {
            in.skipBlanks();
            if (in.peekIs('}')) break;
            SkinPoint p;
            if (!in.number(p.x) || !in.number(p.y)) return false;  // also a line end inside
            polygon.push_back(p);
        }
        in.advance();
        // "{}" is an error here, unlike the empty value list that parseKey accepts.
        if (polygon.empty()) return false;
        in.skipBlanks();
        if (shape) {
            if (shape->isCopy) {
                // A polygon given after the bitmap form makes the pixel a polygon pixel again.
                shape->isCopy = false;
                shape->copy = {};
            }
            // Polygons add up, also over several lines that name the same index.
            shape->polygons.push_back(std::move(polygon));
        }
    }
    return true;
}

// "key=": code, left, top, right, bottom; optionally "{" up to 10 keyboard
// values "}"; then, when the next byte is ",", two more numbers.
int parseKey(SkinReader& in, Skin& skin) {
    KeyArea area;
    area.keys.fill(-1);
    if (!in.number(area.code)) return SKIN_ERR_KEY_CODE;
    if (!in.number(area.left)) return SKIN_ERR_KEY_LEFT;
    if (!in.number(area.top)) return SKIN_ERR_KEY_TOP;
    if (!in.number(area.right)) return SKIN_ERR_KEY_RIGHT;
    if (!in.number(area.bottom)) return SKIN_ERR_KEY_BOTTOM;
    // The corners may come in either order. Sorting them here lets hitTest use plain range
    // comparisons.
    if (area.left > area.right) std::swap(area.left, area.right);
    if (area.top > area.bottom) std::swap(area.top, area.bottom);
    if (in.peekIs('{')) {
        in.advance();
        int count = 0;
        for (;;) {
            in.skipBlanks();
            if (in.peekIs('}')) break;
            int value = 0;
            if (!in.number(value)) return SKIN_ERR_KEY_VALUE;
            // Tested after the read, so a full list is fine until one more value turns up.
            // number() has already skipped trailing blanks, so atLineEnd() means the list was not
            // closed on its line.
            if (count == KEY_AREA_KEYS || in.atLineEnd()) return SKIN_ERR_KEY_VALUES;
            area.keys[count++] = value;
        }
        area.keyCount = count;
        in.advance();
    }
    // No blanks are skipped after "}", so the comma must follow it directly. Without a list,
    // number() has already taken the comma after bottom, and only a second one leads here.
    if (in.peekIs(',')) {
        in.advance();
        if (!in.number(area.extra1)) return SKIN_ERR_KEY_VALUES;
        if (!in.number(area.extra2)) return SKIN_ERR_KEY_EXTRA;
    }
    skin.keyAreas.push_back(area);
    return SKIN_OK;
}

// Reads x, y pairs to the end of the line, so an odd count of numbers ends in SKIN_ERR_BORDER_Y.
// The skin gets the points only once all are read, and a later "border=" replaces an earlier one.
int parseBorder(SkinReader& in, Skin& skin) {
    std::vector<SkinPoint> border;
    while (!in.atLineEnd()) {
        SkinPoint p;
        if (!in.number(p.x)) return SKIN_ERR_BORDER_X;
        if (!in.number(p.y)) return SKIN_ERR_BORDER_Y;
        border.push_back(p);
    }
    skin.border = std::move(border);
    return SKIN_OK;
}

// What the checks after the last item need to know.
struct ParseContext {
    bool sizeGiven = false;
    bool screenGiven = false;
    int screenLine = 0;
};

bool sideOk(int v) { return v >= 1 && v <= SKIN_MAX_SIDE; }
// A corner is a position counted from 0, so SKIN_MAX_SIDE itself is out of range here while sideOk
// allows it.
bool cornerOk(int v) { return v >= 0 && v < SKIN_MAX_SIDE; }

// Without a check from the caller, it is enough that the file opens; its content is not looked at.
bool pictureLoadable(const fs::path& path, const PictureCheck& check) {
    if (check) return check(path);
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// One item at the cursor; no_memory is the error to give should it run out of
// memory.
int parseItem(SkinReader& in, const fs::path& folder, Skin& skin, const PictureCheck& check, int& no_memory,
              ParseContext& context) {
    // Two numbers, each also checked by its rule.
    const auto two = [&in](int& a, int& b, int error_a, int error_b, bool (*ok_a)(int), bool (*ok_b)(int)) {
        if (!in.number(a) || !ok_a(a)) return error_a;
        if (!in.number(b) || !ok_b(b)) return error_b;
        return static_cast<int>(SKIN_OK);
    };
    // Set before any work, so that parseItems has a fitting code if an allocation throws. Items
    // with a memory error of their own replace it before they allocate.
    no_memory = SKIN_ERR_KEY_MEMORY;
    if (in.peekIs('#')) {
        while (!in.atEnd() && in.peek() != '\n') in.advance();
        return SKIN_OK;
    }
    if (in.consume("picture=")) {
        // The name runs to the first control byte, so spaces within or after it are part of it,
        // while a tab ends it.
        const std::string_view name = in.restOfName();
        skin.picture = folder / fs::path(std::string(name));
        return !name.empty() && pictureLoadable(skin.picture, check) ? SKIN_OK : SKIN_ERR_PICTURE;
    }
    if (in.consume("size=")) {
        context.sizeGiven = true;
        return two(skin.width, skin.height, SKIN_ERR_SIZE_WIDTH, SKIN_ERR_SIZE_HEIGHT, sideOk, sideOk);
    }
    if (in.consume("SCREEN="))
        return two(skin.copyWidth, skin.copyHeight, SKIN_ERR_COPY_WIDTH, SKIN_ERR_COPY_HEIGHT, sideOk, sideOk);
    if (in.consume("border=")) {
        no_memory = SKIN_ERR_BORDER_MEMORY;
        return parseBorder(in, skin);
    }
    if (in.consume("screen=")) {
        context.screenGiven = true;
        // Kept because the test against the face's size runs after the last item, when the cursor
        // has long left this line.
        context.screenLine = in.lineAt(in.position());
        const int error = two(skin.lcdX, skin.lcdY, SKIN_ERR_SCREEN_X, SKIN_ERR_SCREEN_Y, cornerOk, cornerOk);
        if (error != SKIN_OK) return error;
        return two(skin.lcdWidth, skin.lcdHeight, SKIN_ERR_SCREEN_WIDTH, SKIN_ERR_SCREEN_HEIGHT, sideOk, sideOk);
    }
    if (in.consume("screenfore=") || in.consume("screenback=")) {
        // Both words share this branch, and the cursor now stands behind the one that matched, so
        // the bytes there tell which colour to set.
        const bool fore = in.peekBehind("screenfore=");
        int colour = 0;
        if (!in.number(colour, nullptr, true)) return fore ? SKIN_ERR_SCREENFORE : SKIN_ERR_SCREENBACK;
        (fore ? skin.foreColour : skin.backColour) = static_cast<std::uint32_t>(colour);
        return SKIN_OK;
    }
    if (in.consume("key=")) return parseKey(in, skin);
    if (in.consume("mright=")) return in.number(skin.rightButtonKey) ? SKIN_OK : SKIN_ERR_MRIGHT;
    if (in.consume("mmiddle=")) return in.number(skin.middleButtonKey) ? SKIN_OK : SKIN_ERR_MMIDDLE;
    if (in.consume("poly=")) {
        no_memory = SKIN_ERR_POLY;
        return parseShape(in, skin.lcdPixels) ? SKIN_OK : SKIN_ERR_POLY;
    }
    if (in.consume("POLY=")) {
        no_memory = SKIN_ERR_COPY_POLY;
        return parseShape(in, skin.copyPixels) ? SKIN_OK : SKIN_ERR_COPY_POLY;
    }
    return SKIN_ERR_KEYWORD;
}

// Items are separated by any bytes up to 32, so several can share a line. On a parse error, line
// is that of the item's first byte, not of the place where reading stopped.
int parseItems(SkinReader& in, const fs::path& folder, Skin& skin, const PictureCheck& check, int& line) {
    ParseContext context;
    for (;;) {
        while (!in.atEnd() && in.peek() <= 32) in.advance();
        if (in.atEnd()) break;
        const std::size_t start = in.position();
        int no_memory = SKIN_ERR_KEY_MEMORY;
        int error = SKIN_OK;
        try {
            error = parseItem(in, folder, skin, check, no_memory, context);
        } catch (const std::bad_alloc&) {
            error = no_memory;
        }
        if (error != SKIN_OK) {
            line = in.lineAt(start);
            return error;
        }
    }
    // The LCD lies on the face.
    if (context.sizeGiven && context.screenGiven) {
        line = context.screenLine;
        if (skin.lcdX >= skin.width) return SKIN_ERR_SCREEN_X;
        if (skin.lcdY >= skin.height) return SKIN_ERR_SCREEN_Y;
        if (skin.lcdWidth > skin.width - skin.lcdX) return SKIN_ERR_SCREEN_WIDTH;
        if (skin.lcdHeight > skin.height - skin.lcdY) return SKIN_ERR_SCREEN_HEIGHT;
        // Back to 0, which stands for no particular line, since the checks passed.
        line = 0;
    }
    return SKIN_OK;
}

}  // namespace

// Fills skin from text and returns SKIN_OK or the error, which is also stored in skin. The old
// content is gone in either case, so loadSkin parses into a fresh Skin. name must not point into
// skin.name, which is cleared before name is copied.
int parseSkin(std::string_view text, std::string_view name, const fs::path& folder, Skin& skin,
              const PictureCheck& pictureCheck) {
    skin.folder = folder;
    skin.name.clear();
    clearSkin(skin);
    try {
        skin.name = std::string(name);
    } catch (const std::bad_alloc&) {
        skin.error = SKIN_ERR_NAME_MEMORY;
        return skin.error;
    }
    SkinReader in(text);
    int line = 0;
    int error = parseItems(in, folder, skin, pictureCheck, line);
    // A skin without key areas is refused. No single line is to blame, so the line stays 0.
    if (error == SKIN_OK && skin.keyAreas.empty()) error = SKIN_ERR_NO_KEY;
    if (error != SKIN_OK) {
        clearSkin(skin);
        skin.error = error;
        skin.errorLine = line;
        return error;
    }
    skin.keyAreas.shrink_to_fit();
    return SKIN_OK;
}

// Visits the skin files folder by folder, sorted by name within each, until the visitor returns
// true. A folder that cannot be listed is passed over without an error.
void enumerateSkins(const std::vector<fs::path>& folders, const SkinVisitor& visitor) {
    std::set<std::string> seen;
    for (const fs::path& folder : folders) {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            if (p.extension() != ".skin") continue;
            std::error_code file_ec;
            if (!it->is_regular_file(file_ec)) continue;
            names.push_back(p.filename().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // A file name already met in an earlier folder is skipped, so the order of folders
            // decides which of two equal names counts.
            if (!seen.insert(name).second) continue;
            if (visitor(name, folder)) return;
        }
    }
}

namespace {

// Reads a whole skin file; false when it cannot be opened or read.
bool readFile(const fs::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // Running out of memory while reading counts as an unreadable file.
    try {
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        return false;
    }
    return !file.bad();
}

}  // namespace

std::string skinIssueDetail(const SkinLoadIssue& issue) {
    std::string detail = issue.file.filename().string();
    if (issue.line > 0) detail += ", line " + std::to_string(issue.line);
    return detail;
}

// Tries the named skin in the first folder that has it, then, where allowed, the others. On
// failure skin keeps its content and only its error changes. issue receives the first parse
// failure even when another skin loads in the end, so a caller can tell why the named one was
// passed over.
int loadSkin(Skin& skin, std::string_view name, const std::vector<fs::path>& folders, const PictureCheck& pictureCheck,
             SkinLoadIssue* issue, bool fallBack) {
    SkinLoadIssue first;
    enum class Outcome { Loaded, Failed, Unreadable };
    // Parses one file into a fresh skin, which replaces skin only when it loads.
    const auto attempt = [&](const std::string& chosen, const fs::path& folder) {
        std::string text;
        const fs::path path = folder / (chosen + ".skin");
        if (!readFile(path, text)) return Outcome::Unreadable;
        Skin loaded;
        if (parseSkin(text, chosen, folder, loaded, pictureCheck) == SKIN_OK) {
            skin = std::move(loaded);
            return Outcome::Loaded;
        }
        // Only the first failure is kept, so a broken fallback does not hide the error of the
        // named skin.
        if (first.error == SKIN_OK) first = {loaded.error, path, loaded.errorLine};
        return Outcome::Failed;
    };
    const auto finish = [&](int error) {
        if (error != SKIN_OK) {
            if (first.error == SKIN_OK) first.error = error;
            skin.error = error;
        }
        if (issue) *issue = first;
        return error;
    };

    const std::string named(name);
    fs::path tried;
    for (const fs::path& folder : folders) {
        std::error_code ec;
        if (!fs::is_regular_file(folder / (named + ".skin"), ec)) continue;
        tried = folder / (named + ".skin");
        const Outcome outcome = attempt(named, folder);
        if (outcome == Outcome::Loaded) return finish(SKIN_OK);
        if (outcome == Outcome::Failed && !fallBack) return finish(first.error);
        break;  // unreadable: as if it were not there
    }
    // No such skin (or, with fallBack, a broken one): the first other one
    // that loads.
    bool loaded = false;
    enumerateSkins(folders, [&](const std::string& fileName, const fs::path& folder) {
        // The named file has had its attempt, so it is not parsed again.
        if (folder / fileName == tried) return false;
        // Cuts the five characters of ".skin", which attempt() adds again.
        loaded = attempt(fileName.substr(0, fileName.size() - 5), folder) == Outcome::Loaded;
        return loaded;
    });
    if (loaded) return finish(SKIN_OK);
    return finish(first.error != SKIN_OK ? first.error : static_cast<int>(SKIN_ERR_NO_FILE));
}

// Edges belong to the area: left 10 and right 20 include both x = 10 and x = 20. Where areas
// overlap, the one earlier in the file wins.
const KeyArea* hitTest(const Skin& skin, int x, int y) {
    for (const KeyArea& area : skin.keyAreas)
        if (area.left <= x && x <= area.right && area.top <= y && y <= area.bottom) return &area;
    return nullptr;
}

// A shifted key is a value of its own, so an area that lists only the plain value does not answer
// with Shift held. Only the first keyCount entries are compared, which leaves out the -1 fillers.
const KeyArea* lookupKeyboard(const Skin& skin, int vk, bool shift) {
    const int value = shift ? vk + KEY_SHIFT_OFFSET : vk;
    for (const KeyArea& area : skin.keyAreas)
        for (int i = 0; i < area.keyCount; ++i)
            if (area.keys[i] == value) return &area;
    return nullptr;
}

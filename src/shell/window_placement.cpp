/*
 * Chooses a window position and zoom that fit a screen. A saved position wholly inside one screen
 * is kept at the clamped zoom. Otherwise the screen it overlaps most, or the first one, is the
 * target: zoom drops until the window fits, then the window is shifted into the screen, or centred
 * when nothing was saved.
 */
#include "shell/window_placement.h"

#include <algorithm>

namespace {

struct Box {
    long long left, top, right, bottom;  // right and bottom exclusive
};

long long overlap(const Box& a, const ScreenArea& s) {
    const long long w =
        std::min(a.right, static_cast<long long>(s.x) + s.width) - std::max(a.left, static_cast<long long>(s.x));
    const long long h =
        std::min(a.bottom, static_cast<long long>(s.y) + s.height) - std::max(a.top, static_cast<long long>(s.y));
    // Both extents must be positive: for a box diagonally off the screen, two negative ones would
    // multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const Box& a, const ScreenArea& s) {
    return a.left >= s.x && a.top >= s.y && a.right <= static_cast<long long>(s.x) + s.width &&
           a.bottom <= static_cast<long long>(s.y) + s.height;
}

int place(int at, int size, int start, int length) {
    // Inside [start, start + length) when it fits, else at its start.
    if (at + size > start + length) at = start + length - size;
    // Tested after the shift so an oversized window keeps its start edge on screen: size 2000 in
    // 0..1920 shifts to -80, then returns 0.
    return at < start ? start : at;
}

}  // namespace

WindowPlacement placeWindow(const Skin& skin, int percent, std::optional<std::pair<int, int>> saved, int extraWidth,
                            int extraHeight, const std::vector<ScreenArea>& screens) {
    percent = clampZoomPercent(percent);
    auto box = [&](int p, int x, int y) {
        const FaceScale scale{p};
        return Box{x, y, static_cast<long long>(x) + scale.faceWidth(skin) + extraWidth,
                   static_cast<long long>(y) + scale.faceHeight(skin) + extraHeight};
    };
    if (screens.empty()) return {saved ? saved->first : 0, saved ? saved->second : 0, percent};
    const ScreenArea* screen = &screens.front();
    if (saved) {
        const Box where = box(percent, saved->first, saved->second);
        long long best = 0;
        for (const ScreenArea& s : screens) {
            if (inside(where, s)) return {saved->first, saved->second, percent};
            // Strictly greater, so a tie keeps the earlier screen and no overlap at all leaves the
            // first one.
            if (overlap(where, s) > best) {
                best = overlap(where, s);
                screen = &s;
            }
        }
    }
    int p = percent;
    // At the minimum zoom the loop ends even if the window still does not fit; the position code
    // below copes with that.
    while (p > ZOOM_MIN_PERCENT) {
        const Box b = box(p, 0, 0);
        if (b.right <= screen->width && b.bottom <= screen->height) break;
        --p;
    }
    const FaceScale scale{p};
    const int width = scale.faceWidth(skin) + extraWidth, height = scale.faceHeight(skin) + extraHeight;
    if (!saved) {
        return {screen->x + std::max(0, (screen->width - width) / 2),
                screen->y + std::max(0, (screen->height - height) / 2), p};
    }
    return {place(saved->first, width, screen->x, screen->width),
            place(saved->second, height, screen->y, screen->height), p};
}

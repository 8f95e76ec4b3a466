#pragma once
// Where the calculator window goes at start: where the user left it when it
// still lies whole on a screen; otherwise on the screen it overlaps most (the
// first one when it overlaps none), moved inside it and zoomed out until the
// whole face shows.
#include <optional>
#include <utility>
#include <vector>

#include "shell/face_geometry.h"

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;  // a screen's area free of panels
};

struct WindowPlacement {
    int x = 0, y = 0;  // the window's top-left corner, its frame included
    int percent = ZOOM_ACTUAL_PERCENT;
    bool operator==(const WindowPlacement&) const = default;
};

// extraWidth and extraHeight: what the window adds to the face (frame, title
// bar, menu bar). screens: the first is the primary one. Without a saved
// position the window is centred on the chosen screen.
WindowPlacement placeWindow(const Skin& skin, int percent, std::optional<std::pair<int, int>> saved, int extraWidth,
                            int extraHeight, const std::vector<ScreenArea>& screens);

#pragma once
// The calculator face at a zoom: the window shows the skin's picture, LCD and
// key areas scaled by a whole percentage from 50 to 400. Everything a skin
// gives in its own pixels maps to face pixels here, and back for the mouse,
// with integer arithmetic only, so the same click lands on the same key on
// every platform.
#include <vector>

#include "shell/skin_file.h"

constexpr int ZOOM_MIN_PERCENT = 50;
constexpr int ZOOM_MAX_PERCENT = 400;
constexpr int ZOOM_ACTUAL_PERCENT = 100;

// The steps of Zoom In and Zoom Out.
constexpr int ZOOM_STEPS[] = {50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 350, 400};

constexpr int clampZoomPercent(int percent) {
    return percent < ZOOM_MIN_PERCENT ? ZOOM_MIN_PERCENT : percent > ZOOM_MAX_PERCENT ? ZOOM_MAX_PERCENT : percent;
}
// The next step above (below) percent; the limit itself at the limit.
int zoomInPercent(int percent);
int zoomOutPercent(int percent);

// A rectangle in face pixels: [left, left + width) x [top, top + height).
struct FaceRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FaceRect&) const = default;
};

struct FaceScale {
    int percent = ZOOM_ACTUAL_PERCENT;

    // Skin pixel v's left (top) edge on the face.
    int toFace(int v) const;
    // The skin pixel under face coordinate f (a fraction of a face pixel
    // counts: screens with 1.5 device pixels per pixel report them): the
    // inverse of toFace.
    int toSkin(double f) const;
    // Skin pixels [from, to) on the face: [toFace(from), toFace(to)).
    FaceRect span(int left, int top, int right, int bottom) const;
    // A key area covers its right and bottom pixels too.
    FaceRect keyArea(const KeyArea& area) const;
    FaceRect lcd(const Skin& skin) const;
    // The face's size: the skin's size scaled.
    int faceWidth(const Skin& skin) const { return toFace(skin.width); }
    int faceHeight(const Skin& skin) const { return toFace(skin.height); }
    std::vector<SkinPoint> border(const Skin& skin) const;
};

// The first key area in file order under a face point; nullptr when none.
const KeyArea* hitTestFace(const Skin& skin, const FaceScale& scale, double x, double y);

// The zoom at which a face fills width x height without passing either side,
// clamped to 50..400 (a user's drag of the window's edge).
int zoomForFaceSize(const Skin& skin, int width, int height);

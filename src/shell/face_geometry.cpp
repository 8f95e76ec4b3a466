#include "shell/face_geometry.h"

#include <cmath>

namespace {

// Floor division for the negative coordinates of areas off the face.
int floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

int zoomInPercent(int percent) {
    for (int step : ZOOM_STEPS)
        if (step > percent) return step;
    return ZOOM_MAX_PERCENT;
}

int zoomOutPercent(int percent) {
    int below = ZOOM_MIN_PERCENT;
    for (int step : ZOOM_STEPS)
        if (step < percent) below = step;
    return below;
}

int FaceScale::toFace(int v) const { return floorDiv(static_cast<long long>(v) * percent, 100); }

int FaceScale::toSkin(double f) const {
    // The skin pixel v with toFace(v) <= f < toFace(v + 1); when a zoom below
    // 100 % puts several skin pixels on one face pixel, the last of them.
    const long long face = static_cast<long long>(std::floor(f));
    return -floorDiv(-(face + 1) * 100, percent) - 1;
}

FaceRect FaceScale::span(int left, int top, int right, int bottom) const {
    const int l = toFace(left), t = toFace(top);
    return {l, t, toFace(right) - l, toFace(bottom) - t};
}

FaceRect FaceScale::keyArea(const KeyArea& area) const {
    return span(area.left, area.top, area.right + 1, area.bottom + 1);
}

FaceRect FaceScale::lcd(const Skin& skin) const {
    return span(skin.lcdX, skin.lcdY, skin.lcdX + skin.lcdWidth, skin.lcdY + skin.lcdHeight);
}

std::vector<SkinPoint> FaceScale::border(const Skin& skin) const {
    std::vector<SkinPoint> points;
    points.reserve(skin.border.size());
    for (const SkinPoint& p : skin.border) points.push_back({toFace(p.x), toFace(p.y)});
    return points;
}

const KeyArea* hitTestFace(const Skin& skin, const FaceScale& scale, double x, double y) {
    return hitTest(skin, scale.toSkin(x), scale.toSkin(y));
}

int zoomForFaceSize(const Skin& skin, int width, int height) {
    // The largest percentage whose face still fits both sides (searched, so
    // that a window fitted to a zoom gives that zoom back exactly).
    for (int percent = ZOOM_MAX_PERCENT; percent > ZOOM_MIN_PERCENT; --percent) {
        const FaceScale scale{percent};
        if (scale.faceWidth(skin) <= width && scale.faceHeight(skin) <= height) return percent;
    }
    return ZOOM_MIN_PERCENT;
}

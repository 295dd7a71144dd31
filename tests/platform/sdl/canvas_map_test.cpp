// The window stretches the canvas to any size; a pointer must land on the same canvas point.
#include "platform/sdl/canvas_map.h"

#include <gtest/gtest.h>

namespace bh::test {
namespace {

TEST(CanvasMap, WindowPointsMapOntoTheStretchedCanvasAtAnySize) {
    struct Row {
        int winW, winH;
        double x, y;
        double canvasX, canvasY;
    } rows[] = {
        {1280, 810, 640, 405, 640, 405},   // the design size maps one to one
        {1600, 900, 800, 450, 640, 405},   // wider aspect: the axes scale differently
        {1600, 900, 1600, 900, 1280, 810}, // the far corner is the canvas's far corner
        {640, 810, 320, 100, 640, 100},    // squeezed horizontally only
        {2560, 1620, 1280, 0, 640, 0},     // twice the size
        {1000, 500, -50, 550, -64, 891},   // outside the window (a drag that left it)
    };
    for (const Row& r : rows) {
        Point p = windowToCanvas(r.x, r.y, r.winW, r.winH);
        EXPECT_DOUBLE_EQ(p.x, r.canvasX) << r.winW << "x" << r.winH << " at " << r.x;
        EXPECT_DOUBLE_EQ(p.y, r.canvasY) << r.winW << "x" << r.winH << " at " << r.y;
    }
}

TEST(CanvasMap, TouchPositionsAreFractionsOfTheCanvas) {
    Point p = touchToCanvas(0.25, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 405);
}

} // namespace
} // namespace bh::test

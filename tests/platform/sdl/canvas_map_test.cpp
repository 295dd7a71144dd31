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

TEST(CanvasMap, KeepingTheShapeCentresTheCanvasBetweenBands) {
    struct Row {
        int winW, winH;
        double x, y;
        double canvasX, canvasY;
    } rows[] = {
        {1280, 810, 640, 405, 640, 405},                    // the design shape has no bands
        {2400, 1080, 1200, 540, 640, 405},                  // 20:9: bands left and right
        {2400, 1080, (2400 - 1280 * 4.0 / 3) / 2, 0, 0, 0}, // the canvas's left edge
        {2400, 1080, 100, 540, -185, 405},                  // in the left band
        {1024, 768, 0, 60, 0, 0},                           // 4:3: bands above and below
        {1024, 768, 1024, 708, 1280, 810},                  // the far corner of the canvas
        {1024, 768, 512, 20, 640, -50},                     // in the top band
    };
    for (const Row& r : rows) {
        Point p = windowToCanvas(r.x, r.y, r.winW, r.winH, true);
        EXPECT_NEAR(p.x, r.canvasX, 1e-9) << r.winW << "x" << r.winH << " at " << r.x;
        EXPECT_NEAR(p.y, r.canvasY, 1e-9) << r.winW << "x" << r.winH << " at " << r.y;
    }
    // Drawing and pointers share the fit: a canvas point goes out and comes back unchanged.
    for (bool keep : {false, true}) {
        CanvasFit f = fitCanvas(2400, 1080, keep);
        Point out = f.toOutput(123, 456), back = f.toCanvas(out.x, out.y);
        EXPECT_NEAR(back.x, 123, 1e-9);
        EXPECT_NEAR(back.y, 456, 1e-9);
        EXPECT_EQ(f.hasBands(), keep);
    }
}

TEST(CanvasMap, TouchPositionsAreFractionsOfTheWindow) {
    Point p = touchToCanvas(0.25, 0.5);
    EXPECT_DOUBLE_EQ(p.x, 320);
    EXPECT_DOUBLE_EQ(p.y, 405);
    // With the shape kept, the middle of a 20:9 window is the middle of the canvas, and its
    // left edge is a band.
    p = touchToCanvas(0.5, 0.5, 2400, 1080, true);
    EXPECT_NEAR(p.x, 640, 1e-9);
    EXPECT_NEAR(p.y, 405, 1e-9);
    EXPECT_LT(touchToCanvas(0.0, 0.5, 2400, 1080, true).x, 0);
}

} // namespace
} // namespace bh::test

/*
 * Drives the view callbacks through their shared globals: reshapeView's projection, mouseButton
 * and mouseDrag turning the view, and turnView's preset angles. SetUp zeroes the angles, drag
 * increments, last mouse position and leftDragging, so each test starts from a still side view.
 * redraws counts the recorded glutPostRedisplay calls. The page-view test finds each pole on
 * screen with poleAt and compares their layout with KEY_BLOCK.
 */
#include "view/view_control.hpp"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include "support/recording_gl.hpp"
#include "view/pole_picking.hpp"
#include "view/scene.hpp"
#include "view/window.hpp"

namespace {

using Values = std::vector<double>;

class ViewControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording_gl::resetAll();
        viewAngleX = viewAngleY = 0;
        deltaAngleX = deltaAngleY = 0;
        lastMouseX = lastMouseY = 0;
        leftDragging = 0;
    }

    static int redraws() { return recording_gl::count("glutPostRedisplay"); }
};

TEST_F(ViewControlTest, ProjectionKeepsTheShorterSideFromMinusTwoToTwo) {
    const struct {
        int w, h;
        Values ortho;
    } cases[] = {
        {500, 500, {-2, 2, -2, 2, -10, 10}},
        {800, 400, {-4, 4, -2, 2, -10, 10}},
        {400, 800, {-2, 2, -4, 4, -10, 10}},
        {1, 3, {-2, 2, -6, 6, -10, 10}},
    };
    // The shorter side spans -2 to 2 and the longer one grows with the aspect ratio. For example,
    // 800 x 400 gives x from -4 to 4, and 1 x 3 gives y from -6 to 6.
    for (const auto& c : cases) {
        recording_gl::reset();
        reshapeView(c.w, c.h);
        const auto& calls = recording_gl::calls();
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[0].name, "glViewport");
        EXPECT_EQ(calls[0].args, (Values{0, 0, double(c.w), double(c.h)}));
        EXPECT_EQ(calls[1].name, "glMatrixMode");
        EXPECT_EQ(calls[1].args[0], GL_PROJECTION);
        EXPECT_EQ(calls[2].name, "glLoadIdentity");
        EXPECT_EQ(calls[3].name, "glOrtho");
        EXPECT_EQ(calls[3].args, c.ortho) << c.w << " x " << c.h;
        EXPECT_EQ(calls[4].name, "glMatrixMode");
        EXPECT_EQ(calls[4].args[0], GL_MODELVIEW);
    }
}

TEST_F(ViewControlTest, AZeroSizedWindowKeepsTheLastProjection) {
    // Nothing resets between the sizes, so the empty recording covers all three.
    for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 300}, std::pair{300, 0}}) {
        reshapeView(w, h);
        EXPECT_TRUE(recording_gl::calls().empty()) << w << " x " << h;
    }
}

TEST_F(ViewControlTest, LeftDragTurnsTheScene) {
    mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    EXPECT_EQ(viewAngleX, 0);
    EXPECT_EQ(redraws(), 0);
    // Moving 10 pixels right and 5 up turns the view 2 degrees about y and -1 about x. That is 0.2
    // degrees a pixel, with horizontal motion turning about y and vertical motion about x.
    mouseDrag(110, 95);
    EXPECT_DOUBLE_EQ(deltaAngleX, -1.0);
    EXPECT_DOUBLE_EQ(deltaAngleY, 2.0);
    EXPECT_DOUBLE_EQ(viewAngleX, -1.0);
    EXPECT_DOUBLE_EQ(viewAngleY, 2.0);
    EXPECT_EQ(redraws(), 1);
    mouseDrag(110, 105);  // increments are from the last position, not the press
    EXPECT_DOUBLE_EQ(deltaAngleX, 2.0);
    EXPECT_DOUBLE_EQ(deltaAngleY, 0.0);
    EXPECT_DOUBLE_EQ(viewAngleX, 1.0);
    EXPECT_EQ(redraws(), 2);
}

TEST_F(ViewControlTest, OtherButtonsNeitherStartNorEndADrag) {
    for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON}) {
        mouseButton(button, GLUT_DOWN, 10, 10);
        mouseDrag(50, 80);
        mouseButton(button, GLUT_UP, 50, 80);
    }
    EXPECT_EQ(viewAngleX, 0);
    EXPECT_EQ(viewAngleY, 0);
    EXPECT_EQ(redraws(), 0);

    mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // A right press and release in between does not end the left drag, so the 5-pixel move below
    // turns the view 1 degree.
    mouseButton(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    mouseButton(GLUT_RIGHT_BUTTON, GLUT_UP, 0, 0);
    mouseDrag(5, 0);
    EXPECT_DOUBLE_EQ(viewAngleY, 1.0);
    mouseButton(GLUT_LEFT_BUTTON, GLUT_UP, 5, 0);
    // After the left release, motion neither turns the view nor redraws.
    mouseDrag(50, 50);
    EXPECT_DOUBLE_EQ(viewAngleY, 1.0);
    EXPECT_EQ(viewAngleX, 0);
    EXPECT_EQ(redraws(), 1);
}

TEST_F(ViewControlTest, AnglesAreNeverWrapped) {
    mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // 2000 pixels at 0.2 degrees make 400 degrees, which stays 400 rather than wrapping to 40.
    for (int x = 10; x <= 2000; x += 10) mouseDrag(x, 0);
    EXPECT_NEAR(viewAngleY, 400.0, 1e-9);
    EXPECT_EQ(redraws(), 200);
}

// The page's view shows the poles where the key block has their keys: each key row further
// back, and so higher up, than the row below it, and a row's keys from left to right. A drag
// of whole pixels from the side view reaches it.
TEST_F(ViewControlTest, ThePageViewLaysThePolesOutAsTheKeyBlock) {
    turnView(PAGE_VIEW_ANGLE_X, PAGE_VIEW_ANGLE_Y);
    EXPECT_EQ(redraws(), 1);
    Board empty;
    empty.fill(EMPTY_CELL);
    // Each pole's mean position on a 400 x 400 window, from the points where it is picked.
    double sumX[POLE_COUNT] = {}, sumY[POLE_COUNT] = {};
    int hits[POLE_COUNT] = {};
    // Samples every second pixel with zero tolerance; a pole's mean hit position stands for where
    // it shows.
    for (int y = 0; y < 400; y += 2) {
        for (int x = 0; x < 400; x += 2) {
            const auto pole = poleAt(empty, viewAngleX, viewAngleY, x, y, 400, 400, 0);
            if (!pole) continue;
            const int at = pole->row * BOARD_SIZE + pole->col;
            sumX[at] += x;
            sumY[at] += y;
            ++hits[at];
        }
    }
    for (int i = 0; i < POLE_COUNT; ++i) {
        const KeyPole& key = KEY_BLOCK[i];
        const int at = key.row * BOARD_SIZE + key.col;
        // Stops the test before a pole with no hits would cause a division by zero below.
        ASSERT_GT(hits[at], 0) << key.key;
        // KEY_BLOCK runs row by row, BOARD_SIZE keys to a row. A key's pole must show more than 20
        // pixels to the right of its left neighbour's.
        if (i % BOARD_SIZE > 0) {
            const KeyPole& left = KEY_BLOCK[i - 1];
            const int leftAt = left.row * BOARD_SIZE + left.col;
            EXPECT_GT(sumX[at] / hits[at], sumX[leftAt] / hits[leftAt] + 20) << key.key;
        }
        // From the second key row on, a pole must show more than 10 pixels lower than the pole of
        // the key above it, since window y grows downwards.
        if (i >= BOARD_SIZE) {
            const KeyPole& above = KEY_BLOCK[i - BOARD_SIZE];
            const int aboveAt = above.row * BOARD_SIZE + above.col;
            EXPECT_GT(sumY[at] / hits[at], sumY[aboveAt] / hits[aboveAt] + 10) << key.key;
        }
    }

    turnView(0, 0);
    EXPECT_EQ(viewAngleX, 0);
    EXPECT_EQ(viewAngleY, 0);
    mouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 0);
    // Horizontal pixels turn the view about y and vertical ones about x. The check within 1e-9
    // holds only if each angle is a whole number of pixel steps.
    mouseDrag(static_cast<int>(PAGE_VIEW_ANGLE_Y / DRAG_DEGREES_PER_PIXEL),
              static_cast<int>(PAGE_VIEW_ANGLE_X / DRAG_DEGREES_PER_PIXEL));
    EXPECT_NEAR(viewAngleX, PAGE_VIEW_ANGLE_X, 1e-9);
    EXPECT_NEAR(viewAngleY, PAGE_VIEW_ANGLE_Y, 1e-9);
    // Three redraws: the two turnView calls and the one drag.
    EXPECT_EQ(redraws(), 3);
}

}  // namespace

// GLUT for a web page, and the console's standard input and output. The window is the page's
// canvas and GLUT's event loop is the browser's: the page calls the cube4* functions below for
// its key, mouse, size and frame events. Standard input waits, through Asyncify, for the lines
// that the page sends, so that the console dialogue runs unchanged before the window opens.
#include <GL/glut.h>

#include <iostream>
#include <streambuf>

#include "web/page.hpp"

namespace {

// GLUT's callbacks, as the game registers them.
void (*reshapeCallback)(int, int) = nullptr;
void (*displayCallback)() = nullptr;
void (*mouseCallback)(int, int, int, int) = nullptr;
void (*keyboardCallback)(unsigned char, int, int) = nullptr;
void (*motionCallback)(int, int) = nullptr;
void (*idleCallback)() = nullptr;

bool redisplayPending = false;
int windowWidth = 300;  // GLUT's default size
int windowHeight = 300;
bool eventsRunning = false;  // from glutMainLoop on
int pointerX = 0;            // where the pointer was last seen, for the keyboard callback
int pointerY = 0;

// Standard input as the page's lines, a small buffer at a time.
class PageInput : public std::streambuf {
protected:
    int_type underflow() override {
        const int count = pageReadInput(buffer_, sizeof buffer_);
        if (count <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + count);
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    char buffer_[256];
};

// Standard output to the page, as it is written: the page shows it on its next frame.
class PageOutput : public std::streambuf {
protected:
    std::streamsize xsputn(const char* bytes, std::streamsize size) override {
        pageWrite(bytes, static_cast<int>(size));
        return size;
    }

    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        pageWrite(&byte, 1);
        return c;
    }
};

// Installed before main; the standard streams are set up before any other static object.
struct PageConsole {
    PageInput input;
    PageOutput output;
    PageConsole() {
        std::cin.rdbuf(&input);
        std::cout.rdbuf(&output);
    }
};
PageConsole pageConsole;

}  // namespace

void glutInit(int*, char**) {}
void glutInitDisplayMode(unsigned int) {}

void glutInitWindowSize(int width, int height) {
    windowWidth = width;
    windowHeight = height;
}

int glutCreateWindow(const char* title) {
    pageOpenWindow(title, windowWidth, windowHeight);
    return 1;
}

void glutReshapeFunc(void (*callback)(int, int)) { reshapeCallback = callback; }
void glutDisplayFunc(void (*callback)()) { displayCallback = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { mouseCallback = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { keyboardCallback = callback; }
void glutMotionFunc(void (*callback)(int, int)) { motionCallback = callback; }

void glutIdleFunc(void (*callback)()) {
    idleCallback = callback;
    if (callback != nullptr) pageRequestStep(!redisplayPending);
}

void glutPostRedisplay() {
    redisplayPending = true;
    pageRequestStep(0);
}

namespace {

// As GLUT does when a window is shown or resized: a reshape to its size, then a display.
void reshapeWindow() {
    if (reshapeCallback != nullptr) {
        reshapeCallback(windowWidth, windowHeight);
    } else {
        glViewport(0, 0, windowWidth, windowHeight);
    }
    glutPostRedisplay();
}

}  // namespace

void glutMainLoop() {
    eventsRunning = true;
    reshapeWindow();
    pageRunEvents();
}

extern "C" {

// One turn of the event loop, after the inputs that came before it, as freeglut's: a display
// if one is pending, or else the idle callback once, and another turn on the next frame while
// either is still wanted. Each has a frame of its own, so that neither waits for the other
// there. The idle callback may wait, through Asyncify, for the computer's search on the
// page's workers.
CUBE4_EXPORT void cube4Step() {
    if (redisplayPending && displayCallback != nullptr) {
        redisplayPending = false;
        displayCallback();
    } else if (idleCallback != nullptr) {
        idleCallback();
    }
    if (idleCallback != nullptr || redisplayPending) pageRequestStep(!redisplayPending);
}

// The canvas's size in device pixels, whenever the page's layout or pixel ratio changes it.
CUBE4_EXPORT void cube4Reshape(int width, int height) {
    if (width == windowWidth && height == windowHeight) return;
    windowWidth = width;
    windowHeight = height;
    if (eventsRunning) reshapeWindow();
}

// A key, as GLUT's keyboard callback hears it; Enter may wait, as the idle callback does, for
// the computer's move.
CUBE4_EXPORT void cube4Key(int key) {
    if (keyboardCallback != nullptr)
        keyboardCallback(static_cast<unsigned char>(key), pointerX, pointerY);
}

CUBE4_EXPORT void cube4Mouse(int button, int state, int x, int y) {
    pointerX = x;
    pointerY = y;
    if (mouseCallback != nullptr) mouseCallback(button, state, x, y);
}

CUBE4_EXPORT void cube4Motion(int x, int y) {
    pointerX = x;
    pointerY = y;
    if (motionCallback != nullptr) motionCallback(x, y);
}

}  // extern "C"

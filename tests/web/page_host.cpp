// The browser edition's C++, built natively for the page's scripts under Node: the game that
// the Node tests play is the game itself, its dialogue, rules, turns, search, GLUT for the
// page and its reading as JSON, with the page's scripts in jsdom on the other side of the
// seam. The calls into the page, which the browser build makes through emscripten
// (page_calls.cpp, search_calls.cpp, webgl_calls.cpp), are lines to the tests' harness here,
// and its lines are the page's calls into the game. Each call into the page waits for the
// page's answer and meanwhile takes the page's calls into the game, as a call from the
// browser's module into the page's script does; one that the page answers later (standard
// input, the workers' scores) waits as Asyncify does in the browser.
//
// One line at a time each way, on file descriptor 3 from the harness and 4 to it:
//   into the page   write HEX | open WIDTH HEIGHT TITLE_HEX | step IDLE_ONLY, each answered
//                   ok; read SIZE, answered input HEX; workers, answered workers COUNT;
//                   score DEPTH SIDE THREADS CELL*64 POLE..., answered scored 0 or
//                   scored 1 (VALUE NODES)...; events, when the event loop starts
//   from the page   step | key CODE | mouse BUTTON STATE X Y | motion X Y | reshape W H
//                   | tap X Y W H TOLERANCE | turn X Y | game,
//                   each answered done [RESULT]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "web/page.hpp"

namespace {

constexpr int FROM_HARNESS = 3;
constexpr int TO_HARNESS = 4;

void send(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t count = write(TO_HARNESS, text.data() + done, text.size() - done);
        if (count <= 0) std::exit(1);
        done += static_cast<size_t>(count);
    }
}

// The next line from the harness; the process ends with the harness's end.
std::string receive() {
    static std::string buffered;
    for (;;) {
        const size_t end = buffered.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered.substr(0, end);
            buffered.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t count = read(FROM_HARNESS, chunk, sizeof chunk);
        if (count <= 0) std::exit(0);
        buffered.append(chunk, static_cast<size_t>(count));
    }
}

std::string hex(const char* bytes, int size) {
    std::string text;
    char digits[3];
    for (int i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        text += digits;
    }
    return text;
}

std::string unhex(const std::string& text) {
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// Runs one of the page's calls into the game and answers it.
void take(const std::string& line) {
    std::istringstream in(line);
    std::string call;
    in >> call;
    double a = 0, b = 0, c = 0, d = 0, e = 0;
    in >> a >> b >> c >> d >> e;
    const auto i = [](double value) { return static_cast<int>(value); };
    std::string result;
    if (call == "step")
        cube4Step();
    else if (call == "key")
        cube4Key(i(a));
    else if (call == "mouse")
        cube4Mouse(i(a), i(b), i(c), i(d));
    else if (call == "motion")
        cube4Motion(i(a), i(b));
    else if (call == "reshape")
        cube4Reshape(i(a), i(b));
    else if (call == "tap")
        result = std::to_string(cube4TapKey(a, b, c, d, e));
    else if (call == "turn")
        cube4TurnView(a, b);
    else if (call == "game")
        result = cube4Game() == nullptr ? "null" : cube4Game();
    else
        std::exit(2);
    send("done" + (result.empty() ? "" : " " + result));
}

// The harness's answer to a call into the page, which starts with kind; the page's calls into
// the game that come first are taken meanwhile.
std::string answer(const std::string& kind) {
    for (;;) {
        const std::string line = receive();
        if (line == kind) return {};
        if (line.compare(0, kind.size() + 1, kind + " ") == 0) return line.substr(kind.size() + 1);
        take(line);
    }
}

}  // namespace

extern "C" {

int pageReadInput(char* buffer, int size) {
    send("read " + std::to_string(size));
    const std::string bytes = unhex(answer("input"));
    const int count = static_cast<int>(bytes.size()) < size ? static_cast<int>(bytes.size()) : size;
    bytes.copy(buffer, static_cast<size_t>(count));
    return count;
}

void pageWrite(const char* bytes, int size) {
    send("write " + hex(bytes, size));
    answer("ok");
}

void pageOpenWindow(const char* title, int width, int height) {
    send("open " + std::to_string(width) + " " + std::to_string(height) + " " +
         hex(title, static_cast<int>(std::string(title).size())));
    answer("ok");
}

void pageRequestStep(int idleOnly) {
    send("step " + std::to_string(idleOnly));
    answer("ok");
}

// The event loop: the page's calls, one after another, for good.
void pageRunEvents() {
    send("events");
    for (;;) take(receive());
}

int pageSearchWorkers() {
    send("workers");
    return std::stoi(answer("workers"));
}

int pageScoreRootPoles(const int32_t* board, int32_t depthLimit, int32_t side, const int* poles,
                       int count, int threads, PoleScore* results) {
    std::string line = "score " + std::to_string(depthLimit) + " " + std::to_string(side) + " " +
                       std::to_string(threads);
    for (int cell = 0; cell < CELL_COUNT; ++cell) line += " " + std::to_string(board[cell]);
    for (int i = 0; i < count; ++i) line += " " + std::to_string(poles[i]);
    send(line);
    std::istringstream in(answer("scored"));
    int woke = 0;
    in >> woke;
    for (int i = 0; woke && i < count; ++i) in >> results[i].value >> results[i].nodes;
    return woke;
}

// The canvas's drawing is the browser's to test: here it draws nothing.
void webglSetUp(int, int) {}
void webglLights(const float*, int) {}
void webglClear(float, float, float, float, int, int) {}
void webglViewport(int, int, int, int) {}
void webglTriangles(const float*, int, const uint16_t*, int, int) {}

}  // extern "C"

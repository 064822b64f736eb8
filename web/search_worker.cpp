// The search of one page worker: a WebAssembly module of its own, with no imports, that
// scores one root pole at a time on the board that the worker writes into it.
#include <emscripten/emscripten.h>

#include "players/search_context.hpp"

namespace {

Board board;
PoleScore score;

}  // namespace

extern "C" {

// Where the worker writes the board's 64 cells.
EMSCRIPTEN_KEEPALIVE int32_t* cube4WorkerBoard() { return board.data(); }

// Scores side's drop on the open pole of the board, with leaves at depthLimit, and returns
// its value; cube4WorkerNodes then tells the search calls it took.
EMSCRIPTEN_KEEPALIVE int32_t cube4WorkerScore(int32_t depthLimit, int32_t side, int32_t pole) {
    score = SearchContext(board, depthLimit).scoreRootDrop(pole, side);
    return score.value;
}

// A double, which holds any count a search can reach exactly and needs no BigInt.
EMSCRIPTEN_KEEPALIVE double cube4WorkerNodes() { return static_cast<double>(score.nodes); }

// Searches the open poles of a middle-game position in turn, count times, so that the engine
// has compiled the search fully before the first choice: it tiers it up after some 300. The
// position after these 19 drops takes about a tenth of a millisecond a search, so that 400
// of them take little of the page's loading; a deeper one would take the cores from it.
EMSCRIPTEN_KEEPALIVE void cube4WorkerWarmUp(int32_t count) {
    constexpr int MOVES[] = {0, 0, 4, 1, 1, 1, 1, 3, 3, 3, 3, 4, 4, 10, 9, 10, 9, 12, 15};
    Board position;
    position.fill(EMPTY_CELL);
    int heights[POLE_COUNT] = {};
    int32_t side = FIRST_SIDE;
    for (int pole : MOVES) {
        position[cellIndex(pole / BOARD_SIZE, pole % BOARD_SIZE, heights[pole]++)] = side;
        side = 1 - side;
    }
    for (int32_t i = 0, pole = 0; i < count; ++i, pole = (pole + 1) % POLE_COUNT) {
        while (heights[pole] == BOARD_SIZE) pole = (pole + 1) % POLE_COUNT;
        SearchContext(position, 7).scoreRootDrop(pole, side);
    }
}

}  // extern "C"

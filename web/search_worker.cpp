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

}  // extern "C"

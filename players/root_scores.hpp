// The root poles of a choice, shared out among threads: natively the helper threads of
// search_pool, in the browser the page's workers (web/root_scores.cpp).
#pragma once

#include "game/board.hpp"
#include "players/search_context.hpp"

// At most one thread per root pole.
constexpr int MAX_SEARCH_THREADS = POLE_COUNT;

// The number of threads a choice uses by default: one per hardware thread (in the browser,
// one per worker of the page), up to MAX_SEARCH_THREADS; 1 where that number is unknown.
int defaultSearchThreads();

// Scores side's drop on each of the count open poles of board, which must own no line, with
// leaves at depthLimit: results[i] for poles[i]. Up to threads threads take the poles in
// order as each becomes free, each on its own copy of the board, so that no result depends
// on the thread count.
void scoreRootPoles(const Board& board, int32_t depthLimit, int32_t side, const int* poles,
                    int count, int threads, PoleScore* results);

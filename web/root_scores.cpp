// The browser build's root poles: a page without SharedArrayBuffer has no threads, so they go
// to the page's workers, each with its own instance of the search (search_worker.cpp). The
// call waits for their results through Asyncify, so that the page stays free meanwhile; where
// the page has no worker running, the poles are searched here, in turn.
#include "players/root_scores.hpp"

#include "web/page.hpp"

int defaultSearchThreads() { return pageSearchWorkers(); }

void scoreRootPoles(const Board& board, int32_t depthLimit, int32_t side, const int* poles,
                    int count, int threads, PoleScore* results) {
    if (pageScoreRootPoles(board.data(), depthLimit, side, poles, count, threads, results)) return;
    SearchContext context(board, depthLimit);
    for (int i = 0; i < count; ++i) results[i] = context.scoreRootDrop(poles[i], side);
}

#include "players/root_scores.hpp"

#include <algorithm>
#include <atomic>

#include "players/search_pool.hpp"

void scoreRootPoles(const Board& board, int32_t depthLimit, int32_t side, const int* poles,
                    int count, int threads, PoleScore* results) {
    const SearchContext root(board, depthLimit);
    std::atomic<int> next{0};
    // The helpers read only these locals and write only their own poles' results.
    searchPool().run(std::min(threads, count), [&](int) {
        SearchContext context = root;
        for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            results[i] = context.scoreRootDrop(poles[i], side);
    });
}

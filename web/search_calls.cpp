// The calls into the page for the computer's search on its workers, as emscripten makes them;
// the search waits through Asyncify for their results. web/page.hpp lists them;
// root_scores.cpp makes them.
#include <emscripten/emscripten.h>

#include "web/page.hpp"

EM_JS(int, pageScoreRootPoles,
      (const int32_t* board, int32_t depthLimit, int32_t side, const int* poles, int count,
       int threads, PoleScore* results),
      {
          return Asyncify.handleSleep(function(wakeUp) {
              Module.cube4ScoreRootPoles(board, depthLimit, side, poles, count, threads, results,
                                         wakeUp);
          });
      });
EM_JS(int, pageSearchWorkers, (), { return Module.cube4SearchWorkers(); });

#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The better of `tries` runs in seconds, so that the slow first run of a fresh process (caches, fonts)
// does not decide; the bench script runs each program five times over for the spread.
inline double bestSeconds(const std::function<void()> &run, int tries = 2)
{
    double best = 1e9;
    for (int i = 0; i < tries; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

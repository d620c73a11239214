#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The best of `tries` runs in seconds, so that one slow start does not decide.
inline double bestSeconds(const std::function<void()> &run, int tries = 3)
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

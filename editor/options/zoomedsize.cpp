#include "editor/options/zoomedsize.h"

#include <cmath>

int ZoomedSize(int base, int position)
{
    const double value = base * (position / 100.0);
    return int(std::nearbyint(value)); // the default rounding mode rounds ties to even
}

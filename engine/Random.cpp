/*
 * Draws numbers from one process-wide generator, putting reversed bounds in order first because
 * the standard distributions require a <= b.
 */
#include "engine/Random.h"

#include <utility>

namespace eng {

int Random::integer(int a, int b) {
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(gen_);
}

double Random::real(double a, double b) {
    if (a == b) return a;
    if (a > b) std::swap(a, b);
    return std::uniform_real_distribution<double>(a, b)(gen_);
}

Random& rng() {
    static Random r;
    return r;
}

}  // namespace eng

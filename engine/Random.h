#pragma once
// The one seedable random generator behind every random choice in the game.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    void seed(uint64_t s) { gen_.seed(s); }
    // Whole number from a to b, both ends included (a and b may come in either order).
    int integer(int a, int b);
    // Real number from a to b.
    double real(double a, double b);
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_{20261229};
};

Random& rng();

}  // namespace eng

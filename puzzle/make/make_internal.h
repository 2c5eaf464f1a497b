// What the stages above the maker share of it: its random draws, the same on every machine
// and library (SplitMix64, and uniform draws below a bound by rejection). The maker takes all
// its chances here, so that a seed always makes the same puzzle; a book draws its puzzles'
// seeds here.
#ifndef LABKIT_WORDSEARCH_MAKE_INTERNAL_H
#define LABKIT_WORDSEARCH_MAKE_INTERNAL_H

#include <cstdint>
#include <utility>
#include <vector>

class RandomDraws {
public:
  explicit RandomDraws(uint64_t seed) : state_(seed) {}

  // The next 64 random bits.
  uint64_t next() {
    uint64_t z = state_ += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A bound of draws, with the end of the last complete stretch of 2^64 values below it
  // worked out once, for a bound drawn below many times.
  struct Bound {
    explicit Bound(uint64_t bound) : bound(bound), limit(UINT64_MAX - UINT64_MAX % bound) {}
    uint64_t bound, limit;
  };

  // A number from 0 to bound - 1, each equally likely (bound > 0): draws in the incomplete
  // last stretch of 2^64 values are thrown away, so no remainder is favoured.
  uint64_t below(const Bound &bound) {
    uint64_t draw = next();
    while (draw >= bound.limit) {
      draw = next();
    }
    return draw % bound.bound;
  }
  uint64_t below(uint64_t bound) { return below(Bound(bound)); }

  // The items in a random order, each order equally likely (Fisher-Yates).
  template <typename T> void shuffle(std::vector<T> *items) {
    for (size_t i = items->size(); i > 1; --i) {
      std::swap((*items)[i - 1], (*items)[below(i)]);
    }
  }

private:
  uint64_t state_;
};

#endif

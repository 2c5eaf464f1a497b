/* puzzle2D: finds words in a square grid of letters, in eight reading directions, by
 * comparing polynomial rolling hashes (base 101, arithmetic modulo 2^64).
 *
 * The module holds no state and allocates nothing: the caller owns every table. Valid C and
 * C++; every function has C linkage. */
#ifndef PUZZLE2D_H
#define PUZZLE2D_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Where a word was found: the cell of its first letter and the direction code of the search
 * that found it (1 right, 2 left, 3 down, 4 up, 5 down-right, 6 up-left, 7 up-right,
 * 8 down-left). */
typedef struct Found {
  int32_t row;
  int32_t col;
  int32_t dir;
} Found;

/* base raised to exponent, modulo 2^64. An exponent of 0 or less yields 1. */
uint64_t myPow(int32_t base, int32_t exponent);

/* The hash of the len bytes at str, each taken as a signed 8-bit value: byte i weighs
 * 101^(len - i - 2), and the last byte weighs 1 as well. For a text of W letters followed by
 * its zero byte and len = W + 1, this is the polynomial c0*101^(W-1) + ... + c(W-1), the
 * value that every search gives a window of those letters. Reads all len bytes, zero bytes
 * included; a len of 0 or less reads nothing and yields 0. */
uint64_t hash(const char *str, int32_t len);

/* The hash of a window of len - 1 letters after it moves one letter on: outgoing leaves at
 * the front, incoming enters at the back. Equal, modulo 2^64, to hashing the new window
 * afresh. */
uint64_t rollingHash(uint64_t oldHash, int32_t len, char outgoing, char incoming);

/* The eight searches share one parameter list and one contract.
 *
 * grid holds the letters of an N x N square, N = cols - 2, in its first N rows of cols bytes
 * (the last two bytes of each row are never read); rows >= N is the number of rows of grid
 * and of cellHashes. Each call looks for words of W = len - 1 letters: the fill phase stores,
 * in the cellHashes slot of every cell where W letters fit in the call's direction, the hash
 * of those letters in reading order, and writes no other slot. The match phase then compares
 * every one of the rows x cols slots with every non-zero entry of wordHashes and, for each
 * match, sets found[k] to the slot's cell and the call's direction code; a later match
 * overwrites an earlier one, and records of unmatched words are left as they were. words
 * (numWords rows of wordSize bytes) is not read.
 *
 * Before each call every slot of cellHashes must hold zero: a slot left from another call
 * would be reported with this call's direction. wordHashes[k] must be hash() of word k's
 * letters followed by a zero byte, with len = its letter count + 1. A W below 1 or above N
 * fills nothing. */
typedef void WordSearch(int32_t rows, int32_t cols, const char *grid, int32_t numWords,
                        int32_t wordSize, const char *words, uint64_t *cellHashes,
                        const uint64_t *wordHashes, int64_t len, Found *found);

/* The eight searches, each declared with the parameter list above. */
WordSearch checkRight;       /* dir 1: left to right */
WordSearch checkLeft;        /* dir 2: right to left */
WordSearch checkDown;        /* dir 3: top to bottom */
WordSearch checkUp;          /* dir 4: bottom to top */
WordSearch checkTopLeft;     /* dir 5: towards the bottom right */
WordSearch checkBottomRight; /* dir 6: towards the top left */
WordSearch checkBottomLeft;  /* dir 7: towards the top right */
WordSearch checkTopRight;    /* dir 8: towards the bottom left */

#ifdef __cplusplus
}
#endif

#endif /* PUZZLE2D_H */

// The puzzle solver. The grid module hashes every window of the grid; the solver looks each
// window's hash up among the hashes of the words' first letters, and checks the letters of
// every candidate place, so that every occurrence is found and none is invented, whatever the
// hashes do (zero hashes, collisions).
//
// Four choices keep it fast:
//   - Probe windows are short: a word is looked up by the hash of its first few letters (its
//     probe), enough letters that a random window rarely hits one. Words of every length then
//     share a few passes over the grid instead of eight passes per length.
//   - Four directions are searched, not eight: a word that reads left from a cell is its
//     reverse reading right to that cell, so each word is looked for both ways along right,
//     down, down-right and up-right.
//   - The grid is searched in tiles whose hash tables stay in the cache. Each tile holds its
//     core and, around it, enough of the grid for every probe window that starts in the core.
//   - The module's own match phase is skipped (no words are passed): it keeps one match per
//     word and direction, where every occurrence is wanted.
#include "solver.h"

#include "bands.h"
#include "patterns.h"
#include "puzzle2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace labkit::wordsearch {

namespace {

// The four searches run, with their directions.
struct Search {
  WordSearch *search;
  Direction direction;
};
constexpr Search kForwardSearches[] = {{checkRight, Direction::kRight},
                                       {checkDown, Direction::kDown},
                                       {checkTopLeft, Direction::kDownRight},
                                       {checkBottomLeft, Direction::kUpRight}};

// The engines read a letter a byte: each distinct match key of the words' letters has a byte
// of its own (a to z their own, as ASCII keys), and every other cell (a hole, a letter of no
// word, and a tile's cells past the edge of a grid thinner than the tile) reads as '.', which
// no word holds.
constexpr unsigned char kNoWordLetter = '.';

// The side of a tile: its table of 256 x 258 hash slots (about half a megabyte) stays in the
// second-level cache while the four searches run over it.
constexpr int32_t kTileSide = 256;

// The longest probe; beyond it a window's letters make a hit rare enough on any alphabet that
// is not nearly all one letter, and there every place is a true candidate anyway.
constexpr int32_t kLongestProbe = 8;

// How many cells hold each letter.
std::array<double, 256> letterCounts(const Letters &letters) {
  std::array<double, 256> counts{};
  for (unsigned char c : letters.cells) {
    ++counts[c];
  }
  return counts;
}

// The probe length: the fewest letters whose combinations on the grid's alphabet outnumber
// the readings eight times over, so that at most one window in eight hits a probe by chance.
int32_t probeLength(const std::array<double, 256> &counts, size_t readings) {
  const auto alphabet = static_cast<double>(
      std::count_if(counts.begin(), counts.end(), [](double n) { return n > 0; }));
  int32_t length = 1;
  for (double combinations = alphabet;
       length < kLongestProbe && combinations < 8.0 * static_cast<double>(readings);
       combinations *= alphabet) {
    ++length;
  }
  return length;
}

// The hash that the grid module gives a window of these letters.
uint64_t windowHash(const std::string &letters) {
  const std::string text = letters + '\0';
  return hash(text.data(), static_cast<int32_t>(text.size()));
}

// The readings of one probe length, found by the hash of their probe: an open-addressing
// table from a hash to the run of readings whose probe has that hash. Any hash, zero
// included, is a key like another.
class ProbeTable {
public:
  ProbeTable(int32_t length, const std::vector<Pattern> &patterns,
             const std::vector<Reading> &members)
      : length_(length) {
    std::vector<std::pair<uint64_t, int32_t>> keyed;
    keyed.reserve(members.size());
    for (const Reading &reading : members) {
      keyed.emplace_back(windowHash(reading.text(patterns).substr(0, length)), reading.packed());
    }
    std::sort(keyed.begin(), keyed.end());
    while (size_t{1} << bits_ < 2 * keyed.size()) {
      ++bits_;
    }
    slots_.resize(size_t{1} << bits_);
    filterBits_ = std::max(16, bits_ + 6);
    filter_.resize((size_t{1} << filterBits_) / 64);
    readings_.reserve(keyed.size());
    for (const auto &[key, reading] : keyed) {
      const size_t bit = mixed(key) >> (64 - filterBits_);
      filter_[bit / 64] |= uint64_t{1} << (bit % 64);
      readings_.push_back(reading);
    }
    for (size_t begin = 0, end = 0; begin < keyed.size(); begin = end) {
      while (end < keyed.size() && keyed[end].first == keyed[begin].first) {
        ++end;
      }
      size_t s = slotIndex(keyed[begin].first);
      while (slots_[s].end != 0) {
        s = nextSlot(s);
      }
      slots_[s] =
          Slot{keyed[begin].first, static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
    }
  }

  int32_t length() const { return length_; }

  // Writes to `out` the columns in [columns.begin, columns.end) whose slot the filter lets
  // through, and returns how many: one pass without a branch per slot, since nearly every
  // slot is turned away.
  int32_t passing(const uint64_t *slots, Span columns, int32_t *out) const {
    int32_t count = 0;
    for (int32_t c = columns.begin; c < columns.end; ++c) {
      out[count] = c;
      count += static_cast<int32_t>(mayHold(slots[c]));
    }
    return count;
  }

  // The readings whose probe hashes to h; empty for most windows, which the filter, a bit
  // per value of the hash's top bits, turns away at the cost of one load.
  std::span<const int32_t> lookup(uint64_t h) const {
    if (!mayHold(h)) {
      return {};
    }
    for (size_t s = slotIndex(h); slots_[s].end != 0; s = nextSlot(s)) {
      if (slots_[s].hash == h) {
        return {readings_.data() + slots_[s].begin, readings_.data() + slots_[s].end};
      }
    }
    return {};
  }

private:
  bool mayHold(uint64_t h) const {
    const size_t bit = mixed(h) >> (64 - filterBits_);
    return (filter_[bit / 64] >> (bit % 64) & 1) != 0;
  }

  struct Slot {
    uint64_t hash = 0;
    uint32_t begin = 0, end = 0; // a run of readings_; end == 0 marks a free slot
  };

  // Fibonacci hashing: the top bits of the product, which all bits of h reach.
  static uint64_t mixed(uint64_t h) { return h * 0x9E3779B97F4A7C15ULL; }
  size_t slotIndex(uint64_t h) const { return mixed(h) >> (64 - bits_); }
  size_t nextSlot(size_t s) const { return (s + 1) & (slots_.size() - 1); }

  int32_t length_;
  int bits_ = 4; // the table has 2^bits_ slots, at least twice as many as keys
  std::vector<Slot> slots_;
  int filterBits_ = 16; // the filter has 2^filterBits_ bits, at least 128 per key
  std::vector<uint64_t> filter_;
  std::vector<int32_t> readings_; // packed
};

// One probe table per probe length in use, shortest first. A one-letter pattern is read
// forwards only: it reads once per cell.
std::vector<ProbeTable> probeTables(const std::vector<Pattern> &patterns, int32_t probe) {
  std::map<int32_t, std::vector<Reading>> byLength;
  for (size_t p = 0; p < patterns.size(); ++p) {
    const auto length = static_cast<int32_t>(patterns[p].text.size());
    std::vector<Reading> &members = byLength[std::min(length, probe)];
    members.push_back(Reading{static_cast<int32_t>(p), false});
    if (length > 1) {
      members.push_back(Reading{static_cast<int32_t>(p), true});
    }
  }
  std::vector<ProbeTable> tables;
  tables.reserve(byLength.size());
  for (const auto &[length, members] : byLength) {
    tables.emplace_back(length, patterns, members);
  }
  return tables;
}

Span intersection(Span a, Span b) { return {std::max(a.begin, b.begin), std::min(a.end, b.end)}; }

// How the probe search cuts a grid into tiles: along each axis as few as will do, of equal
// cores (a grid a little larger than one tile is cut in halves, not into a whole tile and a
// sliver), all of one side that holds a core and the margin around it, as far as the grid goes.
struct Tiling {
  int32_t margin, coreRows, coreColumns, side;
  int32_t tileRows, tileColumns;

  // The cells of all the tiles, those past a thin grid's edge included.
  long long cells() const { return static_cast<long long>(tileRows) * tileColumns * side * side; }
};

// The core along an axis of `length` cells.
int32_t coreLength(int32_t length, int32_t margin) {
  const int32_t tiles = (length + kTileSide - 2 * margin - 1) / (kTileSide - 2 * margin);
  return (length + tiles - 1) / tiles;
}

// The tiles of a grid, for probe windows of up to margin + 1 letters.
Tiling tilingOf(const Letters &letters, int32_t margin) {
  const int32_t coreRows = coreLength(letters.rows, margin);
  const int32_t coreColumns = coreLength(letters.columns, margin);
  return {margin,
          coreRows,
          coreColumns,
          std::min(std::max(letters.rows, letters.columns),
                   std::max(coreRows, coreColumns) + 2 * margin),
          (letters.rows + coreRows - 1) / coreRows,
          (letters.columns + coreColumns - 1) / coreColumns};
}

// A square piece of the grid in the layout the grid module wants (rows of side + 2 bytes,
// one hash slot per byte), and the core of it whose cells it answers for. Where the grid is
// thinner than the tile, the tile's last rows or columns lie past its edge, and hold
// kNoWordLetter.
struct Tile {
  explicit Tile(int32_t side)
      : side(side), grid(static_cast<size_t>(side) * (side + 2), static_cast<char>(kNoWordLetter)),
        hashes(grid.size()) {}

  int32_t side;
  int32_t top = 0, left = 0; // where the tile lies in the puzzle's grid
  Span coreRows{0, 0}, coreCols{0, 0};
  std::vector<char> grid;
  std::vector<uint64_t> hashes;
  std::vector<int32_t> passing = std::vector<int32_t>(static_cast<size_t>(side) + 1);

  // Lays the tile over the grid so that it covers the core and margin cells around it (as
  // far as the grid goes), and copies the letters in.
  void place(const Letters &letters, Span rows, Span cols, int32_t margin) {
    top = std::clamp(rows.begin - margin, 0, std::max(0, letters.rows - side));
    left = std::clamp(cols.begin - margin, 0, std::max(0, letters.columns - side));
    coreRows = rows;
    coreCols = cols;
    const int32_t width = std::min(side, letters.columns);
    for (int32_t r = 0; r < std::min(side, letters.rows); ++r) {
      std::copy_n(letters.row(top + r) + left, width, grid.begin() + int64_t{r} * (side + 2));
    }
  }
};

// Every occurrence, in the tile's core, of the readings of one probe table in one forward
// direction: the grid module fills the tile's slots with the hashes of the probe windows, and
// each hit is checked letter by letter in the whole grid.
void searchTile(Tile &tile, const ProbeTable &table, Search search, const Letters &letters,
                const std::vector<Pattern> &patterns, PatternPlaces *places) {
  const int32_t window = table.length();
  const int32_t cols = tile.side + 2;
  std::fill(tile.hashes.begin(), tile.hashes.end(), 0); // the module's contract
  Found unused{};
  const uint64_t noWords = 0;
  search.search(tile.side, cols, tile.grid.data(), 0, window + 1, nullptr, tile.hashes.data(),
                &noWords, window + 1, &unused);

  const Step step = stepOf(search.direction);
  const Span rows = intersection(tile.coreRows, fittingStarts(step.rows, window, letters.rows));
  const Span columns =
      intersection(tile.coreCols, fittingStarts(step.columns, window, letters.columns));
  for (int32_t r = rows.begin; r < rows.end; ++r) {
    const uint64_t *slots = tile.hashes.data() + int64_t{r - tile.top} * cols - tile.left;
    const int32_t passing = table.passing(slots, columns, tile.passing.data());
    for (int32_t k = 0; k < passing; ++k) {
      const int32_t c = tile.passing[static_cast<size_t>(k)];
      for (int32_t packed : table.lookup(slots[c])) {
        const Reading reading = Reading::unpacked(packed);
        const Pattern &pattern = patterns[reading.pattern];
        if (pattern.text.size() == 1 && search.direction != Direction::kRight) {
          continue; // a one-letter word reads once per cell, to the right
        }
        const Place place = placeOf(reading, pattern, r, c, search.direction);
        if (occursAt(letters, pattern.text, place)) {
          (*places)[reading.pattern].push_back(PlaceCodes::of(place));
        }
      }
    }
  }
}

// The letters that the probe search would compare in vain, per window, on average: a window
// matches a probe of length L by chance with probability q^L, where q is the chance that two
// cells hold the same letter, and a reading longer than its probe is then checked past it.
// Many (few distinct letters, or letters far from even) make the automaton the faster engine.
double wastedComparisons(const std::array<double, 256> &counts,
                         const std::vector<Pattern> &patterns, int32_t probe) {
  double cells = 0, sameLetter = 0;
  for (double n : counts) {
    cells += n;
    sameLetter += n * n;
  }
  const double q = cells > 0 ? sameLetter / (cells * cells) : 0;
  double wasted = 0;
  for (const Pattern &pattern : patterns) {
    const auto beyond = static_cast<double>(pattern.text.size()) - probe;
    wasted += beyond > 0 ? 2 * std::pow(q, probe) * beyond : 0; // read both ways
  }
  return wasted;
}

// Above this many wasted comparisons per window, the automaton searches instead.
constexpr double kWastedComparisonsLimit = 8;

// Past this many cells of tiles per cell of the grid (a grid much thinner than a tile, whose
// tiles lie mostly past its edge), the automaton searches instead.
constexpr double kTileCellsPerCellLimit = 1.5;

// The longest probe window of the patterns: their probe, or the longest pattern if shorter.
int32_t longestWindow(const std::vector<Pattern> &patterns, int32_t probe) {
  size_t longest = 0;
  for (const Pattern &pattern : patterns) {
    longest = std::max(longest, pattern.text.size());
  }
  return std::min(probe, static_cast<int32_t>(longest));
}

// Every occurrence of each pattern, in reading order, by the probe search over the tiles of
// the grid.
PatternPlaces probeSearch(const Letters &letters, const std::vector<Pattern> &patterns,
                          int32_t probe, const Tiling &tiling, long long cellsPerBand) {
  const std::vector<ProbeTable> tables = probeTables(patterns, probe);
  const int32_t rowsCore = tiling.coreRows, columnsCore = tiling.coreColumns;
  // Each band of tile rows is searched on a thread of its own, with a tile of its own.
  const auto searchTileRows = [&](int32_t firstTileRow, int32_t endTileRow) {
    PatternPlaces places(patterns.size());
    Tile tile(tiling.side);
    for (int32_t top = firstTileRow * rowsCore; top < std::min(endTileRow * rowsCore, letters.rows);
         top += rowsCore) {
      for (int32_t left = 0; left < letters.columns; left += columnsCore) {
        tile.place(letters, {top, std::min(top + rowsCore, letters.rows)},
                   {left, std::min(left + columnsCore, letters.columns)}, tiling.margin);
        for (const ProbeTable &table : tables) {
          for (const Search &search : kForwardSearches) {
            searchTile(tile, table, search, letters, patterns, &places);
          }
        }
      }
    }
    return places;
  };
  std::vector<PatternPlaces> bands =
      inBands(tiling.tileRows, bandCount(tiling.tileRows, letters.cellCount(), cellsPerBand),
              searchTileRows);
  PatternPlaces places = std::move(bands.front());
  for (size_t p = 0; p < places.size(); ++p) {
    for (size_t b = 1; b < bands.size(); ++b) {
      places[p].insert(places[p].end(), bands[b][p].begin(), bands[b][p].end());
    }
    std::sort(places[p].begin(), places[p].end()); // codes sort in reading order
  }
  return places;
}

// The engine that suits the grid: the automaton where the probe search would compare many
// letters in vain, which are where the places found are many and the automaton's direction
// masks pay; on a grid much thinner than a tile the automaton too, but keeping its places in
// lists, since there they are few.
Engine chosenEngine(const std::array<double, 256> &counts, const std::vector<Pattern> &patterns,
                    int32_t probe, const Letters &letters, const Tiling &tiling) {
  if (wastedComparisons(counts, patterns, probe) > kWastedComparisonsLimit) {
    return Engine::kAutomaton;
  }
  return static_cast<double>(tiling.cells()) >
                 kTileCellsPerCellLimit * static_cast<double>(letters.cellCount())
             ? Engine::kAutomatonListingPlaces
             : Engine::kProbe;
}

// Every occurrence of each pattern, in reading order, by the engine asked for or, by default,
// the one that suits the grid.
PatternPlaces findPatterns(const Letters &letters, const std::vector<Pattern> &patterns,
                           Engine engine, long long cellsPerBand) {
  if (patterns.empty()) {
    return {};
  }
  const std::array<double, 256> counts = letterCounts(letters);
  const int32_t probe = probeLength(counts, 2 * patterns.size()); // read both ways
  const Tiling tiling = tilingOf(letters, longestWindow(patterns, probe) - 1);
  if (engine == Engine::kChosen) {
    engine = chosenEngine(counts, patterns, probe, letters, tiling);
  }
  if (engine == Engine::kProbe) {
    return probeSearch(letters, patterns, probe, tiling, cellsPerBand);
  }
  return automatonSearch(letters, patterns, engine == Engine::kAutomatonListingPlaces,
                         bandCount(letters.rows, letters.cellCount(), cellsPerBand));
}

// The bytes that keys other than a to z are coded as.
std::vector<unsigned char> spareBytes() {
  std::vector<unsigned char> bytes;
  for (int b = 1; b < 256; ++b) {
    if ((b < 'a' || b > 'z') && b != kNoWordLetter) {
      bytes.push_back(static_cast<unsigned char>(b));
    }
  }
  return bytes;
}

// One search of the engines: the words whose keys it codes, and the code of each key.
struct KeyCoding {
  std::unordered_map<std::string, unsigned char> byteOfKey;
  size_t spareUsed = 0;
  std::vector<Pattern> patterns;
};

// A word of more distinct letters than a coding has bytes, searched for on the grid's letter
// codes: its keys, and its index in the puzzle.
struct WideWord {
  std::vector<std::string> keys;
  size_t word;
};

// What the solver searches: the engines' codings, and the words too wide for any of them.
struct Searches {
  std::vector<KeyCoding> codings{1};
  std::vector<WideWord> wide;
};

bool isAsciiKey(const std::string &key) {
  return key.size() == 1 && key[0] >= 'a' && key[0] <= 'z';
}

// The distinct keys of a word that a coding has no byte for yet.
size_t newKeys(const KeyCoding &coding, const std::vector<std::string> &keys) {
  std::unordered_set<std::string_view> unseen;
  for (const std::string &key : keys) {
    if (!isAsciiKey(key) && !coding.byteOfKey.contains(key)) {
      unseen.insert(key);
    }
  }
  return unseen.size();
}

// Adds a word's keys to a coding, unless they would need more spare bytes than there are.
bool addKeys(KeyCoding *coding, const std::vector<std::string> &keys, size_t wordIndex,
             const std::vector<unsigned char> &spare) {
  if (coding->spareUsed + newKeys(*coding, keys) > spare.size()) {
    return false;
  }
  std::string text;
  for (const std::string &key : keys) {
    if (isAsciiKey(key)) {
      text += key;
      continue;
    }
    const auto [entry, added] = coding->byteOfKey.try_emplace(key, '\0');
    if (added) {
      entry->second = spare[coding->spareUsed++];
    }
    text += static_cast<char>(entry->second);
  }
  coding->patterns.push_back(Pattern{text, {wordIndex}});
  return true;
}

// The letters of a word of the letters a to z alone (spaces, hyphens and apostrophes left
// out), in lower case: their keys and their bytes. "" for any other word.
std::string asciiLetters(const std::string &word) {
  std::string letters;
  for (const char c : word) {
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'z') {
      letters += lower;
    } else if (c != ' ' && c != '-' && c != '\'') {
      return "";
    }
  }
  return letters;
}

// A word's keys as one text: the letters themselves for keys a to z alone (as asciiLetters
// gives them), otherwise each key followed by a 0 byte.
std::string joinedKeys(const std::vector<std::string> &keys) {
  const bool ascii = std::all_of(keys.begin(), keys.end(), isAsciiKey);
  std::string joined;
  for (const std::string &key : keys) {
    joined += key;
    joined += ascii ? "" : std::string(1, '\0');
  }
  return joined;
}

// The searches that find every word that can occur (letters only, no longer than the grid is
// wide or high), each with at most as many distinct keys as there are spare bytes: one search
// but for grids of thousands of letters. A word of more distinct keys than that is searched
// for alone.
Searches searchesOf(const Puzzle &puzzle, const Matching &matching) {
  const std::vector<unsigned char> spare = spareBytes();
  std::unordered_set<std::string> gridKeys;
  for (const std::string &letter : puzzle.grid.alphabet()) {
    gridKeys.insert(matchKey(letter, matching));
  }
  std::array<bool, 256> asciiInGrid{};
  for (const std::string &key : gridKeys) {
    // (A key such as "p" with a stroke begins with the byte of p, but is not p.)
    if (isAsciiKey(key)) {
      asciiInGrid[static_cast<unsigned char>(key[0])] = true;
    }
  }
  const auto longest = static_cast<size_t>(std::max(puzzle.grid.rows(), puzzle.grid.columns()));
  const auto inGrid = [&](const std::string &key) {
    return isAsciiKey(key) ? asciiInGrid[static_cast<unsigned char>(key[0])]
                           : gridKeys.contains(key);
  };
  Searches searches;
  std::vector<KeyCoding> &codings = searches.codings;
  std::unordered_map<std::string, std::pair<size_t, size_t>> patternOfText; // coding, pattern
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    const std::string &word = puzzle.words[k].text;
    // Most words are of a to z: their keys are their lower-case letters, with no ICU call.
    const std::string ascii = matching.turkish ? "" : asciiLetters(word);
    const std::vector<std::string> keys =
        ascii.empty() ? matchKeys(word, matching) : std::vector<std::string>();
    const bool possible = ascii.empty() ? !keys.empty() && keys.size() <= longest &&
                                              firstNonLetter(wordLetters(word)).empty() &&
                                              std::all_of(keys.begin(), keys.end(), inGrid)
                                        : ascii.size() <= longest &&
                                              std::all_of(ascii.begin(), ascii.end(), [&](char c) {
                                                return asciiInGrid[static_cast<unsigned char>(c)];
                                              });
    if (!possible) {
      continue;
    }
    const std::string joined = ascii.empty() ? joinedKeys(keys) : ascii;
    if (const auto known = patternOfText.find(joined); known != patternOfText.end()) {
      codings[known->second.first].patterns[known->second.second].words.push_back(k);
      continue;
    }
    if (newKeys(KeyCoding{}, keys) > spare.size()) {
      searches.wide.push_back(WideWord{keys, k});
      continue;
    }
    if (!ascii.empty()) {
      codings.back().patterns.push_back(Pattern{ascii, {k}});
    } else if (!addKeys(&codings.back(), keys, k, spare)) {
      codings.emplace_back();
      addKeys(&codings.back(), keys, k, spare);
    }
    patternOfText.emplace(joined,
                          std::pair(codings.size() - 1, codings.back().patterns.size() - 1));
  }
  return searches;
}

// Every place where a wide word reads, as codes in reading order: its keys compared with those
// of the grid's cells, from every cell in every direction.
std::vector<uint32_t> widePlaces(const Grid &grid, const WideWord &word, const Matching &matching) {
  std::unordered_map<std::string, int> idOfKey;
  for (size_t k = 0; k < word.keys.size(); ++k) {
    idOfKey.try_emplace(word.keys[k], static_cast<int>(idOfKey.size()));
  }
  std::vector<int> idOfCode{-1}; // code 0, a hole, holds no key
  for (size_t code = 1; code < grid.alphabet().size(); ++code) {
    const auto id = idOfKey.find(matchKey(grid.alphabet()[code], matching));
    idOfCode.push_back(id == idOfKey.end() ? -1 : id->second);
  }
  std::vector<int> ids;
  for (const std::string &key : word.keys) {
    ids.push_back(idOfKey.at(key));
  }
  const auto last = static_cast<int>(ids.size()) - 1;
  std::vector<uint32_t> codes;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.columns(); ++c) {
      for (const Direction direction : kAllDirections) {
        const Place place{r, c, direction};
        bool reads = grid.contains(place.letter(last));
        for (int i = 0; reads && i <= last; ++i) {
          reads = idOfCode[grid.code(place.letter(i))] == ids[static_cast<size_t>(i)];
        }
        if (reads) {
          codes.push_back(PlaceCodes::of(place));
        }
      }
    }
  }
  return codes;
}

// The grid as one coding's engines read it: a byte a cell, row after row.
Letters codedLetters(const Grid &grid, const KeyCoding &coding, const Matching &matching) {
  std::vector<char> byteOfCode{static_cast<char>(kNoWordLetter)}; // code 0: a hole
  for (size_t code = 1; code < grid.alphabet().size(); ++code) {
    const std::string key = matchKey(grid.alphabet()[code], matching);
    const auto coded = coding.byteOfKey.find(key);
    byteOfCode.push_back(isAsciiKey(key)                   ? key[0]
                         : coded == coding.byteOfKey.end() ? static_cast<char>(kNoWordLetter)
                                                           : static_cast<char>(coded->second));
  }
  Letters letters{
      grid.rows(), grid.columns(),
      std::string(static_cast<size_t>(grid.rows()) * static_cast<size_t>(grid.columns()),
                  static_cast<char>(kNoWordLetter))};
  for (int r = 0; r < grid.rows(); ++r) {
    char *row = letters.cells.data() + static_cast<size_t>(r) * static_cast<size_t>(grid.columns());
    for (int c = 0; c < grid.columns(); ++c) {
      row[c] = byteOfCode[grid.code({r, c})];
    }
  }
  return letters;
}

// A pattern's places go to every word that spells it, one list shared.
void giveAnswers(const std::vector<Pattern> &patterns, PatternPlaces places, Solution *solution) {
  for (size_t p = 0; p < patterns.size(); ++p) {
    const Places shared = PlaceCodes::list(std::move(places[p]));
    for (size_t word : patterns[p].words) {
      (*solution)[word].places = shared;
    }
  }
}

} // namespace

bool occursAt(const Letters &letters, const std::string &word, const Place &place) {
  const auto last = static_cast<int>(word.size()) - 1;
  if (word.empty() || !letters.contains(place.start()) || !letters.contains(place.letter(last))) {
    return false;
  }
  for (int i = 0; i <= last; ++i) {
    if (letters.at(place.letter(i)) != word[static_cast<size_t>(i)]) {
      return false;
    }
  }
  return true;
}

Solution solve(const Puzzle &puzzle, const Matching &matching) {
  return solveWith(puzzle, matching, Engine::kChosen, kCellsPerBand);
}

Solution solveWith(const Puzzle &puzzle, const Matching &matching, Engine engine,
                   long long cellsPerBand) {
  Solution solution;
  solution.reserve(puzzle.words.size());
  for (const Word &word : puzzle.words) {
    solution.push_back(Answer{word, {}});
  }
  const Searches searches = searchesOf(puzzle, matching);
  for (const KeyCoding &coding : searches.codings) {
    const Letters letters = codedLetters(puzzle.grid, coding, matching);
    giveAnswers(coding.patterns, findPatterns(letters, coding.patterns, engine, cellsPerBand),
                &solution);
  }
  for (const WideWord &word : searches.wide) {
    solution[word.word].places = PlaceCodes::list(widePlaces(puzzle.grid, word, matching));
  }
  return solution;
}

} // namespace labkit::wordsearch

// peer_solve trie|aho-corasick PUZZLE: solves a puzzle of letters a to z with one of the peer
// solvers and writes its answers as word_puzzle's text output writes them (a line per word),
// so that whole processes can be compared: time, peak memory, the same bytes out.
#include "peer_solvers.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

PeerPuzzle readPuzzle(const char *path) {
  std::ifstream in(path);
  PeerPuzzle puzzle;
  std::string line;
  while (std::getline(in, line) && !line.empty()) {
    puzzle.rows.push_back(line);
  }
  while (std::getline(in, line)) {
    puzzle.words.push_back(line);
  }
  for (std::string &text : puzzle.rows) {
    for (char &c : text) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return puzzle;
}

void writeAnswers(const PeerPuzzle &puzzle, const Places &places) {
  for (size_t k = 0; k < puzzle.words.size(); ++k) {
    std::fputs(puzzle.words[k].c_str(), stdout);
    std::fputs(": ", stdout);
    if (places[k].empty()) {
      std::fputs("not found", stdout);
    }
    for (size_t i = 0; i < places[k].size(); ++i) {
      const Place &place = places[k][i];
      std::printf("%srow %d, column %d, %s", i == 0 ? "" : "; ", place.row + 1, place.column + 1,
                  std::string(labkit::wordsearch::nameOf(place.direction)).c_str());
    }
    std::fputs("\n", stdout);
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: peer_solve trie|aho-corasick PUZZLE\n");
    return 2;
  }
  const PeerPuzzle puzzle = readPuzzle(argv[2]);
  const std::string peer = argv[1];
  writeAnswers(puzzle, peer == "trie" ? trieSolve(puzzle) : ahoCorasickSolve(puzzle));
  return 0;
}

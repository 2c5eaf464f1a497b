// A shape for the maker by its name, or a mask from a file.
#include "labkit/wordsearch_make.h"

namespace labkit::wordsearch {

std::optional<Error> applyShape(const std::string &shapeOrMaskFile, MakeOptions *options) {
  if (shapeOrMaskFile.empty() || shapeMask(shapeOrMaskFile, {1, 1})) {
    options->shape = shapeOrMaskFile;
    return std::nullopt;
  }
  Result<Mask> mask = readMaskFile(shapeOrMaskFile);
  if (!mask) {
    // (A name with no folder or extension was most likely meant as a shape.)
    if (shapeOrMaskFile.find_first_of("/.") == std::string::npos) {
      std::string names;
      for (std::string_view known : shapeNames()) {
        names += std::string(known) + ", ";
      }
      return Error{"unknown shape '" + shapeOrMaskFile + "' (expected " + names +
                   "or a mask file)"};
    }
    return mask.error();
  }
  options->mask = std::move(*mask);
  return std::nullopt;
}

} // namespace labkit::wordsearch

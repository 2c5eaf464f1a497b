# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<identifier> -P EmbedFile.cmake
#
# Writes a C++ source that defines the bytes of INPUT as
#   extern const char NAME[]; extern const std::size_t NAME_SIZE;
# in namespace labkit::embedded, so that a program carries a data file in itself.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE "${OUTPUT}.new"
  "// Generated from ${INPUT} by EmbedFile.cmake; do not edit.\n"
  "#include <cstddef>\n"
  "namespace labkit::embedded {\n"
  "extern const char ${NAME}[] = {${bytes} '\\0'};\n"
  "extern const std::size_t ${NAME}_SIZE = ${size};\n"
  "} // namespace labkit::embedded\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

// Builds the regular expression that matches a standard assertion report line, for death tests.
#ifndef LABKIT_TESTS_ASSERT_REPORT_H
#define LABKIT_TESTS_ASSERT_REPORT_H

#include <string>

// Escapes every character that POSIX extended regular expressions treat specially.
inline std::string regexEscape(const std::string &text) {
  std::string escaped;
  for (char c : text) {
    if (std::string(".[]{}()\\*+?^$|").find(c) != std::string::npos) {
      escaped += '\\';
    }
    escaped += c;
  }
  return escaped;
}

// "<file>:<line>: <function>: Assertion `<expression>' failed." as the C library writes it.
inline std::string assertReport(const std::string &file, int line, const std::string &function,
                                const std::string &expression) {
  return regexEscape(file + ":" + std::to_string(line) + ": " + function + ": Assertion `" +
                     expression + "' failed.");
}

#endif

// Letters as a reader sees them, through ICU: grapheme clusters after NFC normalisation, case
// folding and the accents that may be ignored.
#include "model_internal.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

namespace labkit::wordsearch {

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

// Throws for a failed ICU call: std::bad_alloc when memory ran out, as everywhere else.
void throwIfFailed(UErrorCode status, const char *what) {
  if (status == U_MEMORY_ALLOCATION_ERROR) {
    throw std::bad_alloc();
  }
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
  }
}

const icu::Normalizer2 &normalizer(UNormalization2Mode mode) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2 *instance = icu::Normalizer2::getInstance(nullptr, "nfc", mode, status);
  throwIfFailed(status, "ICU normaliser");
  return *instance;
}

icu::UnicodeString normalized(const icu::UnicodeString &text, UNormalization2Mode mode) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString result = normalizer(mode).normalize(text, status);
  throwIfFailed(status, "ICU normaliser");
  return result;
}

std::string utf8Of(const icu::UnicodeString &text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

// A new character break iterator.
std::unique_ptr<icu::BreakIterator> newGraphemeBreaks() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> made(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  throwIfFailed(status, "ICU break iterator");
  return made;
}

// A character break iterator of this thread's own (an iterator holds the text it walks).
icu::BreakIterator &graphemeBreaks() {
  thread_local const std::unique_ptr<icu::BreakIterator> breaks = newGraphemeBreaks();
  // The analyser takes the thread_local for a local freed on return.
  return *breaks; // NOLINT(clang-analyzer-cplusplus.NewDelete)
}

// The scripts whose viramas join consonants into one letter (Unicode 15.1's
// Indic_Conjunct_Break property, which ICU 72 predates).
bool joinsByVirama(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(c, &status)) {
  case USCRIPT_DEVANAGARI:
  case USCRIPT_BENGALI:
  case USCRIPT_GUJARATI:
  case USCRIPT_ORIYA:
  case USCRIPT_TELUGU:
  case USCRIPT_MALAYALAM:
    return true;
  default:
    return false;
  }
}

int syllabicCategory(UChar32 c) { return u_getIntPropertyValue(c, UCHAR_INDIC_SYLLABIC_CATEGORY); }

bool isConjunctConsonant(UChar32 c) {
  return syllabicCategory(c) == U_INSC_CONSONANT && joinsByVirama(c);
}

bool isConjunctLinker(UChar32 c) {
  return syllabicCategory(c) == U_INSC_VIRAMA && joinsByVirama(c);
}

bool extendsCluster(UChar32 c) {
  const int breakClass = u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK);
  return breakClass == U_GCB_EXTEND || breakClass == U_GCB_ZWJ;
}

// Unicode 15.1's rule GB9c: no break between a consonant followed by a virama (among marks)
// and the consonant after it, so that a conjunct such as क्ष is one letter.
bool joinedByVirama(const icu::UnicodeString &text, int32_t boundary) {
  if (!isConjunctConsonant(text.char32At(boundary))) {
    return false;
  }
  bool linked = false;
  for (int32_t at = text.moveIndex32(boundary, -1); at >= 0; at = text.moveIndex32(at, -1)) {
    const UChar32 c = text.char32At(at);
    if (isConjunctLinker(c)) {
      linked = true;
    } else if (!extendsCluster(c)) {
      return linked && isConjunctConsonant(c);
    }
    if (at == 0) {
      break;
    }
  }
  return false;
}

// Combining diacritical marks (U+0300 to U+036F), which accents are made of in the Latin,
// Greek and Cyrillic scripts; marks of other scripts are parts of their letters.
bool isAccent(UChar32 c) { return c >= 0x300 && c <= 0x36F; }

// The letter with its accents taken off, except the tilde of ñ, which is a letter of its own.
icu::UnicodeString withoutAccents(const icu::UnicodeString &letter) {
  const icu::UnicodeString decomposed = normalized(letter, UNORM2_DECOMPOSE);
  icu::UnicodeString bare;
  UChar32 previous = 0;
  for (int32_t at = 0; at < decomposed.length(); at = decomposed.moveIndex32(at, 1)) {
    const UChar32 c = decomposed.char32At(at);
    const bool tildeOfN = c == 0x303 && (previous == 'n' || previous == 'N');
    if (!isAccent(c) || tildeOfN) {
      bare.append(c);
    }
    previous = c;
  }
  return normalized(bare, UNORM2_COMPOSE);
}

UChar32 firstCharacter(std::string_view letter) {
  int32_t at = 0;
  UChar32 c = U_SENTINEL;
  U8_NEXT(letter.data(), at, static_cast<int32_t>(letter.size()), c);
  return c;
}

// How a character that is not a letter shows in a message: quoted if printable, else U+XXXX.
std::string shown(std::string_view letter) {
  const UChar32 c = firstCharacter(letter);
  if (c >= 0 && u_isprint(c) != 0 &&
      u_getIntPropertyValue(c, UCHAR_GENERAL_CATEGORY) != U_NON_SPACING_MARK) {
    return "'" + std::string(letter) + "'";
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c < 0 ? 0xFFFD : c));
  return code;
}

} // namespace

std::size_t firstBadUtf8(std::string_view text) {
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    const int32_t begin = at;
    UChar32 c = 0;
    U8_NEXT(text.data(), at, length, c);
    if (c < 0) {
      return static_cast<std::size_t>(begin);
    }
  }
  return std::string_view::npos;
}

std::vector<std::string> lettersOf(std::string_view text) {
  std::vector<std::string> letters;
  if (isAscii(text) && text.find('\r') == std::string_view::npos) {
    letters.reserve(text.size());
    for (char c : text) {
      letters.emplace_back(1, c);
    }
    return letters;
  }
  const icu::UnicodeString nfc = normalized(icu::UnicodeString::fromUTF8(icu::StringPiece(
                                                text.data(), static_cast<int32_t>(text.size()))),
                                            UNORM2_COMPOSE);
  icu::BreakIterator &breaks = graphemeBreaks();
  breaks.setText(nfc);
  int32_t begin = breaks.first();
  for (int32_t end = breaks.next(); end != icu::BreakIterator::DONE; end = breaks.next()) {
    if (end < nfc.length() && joinedByVirama(nfc, end)) {
      continue;
    }
    letters.push_back(utf8Of(nfc.tempSubStringBetween(begin, end)));
    begin = end;
  }
  return letters;
}

bool joinsWordParts(std::string_view letter) {
  return letter == " " || letter == "-" || letter == "'" || letter == "\u2019" ||
         letter == "\u2010";
}

std::vector<std::string> wordLetters(std::string_view word) {
  std::vector<std::string> letters = lettersOf(word);
  std::erase_if(letters, [](const std::string &letter) { return joinsWordParts(letter); });
  return letters;
}

bool isLetter(std::string_view letter) {
  const UChar32 c = firstCharacter(letter);
  return c >= 0 && (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
}

std::string firstNonLetter(const std::vector<std::string> &letters) {
  const auto stray = std::find_if(letters.begin(), letters.end(),
                                  [](const std::string &letter) { return !isLetter(letter); });
  return stray == letters.end() ? "" : shown(*stray);
}

std::string unaccented(std::string_view letter) {
  return utf8Of(withoutAccents(icu::UnicodeString::fromUTF8(
      icu::StringPiece(letter.data(), static_cast<int32_t>(letter.size())))));
}

std::string matchKey(std::string_view letter, const Matching &matching) {
  if (letter.size() == 1 && isAscii(letter) && !matching.turkish) {
    return std::string(1, static_cast<char>(u_tolower(static_cast<unsigned char>(letter[0]))));
  }
  icu::UnicodeString folded = icu::UnicodeString::fromUTF8(
      icu::StringPiece(letter.data(), static_cast<int32_t>(letter.size())));
  folded.foldCase(matching.turkish ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT);
  folded = normalized(folded, UNORM2_COMPOSE);
  return utf8Of(matching.ignoreAccents ? withoutAccents(folded) : folded);
}

std::vector<std::string> matchKeys(std::string_view word, const Matching &matching) {
  std::vector<std::string> keys = wordLetters(word);
  for (std::string &key : keys) {
    key = matchKey(key, matching);
  }
  return keys;
}

int displayWidth(std::string_view letter) {
  const UChar32 c = firstCharacter(letter);
  const int width = c < 0 ? U_EA_NEUTRAL : u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

bool readsRightToLeft(std::string_view letter) {
  const UChar32 c = firstCharacter(letter);
  const UCharDirection direction = c < 0 ? U_LEFT_TO_RIGHT : u_charDirection(c);
  return direction == U_RIGHT_TO_LEFT || direction == U_RIGHT_TO_LEFT_ARABIC;
}

std::string inCase(std::string_view letter, LetterCase letterCase, const Matching &matching) {
  if (letterCase == LetterCase::kAsGiven) {
    return std::string(letter);
  }
  const icu::Locale locale = matching.turkish ? icu::Locale("tr") : icu::Locale::getRoot();
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(letter.data(), static_cast<int32_t>(letter.size())));
  if (letterCase == LetterCase::kUpper) {
    text.toUpper(locale);
  } else {
    text.toLower(locale);
  }
  std::string cased = utf8Of(normalized(text, UNORM2_COMPOSE));
  // (Outside Turkish, ı in upper case is I, which matches i: the letter would become another.)
  const bool sameLetter =
      lettersOf(cased).size() == 1 && matchKey(cased, matching) == matchKey(letter, matching);
  return sameLetter ? cased : std::string(letter);
}

namespace {

// The script of every one of the letters, or USCRIPT_INVALID_CODE when they are of several
// (or of none: common or inherited characters).
UScriptCode scriptOfAll(const std::vector<std::string> &letters) {
  UScriptCode common = USCRIPT_INVALID_CODE;
  for (const std::string &letter : letters) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(firstCharacter(letter), &status);
    if (U_FAILURE(status) || script <= USCRIPT_INHERITED ||
        (common != USCRIPT_INVALID_CODE && script != common)) {
      return USCRIPT_INVALID_CODE;
    }
    common = script;
  }
  return common;
}

// The exemplar characters (what a reader commonly writes) of the language most likely written
// in the script: English for Latin, Russian for Cyrillic; empty when ICU has no data for it.
icu::UnicodeSet exemplarsOfScript(UScriptCode script) {
  const std::string undetermined = std::string("und_") + uscript_getShortName(script);
  char likely[ULOC_FULLNAME_CAPACITY] = "";
  UErrorCode status = U_ZERO_ERROR;
  uloc_addLikelySubtags(undetermined.c_str(), likely, sizeof likely, &status);
  ULocaleData *data = ulocdata_open(likely, &status);
  USet *exemplars = ulocdata_getExemplarSet(data, nullptr, 0, ULOCDATA_ES_STANDARD, &status);
  ulocdata_close(data);
  icu::UnicodeSet found;
  if (exemplars != nullptr) {
    found = *icu::UnicodeSet::fromUSet(exemplars);
    uset_close(exemplars);
  }
  if (status == U_MEMORY_ALLOCATION_ERROR) {
    throw std::bad_alloc();
  }
  return found;
}

// The characters whose integer property has this value.
icu::UnicodeSet withProperty(UProperty property, int32_t value) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet found;
  found.applyIntPropertyValue(property, value, status);
  throwIfFailed(status, "ICU character set");
  return found;
}

} // namespace

std::vector<std::string> commonLettersOfScript(const std::vector<std::string> &letters,
                                               std::size_t most) {
  const UScriptCode script = scriptOfAll(letters);
  if (script == USCRIPT_INVALID_CODE) {
    return {};
  }
  icu::UnicodeSet common = exemplarsOfScript(script);
  common.retainAll(withProperty(UCHAR_SCRIPT, script))
      .retainAll(withProperty(UCHAR_GENERAL_CATEGORY_MASK, U_GC_L_MASK));
  if (common.isEmpty() || static_cast<std::size_t>(common.size()) > most) {
    return {};
  }
  std::vector<std::string> found;
  found.reserve(static_cast<std::size_t>(common.size()));
  for (int32_t k = 0; k < common.size(); ++k) {
    found.push_back(utf8Of(icu::UnicodeString(common.charAt(k))));
  }
  return found;
}

bool isKnownLanguage(std::string_view code) {
  for (const char *const *known = icu::Locale::getISOLanguages(); *known != nullptr; ++known) {
    if (code == *known) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> languageOfTag(std::string_view tag) {
  std::string bcp47(tag);
  std::replace(bcp47.begin(), bcp47.end(), '_', '-');
  char locale[ULOC_FULLNAME_CAPACITY] = {};
  int32_t parsed = 0;
  UErrorCode status = U_ZERO_ERROR;
  uloc_forLanguageTag(bcp47.c_str(), locale, sizeof locale, &parsed, &status);
  if (U_FAILURE(status) || bcp47.empty() || parsed != static_cast<int32_t>(bcp47.size())) {
    return std::nullopt;
  }
  char language[ULOC_LANG_CAPACITY] = {};
  uloc_getLanguage(locale, language, sizeof language, &status);
  if (U_FAILURE(status) || *language == '\0') {
    return std::nullopt;
  }
  return std::string(language);
}

bool foldsTurkishI(std::string_view code) { return code == "tr" || code == "az"; }

} // namespace labkit::wordsearch

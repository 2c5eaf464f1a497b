// The web page around a puzzle picture.
#include "html.h"

#include "i18n_internal.h"
#include "markup_text.h"

namespace labkit::wordsearch {

// An unknown language falls back to English, and dir is added only for right-to-left texts. The
// title is escaped with xmlText so its characters cannot end the title early. The zero margins put
// the picture at the page's top corner, and the 270mm cap fits within A4's 297mm less the two 12mm
// margins (273mm).
std::string htmlOpening(const std::string &title, const RenderOptions &options) {
  const PageTexts texts = pageTextsOrEnglish(options.language);
  return "<!DOCTYPE html>\n<html lang=\"" + std::string(texts.code()) + "\"" +
         (texts.rightToLeft() ? " dir=\"rtl\"" : "") +
         ">\n<head>\n<meta charset=\"utf-8\">\n<title>" + xmlText(title) +
         "</title>\n<style>\n"
         "html, body { margin: 0; padding: 0; background: #ffffff; }\n"
         "svg { display: block; }\n"
         "@page { size: A4; margin: 12mm; }\n"
         "@media print { svg { width: 100%; height: auto; max-height: 270mm; } }\n"
         "</style>\n</head>\n<body>\n";
}

std::string htmlClosing() { return "</body>\n</html>\n"; }

} // namespace labkit::wordsearch

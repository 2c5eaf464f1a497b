// A small self-contained web page around an SVG picture: no script, nothing loaded from
// elsewhere, and printed on one A4 page.
#ifndef LABKIT_WORDSEARCH_RENDER_HTML_H
#define LABKIT_WORDSEARCH_RENDER_HTML_H

#include "labkit/wordsearch_render.h"

#include <string>

namespace labkit::wordsearch {

// The page, titled title, around a picture: the picture at its own size at the page's top
// corner (so that a pixel of the picture is a pixel of the page), scaled to fit the paper when
// printed. Its lang and dir are those of options.language ("en" for English or a language
// pages are not written in). What comes before the picture, and after it.
std::string htmlOpening(const std::string &title, const RenderOptions &options);
std::string htmlClosing();

} // namespace labkit::wordsearch

#endif

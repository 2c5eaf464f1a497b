// A small self-contained web page around an SVG picture: no script, nothing loaded from
// elsewhere, and printed on one A4 page.
#ifndef LABKIT_WORDSEARCH_RENDER_HTML_H
#define LABKIT_WORDSEARCH_RENDER_HTML_H

#include <string>

namespace labkit::wordsearch {

// The page, titled title, around a picture: the picture at its own size at the page's top left
// corner (so that a pixel of the picture is a pixel of the page), scaled to fit the paper when
// printed. What comes before the picture, and after it.
std::string htmlOpening(const std::string &title);
std::string htmlClosing();

} // namespace labkit::wordsearch

#endif

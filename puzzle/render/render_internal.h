// What the stages above the renderers share of them: the writers of every text format, and
// the pieces that printed pages draw with too (the key's capsules, the word list's order,
// text written in pieces).
#ifndef LABKIT_WORDSEARCH_RENDER_INTERNAL_H
#define LABKIT_WORDSEARCH_RENDER_INTERNAL_H

#include "html.h"         // IWYU pragma: export
#include "json.h"         // IWYU pragma: export
#include "key_capsules.h" // IWYU pragma: export
#include "markup_text.h"  // IWYU pragma: export
#include "piece_writer.h" // IWYU pragma: export
#include "play.h"         // IWYU pragma: export
#include "svg.h"          // IWYU pragma: export
#include "text.h"         // IWYU pragma: export
#include "word_list.h"    // IWYU pragma: export

#endif

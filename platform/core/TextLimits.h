#pragma once
// How long the texts of our documents (the configuration document, the report
// templates) may be.
#include <QString>

namespace veq {

// The most characters an attribute value may hold: far beyond any title, caption,
// label or file name, and little enough for the window system and a page to show.
// A document with a longer one is refused when it is read.
constexpr int kMaxDocumentText = 4000;

// A name or value quoted in a message, cut with "…" where it is longer than `max`.
inline QString Quoted(const QString& text, int max = 80)
{
    return text.size() <= max ? text : text.left(max) + QChar(0x2026);
}

} // namespace veq

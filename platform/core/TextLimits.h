#pragma once
// How long the texts of our documents may be, and how a text too long for
// where it is shown is cut there.
#include <QString>

namespace veq {

// The most characters an attribute value of a report template may hold: far
// beyond any title or label, and little enough for a page to show. A template
// with a longer one is refused when it is read.
constexpr int kMaxDocumentText = 4000;

// The largest configuration document read, in bytes. Its texts are kept as
// read whatever their length; only a document past this size is refused.
constexpr qint64 kMaxConfigurationBytes = qint64(64) << 20;

// The most characters of a window's title handed to the window system: more
// than any title bar shows, and far from the size it refuses.
constexpr int kMaxWindowTitle = 1000;

// A name or value quoted in a message, cut with "…" where it is longer than `max`.
inline QString Quoted(const QString& text, int max = 80)
{
    if (text.size() <= max)
        return text;
    // never half of a character written as two
    const int cut = max > 0 && text.at(max - 1).isHighSurrogate() ? max - 1 : max;
    return text.left(cut) + QChar(0x2026);
}

// A window's title as it is given to the window system.
inline QString WindowTitle(const QString& title) { return Quoted(title, kMaxWindowTitle); }

} // namespace veq

#include "platform/ui/Colors.h"

#include <QGuiApplication>

namespace veq {

namespace {

// Which palette entry stands for each system colour index; Qt's own Windows
// theme fills the palette from the same system colours. System colours are one
// set for the whole desktop, so they come from the normal (active) group, also
// when the palette at hand is a disabled control's.
QColor SystemColor(int index, const QPalette& p)
{
    constexpr QPalette::ColorGroup A = QPalette::Active;
    switch (index) {
    case 0: return p.color(A, QPalette::Button);                        // clScrollBar
    case 1: return p.color(A, QPalette::Window);                        // clBackground
    case 2: return p.color(A, QPalette::Highlight);                     // clActiveCaption
    case 3: return p.color(QPalette::Inactive, QPalette::Highlight);    // clInactiveCaption
    case 4: return p.color(A, QPalette::Window);                        // clMenu
    case 5: return p.color(A, QPalette::Base);                          // clWindow
    case 6: return p.color(A, QPalette::Shadow);                        // clWindowFrame
    case 7: return p.color(A, QPalette::WindowText);                    // clMenuText
    case 8: return p.color(A, QPalette::Text);                          // clWindowText
    case 9: return p.color(A, QPalette::HighlightedText);               // clCaptionText
    case 10: return p.color(A, QPalette::Button);                       // clActiveBorder
    case 11: return p.color(A, QPalette::Button);                       // clInactiveBorder
    case 12: return p.color(A, QPalette::Dark);                         // clAppWorkSpace
    case 13: return p.color(A, QPalette::Highlight);                    // clHighlight
    case 14: return p.color(A, QPalette::HighlightedText);              // clHighlightText
    case 15: return p.color(A, QPalette::Button);                       // clBtnFace
    case 16: return p.color(A, QPalette::Dark);                         // clBtnShadow
    case 17: return p.color(QPalette::Disabled, QPalette::Text);        // clGrayText
    case 18: return p.color(A, QPalette::ButtonText);                   // clBtnText
    case 19: return p.color(QPalette::Inactive, QPalette::HighlightedText);// clInactiveCaptionText
    case 20: return p.color(A, QPalette::Light);                        // clBtnHighlight
    case 21: return p.color(A, QPalette::Shadow);                       // cl3DDkShadow
    case 22: return p.color(A, QPalette::Midlight);                     // cl3DLight
    case 23: return p.color(A, QPalette::ToolTipText);                  // clInfoText
    case 24: return p.color(A, QPalette::ToolTipBase);                  // clInfoBk
    default: return QColor(Qt::black);
    }
}

} // namespace

TColor ColorToRGB(TColor c, const QPalette& palette)
{
    if (IsSystemColor(c))
        return FromQColor(SystemColor(c & 0xFF, palette));
    return c & 0xFFFFFF;
}

TColor ColorToRGB(TColor c)
{
    return ColorToRGB(c, QGuiApplication::palette());
}

QColor ToQColor(TColor c, const QPalette& palette)
{
    const TColor rgb = ColorToRGB(c, palette);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QColor ToQColor(TColor c)
{
    return ToQColor(c, QGuiApplication::palette());
}

TColor FromQColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

} // namespace veq

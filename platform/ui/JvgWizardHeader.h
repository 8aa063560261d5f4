#pragma once
// The gradient band at the top of the main window: caption lines over comment
// lines, each with its own font, and a glyph at the right.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace veq {

struct TWizardGradient {
    bool Active = true;
    bool Vertical = true;
    QColor FromColor;
    QColor ToColor;
};

class TJvgWizardHeader : public QWidget {
    Q_OBJECT
public:
    explicit TJvgWizardHeader(QWidget* parent = nullptr);

    const QStringList& Captions() const { return FCaptions; }
    void AddCaption(const QString& line);
    const QStringList& Comments() const { return FComments; }
    void AddComment(const QString& line);
    const QFont& CaptionFont() const { return FCaptionFont; }
    void SetCaptionFont(const QFont& font);
    const QFont& CommentFont() const { return FCommentFont; }
    void SetCommentFont(const QFont& font);
    const TWizardGradient& Gradient() const { return FGradient; }
    void SetGradient(const TWizardGradient& gradient);
    const QPixmap& Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap& glyph);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList FCaptions;
    QStringList FComments;
    QFont FCaptionFont;
    QFont FCommentFont;
    TWizardGradient FGradient;
    QPixmap FGlyph;
};

} // namespace veq

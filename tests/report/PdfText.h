#pragma once
// Text of a rendered PDF, page by page, read back with Poppler.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <poppler-qt6.h>

inline QStringList PdfPages(const QByteArray& pdf)
{
    QStringList pages;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc)
        return pages;
    for (int i = 0; i < doc->numPages(); ++i)
        pages << doc->page(i)->text(QRectF());
    return pages;
}

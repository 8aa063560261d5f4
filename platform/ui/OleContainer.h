#pragma once
// An embedded document: the pages of the document, turned into a PDF by the
// converter, drawn as pictures at their own size. Activated in place it becomes
// a scrollable page view in the same place. The source file is only read;
// opening the object in its own program opens a temporary copy.
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class QScrollArea;

namespace veq {

enum class TSizeMode { smClip, smAutoSize };
enum class TAutoActivate { aaManual, aaDoubleClick };

class TOleContainer : public QWidget {
    Q_OBJECT
public:
    explicit TOleContainer(QWidget* parent = nullptr);
    ~TOleContainer() override;

    // Destroys the object it holds, then makes one from the file (an embedded
    // copy, not a link). Raises the converter's errors; the container is then empty.
    void CreateObjectFromFile(const QString& path);
    void DestroyObject();
    bool HasObject() const { return !FPaginas.empty(); }
    QString SourceDoc() const { return FArchivo; }

    // -1, the show verb: active in place, as a scrollable view of all pages.
    // 1, open: a temporary copy in the program the system gives its type.
    void DoVerb(int verb);
    bool Active() const { return FVista != nullptr; }
    // Captions of the verbs offered on a right click.
    QStringList ObjectVerbs() const;

    TSizeMode SizeMode() const { return FSizeMode; }
    void SetSizeMode(TSizeMode value);
    TAutoActivate AutoActivate() const { return FAutoActivate; }
    void SetAutoActivate(TAutoActivate value) { FAutoActivate = value; }
    // Offer the verbs on a right click.
    bool AutoVerbMenu() const { return FAutoVerbMenu; }
    void SetAutoVerbMenu(bool value) { FAutoVerbMenu = value; }

    // The object's picture: its pages, one under the other.
    QSize PictureSize() const;
    int PageCount() const { return int(FPaginas.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyAutoSize();

    QString FArchivo;
    std::vector<QImage> FPaginas;
    QScrollArea* FVista = nullptr;
    TSizeMode FSizeMode = TSizeMode::smClip;
    TAutoActivate FAutoActivate = TAutoActivate::aaDoubleClick;
    bool FAutoVerbMenu = true;
};

} // namespace veq

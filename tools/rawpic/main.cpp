// rawpic IN OUT: writes the picture IN as "VRAW", its width and height (32 bit,
// this machine's byte order) and its premultiplied ARGB32 pixels. The program
// shows such a resource without an image decoder: the first decoder use loads
// every image plugin, which start-up would otherwise wait for.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: rawpic IN OUT\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "rawpic: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "rawpic: cannot write %s\n", argv[2]);
        return 1;
    }
    const uint32_t size[2] = {uint32_t(image.width()), uint32_t(image.height())};
    out.write("VRAW", 4);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return out.flush() ? 0 : 1;
}

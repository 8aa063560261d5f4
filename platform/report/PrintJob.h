#pragma once
// What the print system made of a job that Qt handed it. Qt's printing reports
// nothing back (a printer that refuses jobs looks like one that printed), so the
// outcome is asked of CUPS itself, in the thread that printed.
#include <QByteArray>
#include <QString>

class QPrinter;

namespace veq {

class TPrintJobWatch {
public:
    // Before painting: notes the printer's last job of this user.
    explicit TPrintJobWatch(const QPrinter& printer);

    // The printer's name, or the file's for a printer to a file.
    QString PrinterName() const;
    // After painting: empty when the job reached the printer (or its queue);
    // otherwise the reason, in words for the user.
    QString Failure() const;

private:
    const QPrinter& FPrinter;
    QByteArray FQueue; // the CUPS queue, without the instance; empty for a file
    int FLastJob = 0;
};

} // namespace veq

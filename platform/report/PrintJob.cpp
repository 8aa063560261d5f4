/*
 * Works out, after Qt has printed, whether the job actually reached the print system. The
 * constructor reduces the printer name to its CUPS queue and records the newest job this user
 * already has there. Failure checks Qt's own printer state first, then the output file when
 * printing to a file, then the thread's last CUPS status, and finally whether a job newer than the
 * recorded one ended aborted or canceled. The watch must be built before painting, and Failure
 * must be called afterwards in the same thread.
 */
#include "platform/report/PrintJob.h"

#include <QFileInfo>
#include <QPrinter>
#include <cups/cups.h>

namespace veq {

namespace {

// The newest job of this user on the queue and its state; 0 when there is none.
int NewestJob(const QByteArray& queue, ipp_jstate_t* state = nullptr)
{
    cups_job_t* jobs = nullptr;
    // Passing 1 restricts the list to this user's jobs, and CUPS_WHICHJOBS_ALL keeps completed
    // ones too, so a job that has already ended is still seen. A negative count on error skips the
    // loop and yields 0.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > newest) {
            newest = jobs[i].id;
            if (state)
                *state = jobs[i].state;
        }
    cupsFreeJobs(count, jobs);
    return newest;
}

// The message the printer's administrator or its driver left on it, if any.
QString PrinterMessage(const QByteArray& queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest consumes the request. When no text attribute comes back, the message stays
    // empty.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(response);
    return message;
}

// Turns the refusal statuses that are listed into words for the user. Any other error status gets
// the general refusal sentence.
QString Refusal(ipp_status_t status)
{
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("la impresora no acepta trabajos");
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("la impresora no existe en el sistema de impresión");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        return QStringLiteral("el sistema de impresión no le permite imprimir en ella");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return QStringLiteral("el sistema de impresión no responde");
    default:
        return QStringLiteral("el sistema de impresión no aceptó el trabajo");
    }
}

QString WithDetail(const QString& reason, const QString& detail)
{
    // For example, reason R and detail D give "R (D)". An empty detail leaves the reason bare.
    return detail.isEmpty() ? reason : QStringLiteral("%1 (%2)").arg(reason, detail);
}

} // namespace

TPrintJobWatch::TPrintJobWatch(const QPrinter& printer) : FPrinter(printer)
{
    // PDF output or a printer without a name leaves FQueue empty, and the other methods then treat
    // the job as printing to a file.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return;
    // Qt names an instance of a queue "queue/instance"; jobs go to the queue.
    FQueue = printer.printerName().section(QLatin1Char('/'), 0, 0).toUtf8();
    // Only jobs with ids above this one are looked at later, so older jobs that failed are not
    // blamed on this print.
    FLastJob = NewestJob(FQueue);
}

QString TPrintJobWatch::PrinterName() const
{
    return FQueue.isEmpty() ? FPrinter.outputFileName() : FPrinter.printerName();
}

QString TPrintJobWatch::Failure() const
{
    if (FPrinter.printerState() == QPrinter::Error || FPrinter.printerState() == QPrinter::Aborted)
        return QStringLiteral("la impresora informó un error");
    if (FQueue.isEmpty()) {
        const QFileInfo file(FPrinter.outputFileName());
        // A file counts as failed only when a name was given and the file is missing or empty.
        if (!FPrinter.outputFileName().isEmpty() && (!file.exists() || file.size() == 0))
            return QStringLiteral("no se escribió el archivo");
        return {};
    }
    // Qt's submission of the job was the last request of this thread.
    const ipp_status_t status = cupsLastError();
    const QString said = QString::fromUtf8(cupsLastErrorString()).trimmed();
    // Any status past the last successful one counts as a refusal. The printer's own message is
    // preferred over CUPS's error string as the detail.
    if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString message = PrinterMessage(FQueue);
        return WithDetail(Refusal(status), message.isEmpty() ? said : message);
    }
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    // With no job newer than FLastJob, or with the newest one pending, held, processing or
    // completed, the job is taken to have reached the queue and the result is empty.
    if (NewestJob(FQueue, &state) > FLastJob && (state == IPP_JSTATE_ABORTED || state == IPP_JSTATE_CANCELED))
        return WithDetail(state == IPP_JSTATE_ABORTED ? QStringLiteral("el sistema de impresión anuló el trabajo")
                                                      : QStringLiteral("el trabajo se canceló"),
                          PrinterMessage(FQueue));
    return {};
}

} // namespace veq

#pragma once
// A file name edit with a browse button that opens the open-file dialog; the
// names typed are completed from the file system.
#include <QLineEdit>
#include <functional>

namespace veq {

class TJvFilenameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TJvFilenameEdit(QWidget* parent = nullptr);

    // "Description (*.ext)|*.ext" pairs, as the forms write them.
    QString Filter;
    // Runs after the dialog with the name it returns and whether the user
    // confirmed it; the edit takes the (possibly changed) name only when confirmed.
    std::function<void(QString& Name, bool& Action)> OnAfterDialog;

    // Opens the dialog (the browse button's click).
    void Browse();

    // The dialog's filter text for Qt: the descriptions of Filter, one a line.
    static QString DialogFilter(const QString& filter);
};

} // namespace veq

#pragma once
// The in-memory data set chain of the company list: a query text on the shared
// connection and a client data set that, when activated, fetches every row of it.
#include <QObject>
#include <QStringList>
#include <vector>

namespace veq {

class TSQLConnection;

class TSQLQuery {
public:
    TSQLConnection* SQLConnection = nullptr;
    QStringList SQL;
    int MaxBlobSize = -1;
};

class TClientDataSet : public QObject {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* parent = nullptr);

    // Where the rows come from (the provider's query).
    TSQLQuery* Provider = nullptr;

    bool Active() const { return FActive; }
    // Activating runs the provider's query and keeps all its rows; a failure
    // raises and leaves the data set inactive and empty. Setting the value it
    // already has does nothing.
    void SetActive(bool value);

    int RecordCount() const { return int(FRows.size()); }
    const QStringList& FieldNames() const { return FFieldNames; }
    // Column matched without regard to case; -1 when absent.
    int FieldIndex(const QString& name) const;
    QString Value(int row, int field) const { return FRows[size_t(row)][field]; }

signals:
    // The rows were replaced (opened or closed).
    void DataChanged();

private:
    void fetch();

    bool FActive = false;
    QStringList FFieldNames;
    std::vector<QStringList> FRows;
};

} // namespace veq

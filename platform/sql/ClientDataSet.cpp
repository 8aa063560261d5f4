/*
 * Keeps the whole result of a provider's query as strings. Activating runs the query through the
 * provider's connection and copies its field names and every row; deactivating drops them.
 */
#include "platform/sql/ClientDataSet.h"

#include "platform/core/Exception.h"
#include "platform/sql/SQLConnection.h"

namespace veq {

TClientDataSet::TClientDataSet(QObject* parent) : QObject(parent) {}

void TClientDataSet::SetActive(bool value)
{
    if (value == FActive)
        return;
    FFieldNames.clear();
    FRows.clear();
    // Clearing and marking inactive first means a failure never leaves old and new rows mixed.
    FActive = false;
    if (value) {
        try {
            fetch();
        } catch (...) {
            // Rows fetched before the failure are dropped and listeners told before the error goes
            // on.
            FFieldNames.clear();
            FRows.clear();
            emit DataChanged();
            throw;
        }
        FActive = true;
    }
    emit DataChanged();
}

void TClientDataSet::fetch()
{
    if (!Provider || !Provider->SQLConnection)
        throw EDatabaseError(QStringLiteral("Missing data provider or data packet"));
    auto rs = Provider->SQLConnection->Execute(Provider->SQL.join('\n'));
    for (int i = 0; i < rs->FieldCount(); ++i)
        FFieldNames << rs->Fields(i).FieldName();
    for (; !rs->Eof(); rs->Next()) {
        QStringList row;
        // Each row takes one value per field name, so every row is as wide as FieldNames.
        for (int i = 0; i < FFieldNames.size(); ++i)
            row << rs->Fields(i).AsString();
        FRows.push_back(row);
    }
}

int TClientDataSet::FieldIndex(const QString& name) const
{
    for (int i = 0; i < FFieldNames.size(); ++i)
        if (FFieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace veq

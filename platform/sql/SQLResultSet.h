#pragma once
// The connection's result set over a driver cursor (internal to platform/sql).
#include "platform/sql/SQLConnection.h"
#include "platform/sql/SQLDriver.h"

namespace veq {

// Fetches the first row; raises EDatabaseError naming the statement on failure.
std::unique_ptr<TSQLResultSet> MakeResultSet(std::unique_ptr<TSQLCursor> cursor, const QString& sql);

// The message of a failed statement: the server's text, then the statement.
QString StatementErrorText(const std::string& serverMessage, const QString& sql);

} // namespace veq

/*
 * Wraps a driver cursor as a forward-only result set whose fields turn the server's raw row buffer
 * into text and numbers. ResultSet owns the cursor, builds one Field per column and a name index
 * that ignores case, and fetches the first row when it is built. Each Field reads its value
 * through the owner's current row pointer, so what it returns follows the set as Next moves it.
 * RecordCount reads all remaining rows into a queue of copies, and later Next calls use up that
 * queue before the cursor is asked again. A failed statement becomes EDatabaseError carrying the
 * server's text and the statement.
 */
#include "platform/sql/SQLResultSet.h"

#include "platform/core/Cp1252.h"
#include "platform/core/Exception.h"
#include "platform/sql/FieldText.h"

#include <QDateTime>
#include <QHash>
#include <cmath>
#include <cstring>
#include <deque>

namespace veq {

namespace {

constexpr int64_t kMjdToJulian = 2400001; // ISC_DATE counts days from 1858-11-17
constexpr double kDelphiEpochMjd = 15018; // 1899-12-30, day 0 of a TDateTime

// Copies through memcpy because column offsets in the row buffer need not be aligned for T.
template <class T>
T readAt(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Power of ten for n >= 0. Scales are <= 0, so callers pass the negated scale: Scale -2 gives 100.
double pow10(int n)
{
    double r = 1;
    for (int i = 0; i < n; ++i)
        r *= 10;
    return r;
}

class ResultSet;

// Holds a pointer into the cursor's column list, which stays valid because the owning ResultSet
// also owns the cursor.
class Field final : public TField {
public:
    Field(ResultSet* owner, int index, const TColumnInfo* info)
        : FOwner(owner), FIndex(index), FInfo(info), FName(DecodeCp1252(info->Name.data(), int(info->Name.size()))) {}
    QString FieldName() const override { return FName; }
    bool IsNull() const override;
    QString AsString() const override;
    int32_t AsInteger() const override;
    double AsFloat() const override;

private:
    const unsigned char* data() const;
    int64_t integerValue() const;
    QByteArray textBytes() const;
    void timestamp(QDate& date, QTime& time) const;

    ResultSet* FOwner;
    int FIndex;
    const TColumnInfo* FInfo;
    QString FName;
};

class ResultSet final : public TSQLResultSet {
public:
    ResultSet(std::unique_ptr<TSQLCursor> cursor, const QString& sql) : FCursor(std::move(cursor)), FSql(sql)
    {
        const auto& cols = FCursor->Columns();
        FFields.reserve(cols.size());
        for (size_t i = 0; i < cols.size(); ++i) {
            FFields.emplace_back(this, int(i), &cols[i]);
            // Keys are the upper-cased names. When two columns share a name, the first keeps the
            // key, so FieldByName returns the leftmost one.
            const QString key = FFields.back().FieldName().toUpper();
            if (!FByName.contains(key))
                FByName.insert(key, int(i));
        }
        // Fetching here means a failing first fetch raises from the constructor, and an empty
        // result starts at Eof with no row.
        advance();
    }

    bool Eof() const override { return FEof; }
    void Next() override
    {
        if (FEof)
            return;
        // FPassed counts the rows left behind; RecordCount adds it to the current row and the rows
        // read ahead.
        ++FPassed;
        advance();
    }
    TField& FieldByName(const QString& name) override
    {
        // The name is trimmed and upper-cased like the keys, so " name " and "NAME" both match.
        const auto it = FByName.constFind(name.trimmed().toUpper());
        if (it == FByName.constEnd())
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        return FFields[size_t(*it)];
    }
    int FieldCount() const override { return int(FFields.size()); }
    TField& Fields(int index) override
    {
        if (index < 0 || index >= FieldCount())
            throw EDatabaseError(QStringLiteral("Field index %1 out of range (%2 fields)").arg(index).arg(FieldCount()));
        return FFields[size_t(index)];
    }
    int RecordCount() override
    {
        if (!FAllFetched) {
            // Keep the current row, then read the rest ahead of the reader.
            if (FRow && FRow == FCursor->Row()) {
                FCurrent.assign(FRow, FRow + FCursor->RowSize());
                FRow = FCurrent.data();
            }
            while (fetch())
                FAhead.emplace_back(FCursor->Row(), FCursor->Row() + FCursor->RowSize());
        }
        // Example: five rows after one Next gives FPassed 1, the current row 1 and FAhead 3, which
        // totals 5. At Eof the current row is not counted.
        return int(FPassed + (FEof ? 0 : 1) + FAhead.size());
    }

    const unsigned char* row() const { return FRow; }
    // Reads the blob of the current row; the driver needs the row buffer that holds the blob's id.
    QByteArray blob(int column) const
    {
        std::string out;
        TDriverError error;
        if (!FCursor->ReadBlob(FRow, column, out, error))
            throw EDatabaseError(StatementErrorText(error.Message, FSql));
        return QByteArray(out.data(), int(out.size()));
    }

private:
    // Any end, clean or failed, sets FAllFetched, so the cursor is never fetched again once it has
    // returned false.
    bool fetch()
    {
        if (FAllFetched)
            return false;
        TDriverError error;
        if (FCursor->Fetch(error))
            return true;
        FAllFetched = true;
        if (error.Kind != TDriverErrorKind::None)
            throw EDatabaseError(StatementErrorText(error.Message, FSql));
        return false;
    }
    void advance()
    {
        // Rows read ahead by RecordCount are served first and in order. Each is moved into
        // FCurrent, so FRow stays valid until the next advance.
        if (!FAhead.empty()) {
            FCurrent = std::move(FAhead.front());
            FAhead.pop_front();
            FRow = FCurrent.data();
            return;
        }
        if (fetch()) {
            FRow = FCursor->Row();
        } else {
            FEof = true;
            // Past the last row the fields keep that row, as the reader left it.
            if (FPassed == 0)
                FRow = nullptr;
        }
    }

    std::unique_ptr<TSQLCursor> FCursor;
    QString FSql;
    std::vector<Field> FFields;
    QHash<QString, int> FByName;
    std::deque<std::vector<unsigned char>> FAhead;
    std::vector<unsigned char> FCurrent;
    // Points either into the cursor's buffer or into FCurrent; it is null when there is no row.
    const unsigned char* FRow = nullptr;
    bool FEof = false;
    bool FAllFetched = false;
    int64_t FPassed = 0;
};

// A nonzero NULL indicator, or no row at all, reads as NULL. Every accessor checks this before it
// reads the value.
const unsigned char* Field::data() const
{
    const unsigned char* row = FOwner->row();
    if (!row || readAt<int16_t>(row + FInfo->NullOffset) != 0)
        return nullptr;
    return row + FInfo->Offset;
}

bool Field::IsNull() const { return data() == nullptr; }

int64_t Field::integerValue() const
{
    const unsigned char* p = data();
    switch (FInfo->Type) {
    case TColumnType::Int16: return readAt<int16_t>(p);
    case TColumnType::Int32: return readAt<int32_t>(p);
    case TColumnType::Int64: return readAt<int64_t>(p);
    default: return 0;
    }
}

// The bytes are borrowed from the row without copying, so they must be decoded before the row
// changes. CHAR keeps its blank padding up to Length, and VARCHAR reads its 2-byte length prefix.
QByteArray Field::textBytes() const
{
    const unsigned char* p = data();
    if (FInfo->Type == TColumnType::Char)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(p), int(FInfo->Length));
    const auto len = readAt<uint16_t>(p);
    return QByteArray::fromRawData(reinterpret_cast<const char*>(p + 2), len);
}

void Field::timestamp(QDate& date, QTime& time) const
{
    const unsigned char* p = data();
    int32_t days = 0;
    uint32_t ticks = 0; // 1/10000 s
    if (FInfo->Type == TColumnType::Timestamp) {
        days = readAt<int32_t>(p);
        ticks = readAt<uint32_t>(p + 4);
    } else if (FInfo->Type == TColumnType::Date) {
        days = readAt<int32_t>(p);
    } else {
        ticks = readAt<uint32_t>(p);
    }
    // A Time column gets an invalid date, which AsFloat reads as day 0.
    date = FInfo->Type == TColumnType::Time ? QDate() : QDate::fromJulianDay(days + kMjdToJulian);
    // Ticks are tenths of a millisecond, so dividing by 10 gives milliseconds: 432000000 ticks
    // give 43200000 ms, which is 12:00.
    time = QTime::fromMSecsSinceStartOfDay(int(ticks / 10));
}

QString Field::AsString() const
{
    const unsigned char* p = data();
    if (!p)
        return QString();
    switch (FInfo->Type) {
    case TColumnType::Char:
    case TColumnType::VarChar:
        return DecodeCp1252(textBytes());
    case TColumnType::Int16:
    case TColumnType::Int32:
    case TColumnType::Int64:
        // Scaled integers go to ScaledToText as the raw integer and its Scale, not through a
        // double.
        return FInfo->Scale == 0 ? QString::number(integerValue()) : ScaledToText(integerValue(), FInfo->Scale);
    case TColumnType::Float:
        return FloatToText(readAt<float>(p));
    case TColumnType::Double:
        return FloatToText(readAt<double>(p));
    case TColumnType::Timestamp:
    case TColumnType::Date: {
        QDate d;
        QTime t;
        timestamp(d, t);
        return DateTimeToText(d, t);
    }
    case TColumnType::Time: {
        QDate d;
        QTime t;
        timestamp(d, t);
        return QLocale().toString(t, QLocale::ShortFormat);
    }
    case TColumnType::Blob:
        // The blob is read from the server on each call.
        return DecodeCp1252(FOwner->blob(FIndex));
    case TColumnType::Boolean:
        // Any nonzero byte reads as true.
        return *p ? QStringLiteral("True") : QStringLiteral("False");
    case TColumnType::Other:
        break;
    }
    return QString();
}

double Field::AsFloat() const
{
    const unsigned char* p = data();
    if (!p)
        return 0;
    switch (FInfo->Type) {
    case TColumnType::Int16:
    case TColumnType::Int32:
    case TColumnType::Int64:
        // Example: raw 12345 with Scale -2 is divided by pow10(2) = 100, giving 123.45.
        return double(integerValue()) / pow10(-FInfo->Scale);
    case TColumnType::Float:
        return double(readAt<float>(p));
    case TColumnType::Double:
        return readAt<double>(p);
    case TColumnType::Timestamp:
    case TColumnType::Date:
    case TColumnType::Time: {
        QDate d;
        QTime t;
        timestamp(d, t);
        // Otherwise the Julian day goes back to the modified Julian day and is shifted so that MJD
        // 15018 is day 0. Example: TIME 18:00 gives 0 + 64800000 / 86400000 = 0.75.
        const double day = d.isValid() ? double(d.toJulianDay() - kMjdToJulian) - kDelphiEpochMjd : 0;
        return day + t.msecsSinceStartOfDay() / 86400000.0;
    }
    case TColumnType::Boolean:
        return *p ? 1 : 0;
    default: {
        // Text types, blobs and Other are parsed first in the user's locale, then in the C format.
        // Other reads as empty text, so it raises unless it is NULL.
        const QString text = AsString().trimmed();
        bool ok = false;
        double v = QLocale().toDouble(text, &ok);
        if (!ok)
            v = text.toDouble(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return v;
    }
    }
}

int32_t Field::AsInteger() const
{
    const unsigned char* p = data();
    if (!p)
        return 0;
    switch (FInfo->Type) {
    case TColumnType::Int16:
    case TColumnType::Int32:
    case TColumnType::Int64:
        // Unscaled values are narrowed to 32 bits as they are. Scaled ones round half away from
        // zero, so 123.45 gives 123 and 12.5 gives 13.
        if (FInfo->Scale == 0)
            return int32_t(integerValue());
        return int32_t(std::llround(AsFloat()));
    case TColumnType::Char:
    case TColumnType::VarChar:
    case TColumnType::Blob: {
        const QString text = AsString();
        bool ok = false;
        // The trimmed text must hold a whole number, so "12.5" or "" raises EConvertError.
        const int32_t v = text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return v;
    }
    default:
        // Float, double, date, time and boolean values round through AsFloat, so a timestamp gives
        // its day number rounded by its time of day.
        return int32_t(std::llround(AsFloat()));
    }
}

} // namespace

// The server's text is decoded as CP1252 and followed by a line "Sentencia: " with the statement.
QString StatementErrorText(const std::string& serverMessage, const QString& sql)
{
    return DecodeCp1252(serverMessage.data(), int(serverMessage.size())) + QStringLiteral("\nSentencia: ") + sql;
}

std::unique_ptr<TSQLResultSet> MakeResultSet(std::unique_ptr<TSQLCursor> cursor, const QString& sql)
{
    // The cursor is owned by the result set from here on, and the first row is fetched before this
    // returns.
    return std::make_unique<ResultSet>(std::move(cursor), sql);
}

} // namespace veq

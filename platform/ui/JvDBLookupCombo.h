#pragma once
// A drop-down list of one column of a client data set, keyed by another column.
// It holds its own key value; when the data set's rows change the list follows,
// and the chosen key stays chosen only while a row still carries it.
#include <QComboBox>
#include <QPointer>

namespace veq {

class TClientDataSet;

class TJvDBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TJvDBLookupCombo(QWidget* parent = nullptr);

    void SetLookupSource(TClientDataSet* source);
    QString LookupField;   // the key column
    QString LookupDisplay; // the listed column
    void SetDropDownCount(int value) { setMaxVisibleItems(value); }

    // The chosen row's key as text; empty when nothing is chosen.
    QString KeyValue() const;
    // Chooses the row with this key, or nothing when no row has it.
    void SetKeyValue(const QString& key);
    // The chosen row's listed text; empty when nothing is chosen.
    QString DisplayValue() const;

private:
    void refill();

    QPointer<TClientDataSet> FSource;
    QString FKeyValue;
};

} // namespace veq

/*
 * Fills a non-editable combo box from a TClientDataSet, taking each item's text from LookupDisplay
 * and its data from LookupField, and refills it on every DataChanged of the source. FKeyValue
 * changes only through the user's activation, SetKeyValue or refill, which re-applies the kept
 * key. The key therefore survives a refill only while some row still carries it.
 */
#include "platform/ui/JvDBLookupCombo.h"

#include "platform/sql/ClientDataSet.h"
#include "platform/ui/Application.h"

namespace veq {

TJvDBLookupCombo::TJvDBLookupCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // a list popup, so that the drop-down count holds in every style
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FKeyValue = index >= 0 ? itemData(index).toString() : QString(); });
    });
}

void TJvDBLookupCombo::SetLookupSource(TClientDataSet* source)
{
    if (FSource)
        disconnect(FSource, nullptr, this, nullptr);
    FSource = source;
    if (FSource)
        connect(FSource, &TClientDataSet::DataChanged, this, [this] { RunGuarded([this] { refill(); }); });
    refill();
}

QString TJvDBLookupCombo::KeyValue() const { return FKeyValue; }

QString TJvDBLookupCombo::DisplayValue() const
{
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TJvDBLookupCombo::SetKeyValue(const QString& key)
{
    // A key that no row carries clears both the selection and the stored key.
    const int index = key.isEmpty() ? -1 : findData(key);
    FKeyValue = index >= 0 ? key : QString();
    setCurrentIndex(index);
}

void TJvDBLookupCombo::refill()
{
    const QString keep = FKeyValue;
    clear();
    // a closed source shows nothing but keeps the key for when it reopens
    if (!FSource || !FSource->Active()) {
        FKeyValue = keep;
        return;
    }
    const int key = FSource->FieldIndex(LookupField);
    const int shown = FSource->FieldIndex(LookupDisplay);
    // When either column is missing, the list stays empty and the SetKeyValue below then clears
    // the key.
    if (key >= 0 && shown >= 0)
        for (int row = 0; row < FSource->RecordCount(); ++row)
            addItem(FSource->Value(row, shown), FSource->Value(row, key));
    SetKeyValue(keep);
}

} // namespace veq

/*
 * Checks that DecodeCp1252 and EncodeCp1252 round-trip high-half bytes and that unmappable
 * characters encode as "?".
 */
#include "platform/core/Cp1252.h"

#include <gtest/gtest.h>

using namespace veq;

TEST(Cp1252, DecodesTheHighHalfAndRoundTrips)
{
    const QByteArray bytes("\x80\xF1\xD1\x93\x94 a\xE1", 8);
    const QString text = DecodeCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€ñÑ“” aá"));
    EXPECT_EQ(EncodeCp1252(text), bytes);
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("日")), QByteArray("?"));
}

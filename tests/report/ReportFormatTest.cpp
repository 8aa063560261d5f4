/*
 * Checks the report number formatting against fixed patterns in two locales, and the pattern
 * parser's limits. FormatNumber takes its separators from the locale it is given.
 * ParseNumberFormat accepts only plain numeric patterns and reports grouping and the count of
 * decimals.
 */
#include "platform/report/ReportFormat.h"

#include <gtest/gtest.h>

using namespace veq;

TEST(ReportFormat, FormatsThroughTheLocale)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    struct Case { double value; const char* pattern; const char* english; const char* spanish; };
    // -0.001 rounds to zero and is shown without a minus sign; "0.0" has no comma, so 1234.6 has
    // no group separator in either locale.
    const Case cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1,234.50", "-1.234,50"},
        {0, "#,##0.00", "0.00", "0,00"},
        {-0.001, "#,##0.00", "0.00", "0,00"},
        {1234.5, "#,##0", "1,235", "1.235"},
        {1234.567, "0.0", "1234.6", "1234,6"},
        {7, "0", "7", "7"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.pattern, en), c.english) << c.value << " " << c.pattern;
        EXPECT_EQ(FormatNumber(c.value, c.pattern, es), c.spanish) << c.value << " " << c.pattern;
    }
}

TEST(ReportFormat, KnowsOnlyNumberPatterns)
{
    TNumberFormat f;
    // Optional decimals ("#,##0.0#"), currency signs and date patterns are all rejected, as are an
    // empty pattern and a lone "#".
    for (const char* bad : {"", "#", "#,##0.0#", "0.0.0", "$0.00", "dd/mm/yyyy"})
        EXPECT_FALSE(ParseNumberFormat(bad, &f)) << bad;
    ASSERT_TRUE(ParseNumberFormat("#,##0.000", &f));
    EXPECT_TRUE(f.Grouping);
    // Three zeros after the point give Decimals 3, and the comma sets Grouping.
    EXPECT_EQ(f.Decimals, 3);
}

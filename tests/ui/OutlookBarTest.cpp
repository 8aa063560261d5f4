#include "platform/ui/JvOutlookBar.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

namespace {

struct Barra {
    TJvOutlookBar bar;
    TJvOutlookBarPage* page;
    std::vector<QObject*> clics;

    explicit Barra(int botones, QSize size = QSize(145, 400))
    {
        page = bar.AddPage();
        page->SetCaption("Ramos");
        QFont f = bar.font();
        page->SetFont(f, Qt::white);
        bar.SetButtonSize(olbsLarge);
        for (int i = 0; i < botones; ++i)
            Agregar(QString("Ramo %1").arg(i + 1), 10 * (i + 1));
        bar.resize(size);
        bar.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&bar));
    }
    TJvOutlookBarButton* Agregar(const QString& caption, int tag)
    {
        TJvOutlookBarButton* b = page->Buttons().Add();
        b->SetCaption(caption);
        b->Tag = tag;
        b->OnClick = [this](QObject* sender) { clics.push_back(sender); };
        return b;
    }
    void Clic(int boton) { QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.ButtonRect(boton).center()); }
};

} // namespace

TEST(OutlookBar, AClickOnAButtonCallsBackWithThatButton)
{
    Barra b(3);
    ASSERT_EQ(b.page->Buttons().Count(), 3);
    // Caption button on top, the buttons under it, one below the other.
    EXPECT_EQ(b.bar.PageButtonRect(0).top(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(b.bar.ButtonRect(i).top(), b.bar.PageButtonRect(0).bottom()) << i;
    EXPECT_LT(b.bar.ButtonRect(0).bottom(), b.bar.ButtonRect(1).top());

    b.Clic(1);
    ASSERT_EQ(b.clics.size(), 1u);
    EXPECT_EQ(b.clics[0], b.page->Buttons()[1]);
    EXPECT_EQ(static_cast<TJvOutlookBarButton*>(b.clics[0])->Tag, 20);

    // Pressed on one button, released on another: no click.
    QTest::mousePress(&b.bar, Qt::LeftButton, {}, b.bar.ButtonRect(0).center());
    QTest::mouseRelease(&b.bar, Qt::LeftButton, {}, b.bar.ButtonRect(2).center());
    // A click on the caption button or below the last button does nothing.
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, b.bar.PageButtonRect(0).center());
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, QPoint(70, 390));
    EXPECT_EQ(b.clics.size(), 1u);
}

TEST(OutlookBar, ButtonsRebuiltAtRunTimeAndRemovedByTheirOwnClick)
{
    Barra b(2);
    TJvOutlookBarPage* page = b.page;
    // The handler empties the page and builds it anew, as a reload does.
    page->Buttons()[0]->OnClick = [&](QObject*) {
        page->Buttons().Clear();
        b.Agregar("Nuevo", 99);
    };
    b.Clic(0);
    ASSERT_EQ(page->Buttons().Count(), 1);
    EXPECT_EQ(page->Buttons()[0]->Caption(), "Nuevo");
    EXPECT_TRUE(b.bar.ButtonRect(1).isEmpty());
    b.Clic(0);
    ASSERT_EQ(b.clics.size(), 1u);
    EXPECT_EQ(static_cast<TJvOutlookBarButton*>(b.clics[0])->Tag, 99);
}

TEST(OutlookBar, WhiteCaptionsOnThePageAndLongOnesWrapped)
{
    Barra b(1);
    b.page->Buttons()[0]->SetCaption("Responsabilidad civil y riesgos varios");
    const QImage shot = b.bar.grab().toImage();
    const QRect r = b.bar.ButtonRect(0);
    int blancos = 0;
    int filas = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool enFila = false;
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixelColor(x, y).lightness() > 230) {
                ++blancos;
                enFila = true;
            }
        filas += enFila;
    }
    EXPECT_GT(blancos, 50);
    // Two lines of text at least: more rows carry white than one line's height.
    EXPECT_GT(filas, QFontMetrics(b.page->Font()).height());
    // Nothing white outside the buttons in the page area.
    const QRect debajo(0, r.bottom() + 4, b.bar.width(), 40);
    for (int y = debajo.top(); y <= debajo.bottom(); ++y)
        for (int x = 0; x < b.bar.width(); ++x)
            ASSERT_LE(shot.pixelColor(x, y).lightness(), 230) << x << "," << y;
}

TEST(OutlookBar, ButtonsBeyondTheBarAreReachedByScrolling)
{
    Barra b(12, QSize(145, 250));
    const int n = b.page->Buttons().Count();
    EXPECT_TRUE(b.bar.ButtonRect(n - 1).isEmpty());
    // Scroll down until the last button shows, then click it.
    for (int i = 0; i < n && b.bar.ButtonRect(n - 1).isEmpty(); ++i)
        QTest::mouseClick(&b.bar, Qt::LeftButton, {}, QPoint(b.bar.width() - 11, b.bar.height() - 11));
    ASSERT_FALSE(b.bar.ButtonRect(n - 1).isEmpty());
    EXPECT_GT(b.bar.TopButton(), 0);
    EXPECT_TRUE(b.clics.empty()); // the arrow is no button
    b.Clic(n - 1);
    ASSERT_EQ(b.clics.size(), 1u);
    EXPECT_EQ(b.clics[0], b.page->Buttons()[n - 1]);

    // Made tall enough, every button shows from the first again.
    b.bar.resize(145, 1000);
    EXPECT_EQ(b.bar.TopButton(), 0);
    EXPECT_FALSE(b.bar.ButtonRect(0).isEmpty());
}

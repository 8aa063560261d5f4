/*
 * Builds each widget on its own (navigation pane, tree view and outlook splitter) and drives it
 * with QTest clicks or hand-made events, then checks state, callbacks or the grabbed pixels. The
 * pane test tells a user click that changes page apart from a click on the active page and from a
 * change made by code. The tree tests cover clicks below the last node, keeping text in line
 * whether or not a node has an icon, and tooltips for cut text. The splitter test checks that a
 * drag resizes the control it is attached to.
 */
#include "platform/ui/ImageList.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/TreeView.h"
#include "tests/common/RealMouse.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QToolTip>
#include <QTest>
#include <gtest/gtest.h>

using namespace veq;

TEST(NavigationPane, OnlyAClickOnAnInactivePagesButtonFiresItsClick)
{
    TJvNavPaneStyleManager estilo;
    TJvNavigationPane pane;
    pane.SetStyleManager(&estilo);
    pane.resize(225, 400);
    std::vector<QObject*> clics;
    TJvNavPanelPage* pages[3];
    for (auto*& p : pages) {
        p = new TJvNavPanelPage(&pane);
        // Each page's handler records its sender, so the test can tell which page's click fired.
        p->OnClick = [&clics](QObject* sender) { clics.push_back(sender); };
        pane.AddPage(p);
    }
    pane.show();
    // The first page added becomes active without any click being recorded.
    EXPECT_EQ(pane.ActivePage(), pages[0]);
    EXPECT_TRUE(clics.empty());

    QTest::mouseClick(pane.Button(0), Qt::LeftButton); // already active
    EXPECT_TRUE(clics.empty());
    QTest::mouseClick(pane.Button(2), Qt::LeftButton);
    EXPECT_EQ(pane.ActivePage(), pages[2]);
    ASSERT_EQ(clics.size(), 1u);
    EXPECT_EQ(clics[0], pages[2]);
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_FALSE(pages[0]->isVisible());

    pane.SetActivePage(pages[1]); // by program: no click
    EXPECT_EQ(clics.size(), 1u);
}

TEST(NavigationPane, TreeDoubleClickReportsWhereverItLands)
{
    TCustomImageList images;
    images.Add(QImage(16, 16, QImage::Format_ARGB32));

    TTreeView tree;
    tree.SetImages(&images);
    tree.resize(200, 300);
    int valor = 7;
    QTreeWidgetItem* a = tree.AddNode(nullptr, "A", 0, &valor);
    tree.AddNode(a, "A1", -1, nullptr);
    EXPECT_EQ(TTreeView::Data(a), &valor);
    EXPECT_FALSE(a->icon(0).isNull());
    std::vector<QTreeWidgetItem*> seleccionados;
    tree.OnDblClick = [&](QObject* sender) { seleccionados.push_back(static_cast<TTreeView*>(sender)->Selected()); };
    int clics = 0;
    tree.OnClick = [&](QObject*) { ++clics; };
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // The click on the centre of A's row selects A and counts as the first OnClick.
    test::Click(tree.viewport(), tree.visualItemRect(a).center());
    EXPECT_EQ(tree.Selected(), a);
    // Far below the nodes: a click keeps the selection, and a double click
    // runs with the selected node.
    test::Click(tree.viewport(), QPoint(100, 280));
    EXPECT_EQ(tree.Selected(), a);
    // Both clicks fire OnClick, the one on A and the one on the empty area, so the count is 2.
    EXPECT_EQ(clics, 2);
    // Same empty point as the single click: the handler reads Selected(), which is still A.
    test::DoubleClick(tree.viewport(), QPoint(100, 280));
    ASSERT_EQ(seleccionados.size(), 1u);
    EXPECT_EQ(seleccionados[0], a);
    EXPECT_EQ(tree.Selected(), a);
}

TEST(NavigationPane, SplitterDragResizesThePane)
{
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* pane = new QWidget;
    pane->setFixedWidth(225);
    auto* splitter = new TJvOutlookSplitter;
    splitter->SetControl(pane);
    row->addWidget(pane);
    row->addWidget(splitter);
    row->addWidget(new QWidget, 1);
    window.resize(800, 400);
    window.show();
    // The press is at x=3 and the move goes to x=63, a 60 pixel drag, so the pane's width should
    // go from 225 to 225+60=285.
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(3, 100));
    // The move is built by hand so that it carries LeftButton among the held buttons, which lets
    // the splitter treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(63, 100), splitter->mapToGlobal(QPointF(63, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(63, 100));
    EXPECT_EQ(pane->width(), 285);
}

namespace {

// Left-most x of a dark (text) pixel inside a node's row, or -1.
int TextLeft(const QImage& shown, const QRect& row)
{
    // Columns are scanned from left to right, so the first column holding any pixel with all
    // channels under 110 is the text's left edge.
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y) {
            const QColor c = shown.pixelColor(x, y);
            if (c.red() < 110 && c.green() < 110 && c.blue() < 110)
                return x;
        }
    return -1;
}

} // namespace

TEST(NavigationPane, NodesWithoutAnIconKeepTheirTextInLine)
{
    TCustomImageList images;
    // A pure red icon makes any icon drawn in a blank slot easy to find in the grab.
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    images.Add(red);

    TTreeView tree;
    tree.SetImages(&images);
    tree.resize(200, 200);
    QTreeWidgetItem* con = tree.AddNode(nullptr, "Balance", 0, nullptr);
    QTreeWidgetItem* sin = tree.AddNode(nullptr, "Balance", -1, nullptr);
    QTreeWidgetItem* hijoCon = tree.AddNode(con, "Ramos", 0, nullptr);
    QTreeWidgetItem* hijoSin = tree.AddNode(con, "Ramos", -1, nullptr);
    tree.expandAll();
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    const QImage shown = tree.viewport()->grab().toImage();

    const int left = TextLeft(shown, tree.visualItemRect(con));
    // The text must start past 16, the icon's width, so an icon slot comes before it.
    ASSERT_GT(left, 16);
    // The node without an icon starts its text at the same x, so it keeps a blank slot as wide as
    // the icon.
    EXPECT_EQ(TextLeft(shown, tree.visualItemRect(sin)), left);
    EXPECT_GT(TextLeft(shown, tree.visualItemRect(hijoCon)), left);
    EXPECT_EQ(TextLeft(shown, tree.visualItemRect(hijoSin)), TextLeft(shown, tree.visualItemRect(hijoCon)));
    // no picture in the blank place, also when selected
    tree.setCurrentItem(sin);
    const QImage selected = tree.viewport()->grab().toImage();
    const QRect row = tree.visualItemRect(sin);
    // Only the columns before the text on the middle line of the selected row are checked; red
    // there would mean an icon was painted in the empty slot.
    for (int x = row.left(); x < left; ++x)
        EXPECT_NE(selected.pixelColor(x, row.center().y()), QColor(Qt::red)) << x;
}

TEST(NavigationPane, ACutTextShowsWholeAsAToolTip)
{
    TTreeView tree;
    tree.resize(120, 100);
    // At a width of 120 this text cannot fit, so it is drawn cut.
    const QString largo = QString::fromUtf8("Estados contables de las compañías de seguros");
    QTreeWidgetItem* cortado = tree.AddNode(nullptr, largo, -1, nullptr);
    QTreeWidgetItem* corto = tree.AddNode(nullptr, "Ramos", -1, nullptr);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    // Hides any tip and waits at most 200×10 ms = 2 s for it to go, then sends a ToolTip event at
    // the node's centre and returns the tip shown, or an empty string.
    auto tip = [&](QTreeWidgetItem* node) {
        QToolTip::hideText(); // a tip goes after a short delay
        for (int i = 0; i < 200 && QToolTip::isVisible(); ++i)
            QTest::qWait(10);
        const QPoint at = tree.visualItemRect(node).center();
        QHelpEvent help(QEvent::ToolTip, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(cortado), largo);
    EXPECT_EQ(tip(corto), QString());
    tree.resize(600, 100); // wide enough: nothing is cut
    // Lets the resize and relayout take effect before the tip is asked for again.
    QApplication::processEvents();
    EXPECT_EQ(tip(cortado), QString());
}

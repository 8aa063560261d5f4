#include "components/ImageList.h"
#include "platform/ui/JvNavigationPane.h"
#include "platform/ui/JvOutlookSplitter.h"
#include "platform/ui/TreeView.h"

#include <QHBoxLayout>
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
        p->OnClick = [&clics](QObject* sender) { clics.push_back(sender); };
        pane.AddPage(p);
    }
    pane.show();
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
    tree.show();
    tree.setCurrentItem(a);
    // Far below the nodes: the selected node still counts.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, QPoint(100, 280));
    ASSERT_EQ(seleccionados.size(), 1u);
    EXPECT_EQ(seleccionados[0], a);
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
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(3, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(63, 100), splitter->mapToGlobal(QPointF(63, 100)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(63, 100));
    EXPECT_EQ(pane->width(), 285);
}

#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zNotebookDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QTabWidget* tabsOf(const zNotebookDialog* notebook)
{
    QWidget* w = qtWidget(notebook);
    return w ? w->findChild<QTabWidget*>("notebookTabs") : nullptr;
}

QPushButton* button(QWidget* parent, QHBoxLayout* row, int id, const char* text)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName("c" + QString::number(id));
    row->addWidget(b);
    return b;
}

} // namespace

zNotebookDialog::zNotebookDialog(zWindow* parent, const std::string& caption) : zFormDialog(parent, 0)
{
    QWidget* w = qtWidget(this);
    w->setWindowTitle(qs(caption));
    auto* column = new QVBoxLayout(w);
    auto* tabs = new QTabWidget(w);
    tabs->setObjectName("notebookTabs");
    column->addWidget(tabs);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    button(w, row, IDC_OK, "OK")->setDefault(true);
    button(w, row, IDC_CANCEL, "Cancel");
    button(w, row, IDC_NOTEBOOK_HELP, "Help");
    column->addLayout(row);
    new zPushButton(this, IDC_OK, [this] {
        pressOk();
        return 0;
    });
    new zPushButton(this, IDC_CANCEL, [this] {
        pressCancel();
        return 0;
    });
    new zPushButton(this, IDC_NOTEBOOK_HELP, [this] {
        onHelp();
        return 0;
    });
}

void zNotebookDialog::addPage(zDialogPage* page, const std::string& caption)
{
    pages_.push_back(page);
    if (QTabWidget* tabs = tabsOf(this)) {
        tabs->addTab(qtWidget(page), qs(caption));
        // A page not shown yet asks for no size: the tabs hold the largest.
        const QSize largest = qtWidget(page)->minimumSize().expandedTo(tabs->minimumSize() - QSize(4, 4 + tabs->tabBar()->sizeHint().height()));
        tabs->setMinimumSize(largest + QSize(4, 4 + tabs->tabBar()->sizeHint().height()));
    }
    // The layout gives the notebook its size only when shown: sized now to
    // its largest page, it is centred as the box it will be (adjustSize
    // would stop at two thirds of the screen).
    QWidget* w = qtWidget(this);
    if (QLayout* layout = w->layout()) {
        layout->activate();
        w->resize(layout->totalSizeHint().expandedTo(layout->totalMinimumSize()));
    }
}

int zNotebookDialog::currentPage() const
{
    QTabWidget* tabs = tabsOf(this);
    return tabs ? tabs->currentIndex() : -1;
}

void zNotebookDialog::setCurrentPage(int index)
{
    if (QTabWidget* tabs = tabsOf(this))
        tabs->setCurrentIndex(index);
}

bool zNotebookDialog::storePages()
{
    bool ok = true;
    for (zDialogPage* page : pages_)
        if (!page->storeData())
            ok = false;
    return ok;
}

void zNotebookDialog::refreshPages()
{
    for (zDialogPage* page : pages_)
        page->refreshData();
}

zDialogPage::zDialogPage(zNotebookDialog* notebook, int resourceId)
    : zWindow(notebook, true, NoNative{}), resourceId_(resourceId)
{
    auto* w = new QWidget(qtWidget(notebook));
    setNative(std::make_unique<zWindowNative>(w));
    QWidget* top = loadTemplateInto(resourceId, w);
    // The template's controls sit at fixed places: the tab keeps its size,
    // and the page asks for it before it is first shown.
    if (top) {
        top->setMinimumSize(top->size());
        w->setMinimumSize(top->size());
    }
    notebook->addPage(this, top ? ss(top->windowTitle()) : std::string());
}

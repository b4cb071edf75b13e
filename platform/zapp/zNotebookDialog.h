#pragma once
// A dialog of tabbed pages, each page built from its own template and holding
// its own bound controls. OK, Cancel and Help sit below the tabs; OK and
// Cancel follow the form dialog's protocol (Escape cancels).
#include "platform/zapp/zFormDialog.h"

#include <string>
#include <vector>

class zNotebookDialog;

class zDialogPage : public zWindow {
public:
    // Adds the page as the notebook's next tab; the tab shows the template's
    // caption. The page belongs to the notebook.
    zDialogPage(zNotebookDialog* notebook, int resourceId);
    int resourceId() const { return resourceId_; }

private:
    int resourceId_;
};

class zNotebookDialog : public zFormDialog {
public:
    zNotebookDialog(zWindow* parent, const std::string& caption);

    const std::vector<zDialogPage*>& pages() const { return pages_; }
    int currentPage() const;
    void setCurrentPage(int index);
    // Copies every page's controls into its members; false when one failed.
    bool storePages();
    void refreshPages();

    virtual void onHelp() {}
    // The Help button, as a user presses it.
    void pressHelp() { onHelp(); }

private:
    friend class zDialogPage;
    void addPage(zDialogPage* page, const std::string& caption);
    std::vector<zDialogPage*> pages_;
};

// The Help button's id below the tabs.
inline constexpr int IDC_NOTEBOOK_HELP = 9;

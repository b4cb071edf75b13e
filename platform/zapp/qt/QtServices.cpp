/*
 * Shows message boxes and file dialogs with Qt and registers them, together with the printer
 * service, for the rest of the program to call. Requests come in with Win32 style flags and are
 * translated to Qt, and the answer is translated back once the modal exec() returns. The services
 * are function statics, since the setters are handed their addresses.
 */
#include "platform/zapp/qt/QtServices.h"

#include "platform/zapp/qt/QtPrinter.h"
#include "platform/zapp/zPrinter.h"

#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zMessage.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

class QtMessageService final : public zMessageService {
public:
    int show(const zMessageRequest& r) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(QString::fromStdString(r.title));
        box.setText(QString::fromStdString(r.text));
        // The icon sits in the second hex digit of the style and the buttons in the lowest, so
        // each is masked out on its own: MB_YESNO | MB_ICONQUESTION gives a question mark with Yes
        // and No.
        switch (r.style & 0xF0) {
        case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // A button style without a case gets a lone Ok.
        switch (r.style & 0xF) {
        case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Cancel: return IDCANCEL;
        default: return IDOK;
        }
    }
};

class QtFileDialogService final : public zFileDialogService {
public:
    bool choose(const zFileDialogRequest& r, std::string& path) override
    {
        QStringList filters;
        for (const auto& f : r.filters) {
            // Patterns arrive split by semicolons, while Qt wants spaces inside the brackets:
            // "Text" with "*.txt;*.csv" becomes "Text (*.txt *.csv)".
            QString patterns = QString::fromStdString(f.pattern).replace(';', ' ');
            filters << QString::fromStdString(f.description) + " (" + patterns + ")";
        }
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(r.title),
                           QString::fromStdString(r.folder));
        dialog.setNameFilters(filters);
        if (r.save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
            // Qt adds the suffix only to a name typed without one.
            if (!r.defaultExtension.empty())
                dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::ExistingFile);
        }
        if (!r.fileName.empty())
            dialog.selectFile(QString::fromStdString(r.fileName));
        // A cancelled dialog leaves the caller's path as it was.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().first().toStdString();
        return true;
    }
};

} // namespace

zMessageService& qtMessageService()
{
    static QtMessageService messages;
    return messages;
}

void installQtServices()
{
    zMessageService& messages = qtMessageService();
    static QtFileDialogService files;
    setMessageService(&messages);
    setFileDialogService(&files);
    setPrinterService(&qtPrinterService());
}

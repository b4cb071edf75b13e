/*
 * Leaves an existing application alone; a new one gets static arguments, since QApplication refers
 * to them throughout its life.
 */
#include "platform/zapp/qt/QtGuiApplication.h"

#include "platform/zapp/qt/QtTextMeasurer.h"

#include <QApplication>

void ensureGuiApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "vxchart";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    installQtTextMeasurer();
}

#pragma once
// Installs the Qt implementations of the kit's services (message boxes, file
// dialogs). Called once a QApplication exists.
void installQtServices();

class zMessageService;
// The message service that shows real boxes.
zMessageService& qtMessageService();

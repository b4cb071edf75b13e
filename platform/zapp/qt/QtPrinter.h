#pragma once
// The printer service over Qt's print dialog.
class zPrinterService;
zPrinterService& qtPrinterService();

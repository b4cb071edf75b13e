#pragma once
// The one application object of the dialog tests, made on first use.
#include "platform/zapp/zApp.h"

inline zApp& dialogApplication()
{
    static int argc = 1;
    static char name[] = "vx_test_dialogs";
    static char* argv[] = {name, nullptr};
    static zApp* app = new zApp(argc, argv);
    return *app;
}

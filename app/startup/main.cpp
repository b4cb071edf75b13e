/*
 * Passes the command line on and returns the program's exit code.
 */
#include "app/startup/AppMain.h"

int main(int argc, char** argv)
{
    return runProgram(argc, argv);
}

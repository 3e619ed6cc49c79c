/*
 * Hands the arguments to `RunDesktop`, whose result becomes the exit code.
 */
#include "DesktopApp.h"

int main(int argc, char** argv) { return bs::app::RunDesktop(argc, argv); }

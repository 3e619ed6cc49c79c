/*
 * Runs the desktop program and turns its result into the exit status.
 */
#include "DesktopApp.h"
#include "platform/app/BrowserFrame.h"

int main(int argc, char** argv) { return bs::ExitStatus(bs::app::RunDesktop(argc, argv)); }

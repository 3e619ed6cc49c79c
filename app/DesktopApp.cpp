namespace bs::app { int RunDesktop(int, char**) { return 0; } }

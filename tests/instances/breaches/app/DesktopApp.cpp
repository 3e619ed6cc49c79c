// Planted: the shell's named reads are let through, any other of the shell's is reported.
void Shell() {
    SaveGameController* save = SaveGameController::Instance;  // named in SHELL_READS: let through
    WorldController* world = WorldController::Instance;  // reported
}

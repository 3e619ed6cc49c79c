// Planted for instance_reads_check_finds_breaches: each line below must be reported, or let
// through, as its comment says.
void Planted() {
    if (AudioController* audio = AudioController::Instance) audio->Stop();  // reported
    const bool up = SaveGameController :: Instance != nullptr;  // reported, spaced out
    if (PlayerController* hero = PlayerController::Instance) hero->Stop();  // optional: let through
    auto* a = MissionController::Instance; auto* b = AdController::Instance;  // both reported
    AudioController::Get().Stop();  // the right way: let through
}

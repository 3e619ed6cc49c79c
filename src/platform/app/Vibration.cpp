#include "platform/app/Vibration.h"

#include "platform/app/Application.h"
#include "platform/input/InputSystem.h"

namespace bs {
namespace {
int& Count() {
    static int count = 0;
    return count;
}
}  // namespace

void Vibration::Vibrate() {
    ++Count();
    if (Application::isHeadless()) return;
    // The pads the input layer already holds open, so a pad plugged in during play buzzes too,
    // and about the length and strength of a phone's default buzz.
    InputSystem::Get().RumbleGamepads(0.75f, 0.75f, 400);
}

int Vibration::requestCount() { return Count(); }

}  // namespace bs

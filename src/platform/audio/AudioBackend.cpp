/*
 * Gives each backend the next serial, counting from 1, so 0 matches none.
 */
#include "platform/audio/AudioBackend.h"

namespace bs {
namespace {
std::uint64_t gNextSerial = 1;
}  // namespace

AudioBackend::AudioBackend() : serial_(gNextSerial++) {}

}  // namespace bs

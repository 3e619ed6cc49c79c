#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "progress/AudioAsset.h"
#include "progress/AudioController.h"

namespace bs::test {

/// The audio controller the game always has, without a sound to play: for a scene built from a
/// few parts whose clicks, ads or age gate reach for it.
inline AudioController& AddSoundlessAudio(Scene& scene) {
    static const AudioAsset kNoSounds{};
    auto& audio = *scene.CreateObject("AudioController")->AddComponent<AudioController>(kNoSounds);
    audio.SetUsesImageOptionsDesign([] { return false; });  // no options screen: the sliders' fields
    return audio;
}

}  // namespace bs::test

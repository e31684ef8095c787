#pragma once

#include "engine/audio/RecordingAudioDevice.h"

namespace level_audio_test
{

// A fixture takes this as its first base so the recording device outlives the world, which stops
// its voices when it goes.
struct RecordingAudio
{
    engine::RecordingAudioDevice audio;
};

}  // namespace level_audio_test

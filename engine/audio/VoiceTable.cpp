/*
 * Keeps voices in a vector in the order they were added and finds them by a linear search on the
 * id. What Add and Find hand out points into that vector, so a later Add, Remove or Advance may
 * leave it dangling; keep the id instead.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Voice& VoiceTable::Add(std::shared_ptr<const AudioClip> clip, const PlayOptions& options)
{
    Voice voice;
    // Counting up first leaves 0 free to mean no voice, and a removed voice's id is not handed out
    // again.
    voice.Id = ++m_nextId;
    voice.Clip = std::move(clip);
    voice.Volume = options.Volume;
    voice.Pitch = options.Pitch;
    voice.Loop = options.Loop;
    m_voices.push_back(std::move(voice));
    return m_voices.back();
}

Voice* VoiceTable::Find(VoiceId id)
{
    const auto it =
        std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.Id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

const Voice* VoiceTable::Find(VoiceId id) const
{
    const auto it =
        std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.Id == id; });
    return it == m_voices.end() ? nullptr : &*it;
}

void VoiceTable::Remove(VoiceId id)
{
    std::erase_if(m_voices, [id](const Voice& v) { return v.Id == id; });
}

void VoiceTable::Advance(float seconds, bool listenerPaused, bool endAtLength)
{
    if (listenerPaused || seconds <= 0.0F)
    {
        return;
    }
    std::erase_if(m_voices,
                  [&](Voice& voice)
                  {
                      if (voice.Paused)
                      {
                          return false;
                      }
                      // A negative pitch counts as 0, so the voice stands still rather than
                      // running backwards.
                      voice.Position += static_cast<double>(seconds) * std::max(0.0F, voice.Pitch);
                      // Without a clip the length is 0, so the voice ends on its first unpaused
                      // step.
                      const double length = voice.Clip != nullptr ? voice.Clip->Length : 0.0;
                      if (voice.Position < length)
                      {
                          return false;
                      }
                      if (voice.Loop && length > 0.0)
                      {
                          // Keeps the overshoot: 2.5 s into a 2 s clip goes on at 0.5 s.
                          voice.Position = std::fmod(voice.Position, length);
                          return false;
                      }
                      voice.Position = length;
                      return endAtLength;
                  });
}

}  // namespace engine

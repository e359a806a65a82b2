/*
 * Simulates playback without sound: voices occupy channels and end when the clock, moved by
 * advance(), reaches their end time. Each start is also written to a ring of recent plays that the
 * history queries read. Ids carry a channel and its use count, and find() compares both, so an old
 * id can't touch the channel's next sound.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace sl {

// At most 255, because an id keeps channel + 1 in its low byte.
NullAudioDevice::NullAudioDevice(int channels) : voices_(static_cast<std::size_t>(std::clamp(channels, 1, 255))) {}

void NullAudioDevice::advance(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0)) return;
    clock_ += seconds;
    for (Voice& v : voices_)
        if (v.active && !v.loop && clock_ >= v.endTime) {
            v.active = false;
            v.clip.reset();
        }
}

VoiceId NullAudioDevice::startVoice(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        Voice& v = voices_[ch];
        if (v.active) continue;
        // The use count goes up with each start. Channel 2 on its third use gives id 3 * 256 + 2 +
        // 1 = 771, from which find() gets back channel 2 and count 3.
        v = {clip, v.generation + 1, true, s.loop, s.volume, s.pan, clock_ + clip->duration()};
        // The slot is picked before the start index moves. With 256 records kept and the start at
        // 10, it is (10 + 256) % 256 = 10, the oldest; the start then becomes 11.
        PlayRecord& record = history_[static_cast<std::size_t>((historyStart_ + historyCount_) % kHistory)];
        if (historyCount_ < kHistory) ++historyCount_;
        else historyStart_ = (historyStart_ + 1) % kHistory;
        record = {clip, s.volume, s.pan, s.loop, clock_};
        ++totalPlays_;
        return voiceId(static_cast<int>(ch), v.generation);
    }
    // Empty or refused sounds are not counted here, since play() returns before reaching this
    // hook.
    ++droppedPlays_;  // every channel busy: the sound is dropped, as on the real device
    return {};
}

NullAudioDevice::Voice* NullAudioDevice::find(VoiceId id) {
    const int ch = voiceChannel(id);
    // The zero id decodes to channel -1 and ends here.
    if (ch < 0 || ch >= static_cast<int>(voices_.size())) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(ch)];
    return v.active && v.generation == voiceGeneration(id) ? &v : nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::find(VoiceId id) const {
    // The cast is sound because the other overload changes nothing itself.
    return const_cast<NullAudioDevice*>(this)->find(id);
}

void NullAudioDevice::stopVoice(VoiceId id) {
    if (Voice* v = find(id)) {
        // The use count stays as it is, so the next start on this channel gets a different id.
        v->active = false;
        v->clip.reset();
    }
}

bool NullAudioDevice::voicePlaying(VoiceId id) const { return find(id) != nullptr; }

void NullAudioDevice::mixVoice(VoiceId id, float volume, float pan) {
    if (Voice* v = find(id)) {
        v->volume = volume;
        v->pan = pan;
    }
}

void NullAudioDevice::stopAllVoices() {
    for (Voice& v : voices_) {
        v.active = false;
        v.clip.reset();
    }
}

int NullAudioDevice::playingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

int NullAudioDevice::playingCount(std::string_view name) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [&](const Voice& v) { return v.active && v.clip->name() == name; }));
}

float NullAudioDevice::voiceVolume(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->volume : 0.0f;
}

float NullAudioDevice::voicePan(VoiceId id) const {
    const Voice* v = find(id);
    return v ? v->pan : 0.0f;
}

std::vector<NullAudioDevice::PlayRecord> NullAudioDevice::history() const {
    std::vector<PlayRecord> out;
    out.reserve(static_cast<std::size_t>(historyCount_));
    for (int i = 0; i < historyCount_; ++i) out.push_back(history_[static_cast<std::size_t>((historyStart_ + i) % kHistory)]);
    return out;
}

int NullAudioDevice::playCount(std::string_view name) const {
    int n = 0;
    for (int i = 0; i < historyCount_; ++i)
        if (history_[static_cast<std::size_t>((historyStart_ + i) % kHistory)].clip->name() == name) ++n;
    return n;
}

const NullAudioDevice::PlayRecord* NullAudioDevice::lastPlay() const {
    // Points into the ring: a later play may overwrite the record, and clearHistory() empties its
    // clip. Use history() for copies that last.
    return historyCount_ == 0 ? nullptr : &history_[static_cast<std::size_t>((historyStart_ + historyCount_ - 1) % kHistory)];
}

void NullAudioDevice::clearHistory() {
    // Lets go of the clips the records kept alive. Voices that are playing and the clock are left
    // alone.
    for (auto& r : history_) r.clip.reset();
    historyStart_ = historyCount_ = 0;
    totalPlays_ = droppedPlays_ = 0;
}

}  // namespace sl

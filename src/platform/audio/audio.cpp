/*
 * Keeps the one speaker that the whole game shares, be it a device, a recording or a bare mix,
 * along with the mute switches and a serial number. Sources fetch the speaker through Output and
 * compare Serial with the number they started under, so a new number makes them start again.
 * Without a speaker, Step and SetPaused do nothing.
 */
#include "platform/audio/audio.h"

#include "platform/audio/speaker.h"
#include "platform/log.h"

namespace roam {
namespace {

std::unique_ptr<Speaker> speaker;
bool soundsMuted = false;
bool musicMuted = false;
bool mixedForListener = false;  ///< The speaker is there only for a mix listener.
int serial = 0;

}  // namespace

void Audio::OpenDevice() {
    if (!speaker) speaker = Speaker::Open();
    if (!speaker) Log::Info("No sound device; playing silently");
}

bool Audio::Record(const std::string& wavFile) {
    speaker = Speaker::Record(wavFile);
    mixedForListener = false;
    ++serial;
    return speaker != nullptr;
}

void Audio::ListenToMix(MixListener listener) {
    static_assert(kMixRate == Speaker::kMixRate && kMixChannels == Speaker::kMixChannels);
    // Only a speaker made for a listener goes away with it; a device or a recording stays and
    // merely loses its listener below.
    if (!listener && mixedForListener) {
        speaker.reset();
        mixedForListener = false;
        ++serial;
        return;
    }
    if (listener && !speaker) {
        speaker = Speaker::Mix();
        mixedForListener = speaker != nullptr;
    }
    if (!speaker) return;
    speaker->SetMixListener(std::move(listener));
    ++serial;
}

int Audio::Serial() { return serial; }

Speaker* Audio::Output() { return speaker.get(); }

void Audio::SetMuted(bool music, bool muted) { (music ? musicMuted : soundsMuted) = muted; }

bool Audio::IsMuted(bool music) { return music ? musicMuted : soundsMuted; }

void Audio::Step(float seconds) {
    if (!speaker) return;
    // Feed comes first: it refills the queues that Render then mixes from.
    speaker->Feed(seconds);
    speaker->Render(seconds);
}

void Audio::SetPaused(bool paused) {
    if (speaker) speaker->SetSuspended(paused);
}

void Audio::Stop() {
    speaker.reset();
    mixedForListener = false;
}

}  // namespace roam

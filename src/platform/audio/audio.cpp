#include "platform/audio/audio.h"

#include "platform/audio/speaker.h"
#include "platform/log.h"

namespace roam {
namespace {

std::unique_ptr<Speaker> speaker;

}  // namespace

void Audio::OpenDevice() {
    if (!speaker) speaker = Speaker::Open();
    if (!speaker) Log::Info("No sound device; playing silently");
}

Speaker* Audio::Output() { return speaker.get(); }

void Audio::Step() {
    if (speaker) speaker->Feed();
}

void Audio::SetPaused(bool paused) {
    if (speaker) speaker->SetSuspended(paused);
}

void Audio::Stop() { speaker.reset(); }

}  // namespace roam

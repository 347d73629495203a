/*
 * Plays the owned wave from memory. SetOptions turns option bits into the flag word. Play runs
 * BeforePlay, then the sound if enabled, then AfterPlay. Abort and the destructor stop playback by
 * passing an empty image.
 */
#include "skinctl/WavePlayer.h"

#include "platform/core/Properties.h"
#include "platform/media/PlaySound.h"

TepWavePlayer::TepWavePlayer(TComponent* owner) : TComponent(owner), wave_(std::make_unique<TepWave>()) {}

TepWavePlayer::~TepWavePlayer() { Abort(); }

void TepWavePlayer::Publish(TPublisher& p) {
  p.Bool("Enabled", &TepWavePlayer::Enabled, &TepWavePlayer::SetEnabled)
      .Set("Options", &TepWavePlayer::Options, &TepWavePlayer::SetOptions, "TOptionsSet");
}

void TepWavePlayer::SetOptions(TOptionsSet value) {
  if (value == options_) return;
  options_ = value;
  // The flags are rebuilt from SND_MEMORY on each change, so a cleared option drops its flag, and
  // wpoSync adds none; for example, async plus loop gives SND_MEMORY|SND_ASYNC|SND_LOOP.
  flags_ = SND_MEMORY;
  if (value & WavePlayOption(wpoAsync)) flags_ |= SND_ASYNC;
  if (value & WavePlayOption(wpoNoDefault)) flags_ |= SND_NODEFAULT;
  if (value & WavePlayOption(wpoLoop)) flags_ |= SND_LOOP;
  if (value & WavePlayOption(wpoNoStop)) flags_ |= SND_NOSTOP;
}

void TepWavePlayer::Play() {
  if (BeforePlay) BeforePlay(this);
  if (enabled_) PlaySoundImage(wave_->Bytes(), size_t(wave_->Size()), flags_);
  if (AfterPlay) AfterPlay(this);
}

void TepWavePlayer::Abort() { PlaySoundImage(nullptr, 0, 0); }

bool CanPlay(const TepWavePlayer* player) { return player != nullptr && !player->Wave()->GetEmpty(); }

// TepWavePlayer: owns one wave (skinctl/Wave.h) and plays it with the
// system's simple sound player (platform/media/PlaySound.h), with the flag
// word its Options give. The player copies the sound's samples when it
// starts, so a wave may be refilled or freed while its sound plays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "skinctl/Wave.h"

enum TepWavePlayOpt : uint8_t { wpoSync, wpoAsync, wpoNoDefault, wpoLoop, wpoNoStop };
using TOptionsSet = uint8_t;  // bit i: option i
constexpr TOptionsSet WavePlayOption(TepWavePlayOpt o) { return TOptionsSet(1u << o); }

class TepWavePlayer : public TComponent {
  LARKSPUR_CLASS(TepWavePlayer, TComponent)

 public:
  explicit TepWavePlayer(TComponent* owner);
  // Stops the sound that plays, whichever player started it.
  ~TepWavePlayer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  TOptionsSet Options() const { return options_; }
  void SetOptions(TOptionsSet value);
  // The flag word handed to the sound player.
  uint32_t Flags() const { return flags_; }
  TepWave* Wave() const { return wave_.get(); }
  // Copies the given wave into the player's own.
  void SetWave(TepWave* value) { wave_->Assign(value); }

  // BeforePlay; when Enabled, the sound (a wave of 0 bytes stops the sound
  // that plays instead); AfterPlay.
  void Play();
  // Stops the sound that plays in the program.
  void Abort();

  std::function<void(TObject*)> BeforePlay;
  std::function<void(TObject*)> AfterPlay;

 protected:
  static void Publish(TPublisher& p);

 private:
  bool enabled_ = true;
  TOptionsSet options_ = WavePlayOption(wpoSync);
  uint32_t flags_ = 4;
  std::unique_ptr<TepWave> wave_;
};

// A player is set and its wave not empty: what the buttons check before
// they play one.
bool CanPlay(const TepWavePlayer* player);

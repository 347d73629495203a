// Sounds held in memory and played with the system's simple sound player
// (platform/media/PlaySound.h): the click and hover sounds of the skins.
//
// TepWave holds the bytes of a whole ".wav" file exactly as on disk. Its
// stored form "Data" is the byte count as 32-bit little-endian followed by
// the bytes. TepWavePlayer owns one wave and plays it with the flag word its
// Options give. The player copies the sound's samples when it starts, so a
// wave may be refilled or freed while its sound plays.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Stream.h"

class TepWave : public TPersistent {
  LARKSPUR_CLASS(TepWave, TPersistent)

 public:
  TepWave();
  ~TepWave() override;
  TepWave(const TepWave&) = delete;
  TepWave& operator=(const TepWave&) = delete;

  // Whether the wave has no byte stream, which a constructed wave always
  // has: a wave of 0 bytes is not empty in this sense.
  bool GetEmpty() const { return bytes_ == nullptr; }
  int64_t Size() const { return bytes_->Size(); }
  const uint8_t* Bytes() const { return bytes_->Memory(); }

  // Takes the source's size, then that many bytes from its current
  // position (a short source raises EReadError and keeps the old bytes).
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  // A missing file raises EFOpenError; the wave keeps its bytes.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  // From another wave: a copy of its bytes; from nullptr: only Changed.
  void Assign(TPersistent* source) override;

  // The stored form "Data".
  void ReadData(TStream& stream);
  void WriteData(TStream& stream) const;

  bool Modified() const { return modified_; }
  // True: Changed; False: clears the flag without a notification.
  void SetModified(bool value);
  std::function<void(TObject*)> OnChange;

 private:
  void Changed();

  std::unique_ptr<TMemoryStream> bytes_;
  bool modified_ = false;
};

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

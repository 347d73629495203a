// The two sounds of a skinned control: ClickSound and ActiveSound, players
// the control does not own. A freed player is dropped (the owning control
// forwards its notifications to Forget).
#pragma once

#include "skinctl/WavePlayer.h"

class TControlSounds {
 public:
  explicit TControlSounds(TComponent* control) : control_(control) {}

  TepWavePlayer* Click() const { return click_; }
  TepWavePlayer* Active() const { return active_; }
  void SetClick(TepWavePlayer* value) { Set(click_, value); }
  void SetActive(TepWavePlayer* value) { Set(active_, value); }
  // Drops a player that is being freed.
  void Forget(TComponent* component) {
    if (component == click_) click_ = nullptr;
    if (component == active_) active_ = nullptr;
  }
  void PlayClick() const { PlayIfSet(click_); }
  void PlayActive() const { PlayIfSet(active_); }

 private:
  static void PlayIfSet(TepWavePlayer* player) {
    if (CanPlay(player)) player->Play();
  }
  void Set(TepWavePlayer*& field, TepWavePlayer* value) {
    TepWavePlayer* old = field;
    field = value;
    // Still linked while the other sound names the same player.
    if (old && old != click_ && old != active_) old->RemoveFreeNotification(control_);
    if (value) value->FreeNotification(control_);
  }

  TComponent* control_;
  TepWavePlayer* click_ = nullptr;
  TepWavePlayer* active_ = nullptr;
};

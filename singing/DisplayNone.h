// CDisplayNone: the black stage; only the note lane is drawn.
#pragma once

#include "singing/DisplayMovie.h"

class CDisplayNone : public CDisplayMovie {
 public:
  bool Render() override;
};

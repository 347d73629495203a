// Errors raised by the picture classes: a picture that cannot be read or an
// operation a picture does not support.
#pragma once

#include "platform/core/Exceptions.h"

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidGraphicOperation : public Exception {
 public:
  using Exception::Exception;
};

// A JPEG stream that the decoder refuses.
class EJPEG : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};

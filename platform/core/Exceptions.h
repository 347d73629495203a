// The platform's exception classes. The program itself reports errors as
// results; these are raised by the platform's streams, files, lists and
// pictures and are shown by the application's default handler.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

#define LARKSPUR_EXCEPTION(Name, Base)          \
  class Name : public Base {                    \
   public:                                      \
    using Base::Base;                           \
  }

LARKSPUR_EXCEPTION(EStreamError, Exception);
LARKSPUR_EXCEPTION(EFileStreamError, EStreamError);
LARKSPUR_EXCEPTION(EFOpenError, EFileStreamError);
LARKSPUR_EXCEPTION(EFCreateError, EFileStreamError);
LARKSPUR_EXCEPTION(EReadError, EStreamError);
LARKSPUR_EXCEPTION(EWriteError, EStreamError);
LARKSPUR_EXCEPTION(EListError, Exception);
LARKSPUR_EXCEPTION(EConvertError, Exception);
LARKSPUR_EXCEPTION(EInOutError, Exception);
LARKSPUR_EXCEPTION(EOSError, Exception);
LARKSPUR_EXCEPTION(EThread, Exception);
LARKSPUR_EXCEPTION(EInvalidOperation, Exception);
LARKSPUR_EXCEPTION(EPropertyError, Exception);
LARKSPUR_EXCEPTION(EIniFileException, Exception);

#undef LARKSPUR_EXCEPTION

// The platform's exceptions.
#pragma once
#include <exception>

// Exceptions thrown by value through the AfxThrow helpers, with CException as the common base for
// a handler that takes them all. Each class overrides only what, which returns a fixed text.
class CException : public std::exception {
 public:
  const char* what() const noexcept override { return "CException"; }
};

class CInvalidArgException : public CException {
 public:
  const char* what() const noexcept override { return "invalid argument"; }
};

class CMemoryException : public CException {
 public:
  const char* what() const noexcept override { return "out of memory"; }
};

// Thrown by a failed data exchange; UpdateData catches it.
class CUserException : public CException {
 public:
  const char* what() const noexcept override { return "user exception"; }
};

// Being noreturn, it lets a caller go on after a failed check without a return.
[[noreturn]] inline void AfxThrowInvalidArgException() { throw CInvalidArgException(); }
[[noreturn]] inline void AfxThrowMemoryException() { throw CMemoryException(); }
[[noreturn]] inline void AfxThrowUserException() { throw CUserException(); }

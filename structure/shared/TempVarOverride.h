#pragma once
// Sets a system variable for the length of a scope and puts the saved value back after.
#include "core/core.h"

class TempVarOverride {
 public:
  TempVarOverride() = default;
  TempVarOverride(const wchar_t* name, const resbuf* value);
  virtual ~TempVarOverride();
  TempVarOverride(const TempVarOverride&) = delete;
  TempVarOverride& operator=(const TempVarOverride&) = delete;

  // Saves the current value and sets the new one, taken in the saved value's type.
  void SetVar(const wchar_t* name, const resbuf* value);

 private:
  void restore();

  resbuf m_saved{};
  wchar_t* m_name = nullptr;
  bool m_held = false;
};

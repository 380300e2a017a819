#pragma once
// System variables as AutoLISP sees them.
#include <optional>
#include <string>

#include "Value.h"

namespace kvlisp::detail {
// nil for an unknown name.
Value getVariable(const std::wstring& name);
// The value set; a LispError when the variable cannot take it.
Value setVariable(const std::wstring& name, const Value& value);
// The integer value of a variable, when it exists.
std::optional<int> intVariable(const std::wstring& name);
}  // namespace kvlisp::detail

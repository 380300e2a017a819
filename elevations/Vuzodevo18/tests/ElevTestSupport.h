#pragma once
// What the elevation module's tests share.
#include <string>

inline const std::wstring kElevModule = L"" KV_TEST_ROOT "/Support/Vuzodevo18.arx";

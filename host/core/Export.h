#pragma once
// What a DLL would export: every library defines its own macro over this one.
#define KV_DLL_EXPORT __attribute__((visibility("default")))

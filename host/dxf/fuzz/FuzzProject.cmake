# What every fuzz project of the smoke runs starts with: C++20, the sanitizer flags, and a
# clear stop where the compiler has no libFuzzer.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)

set(KV_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g -O1)
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-fsanitize=fuzzer")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=fuzzer")
check_cxx_source_compiles("
#include <cstddef>
#include <cstdint>
extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }" KV_HAVE_LIBFUZZER)
if(NOT KV_HAVE_LIBFUZZER)
  message(FATAL_ERROR "libFuzzer is not available for ${CMAKE_CXX_COMPILER}")
endif()

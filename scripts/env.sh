# Sourced by the scripts: one build environment for the session and for CI.
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
# The cache is shared between checkouts in different folders: hash paths relative to the tree.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
# The test binaries' precompiled header: ccache may take it as it stands.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
preset=${KV_PRESET:-default}
# CI's preset, unless it asks for another (the sanitizer's).
[ "${CI:-}" = true ] && [ -z "${KV_PRESET:-}" ] && preset=ci
jobs=${KV_JOBS:-$(nproc)}

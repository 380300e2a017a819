/*
 * Defines the runtime class descriptors that the test rectangles and note data declare.
 */
#include "KvProtocolTestSupport.h"

ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvObjectTests)
ACRX_DXF_DEFINE_MEMBERS(KvFullRect, KvTestRect, 29, 9, 3071, KV_FULL_RECT, KvObjectTests)
ACRX_CONS_DEFINE_MEMBERS(KvNoteCData, KvObjectModCData, 1)

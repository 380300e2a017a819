#pragma once
// The outline of two channels, the second the mirror image of the first about a vertical line.
#include "members/KvUDobrado.h"

// Appends the n counted nodes of the channel's outline (the last one ending its piece with
// 6000 + t), then the mirrored nodes with the reference node (axisX, y of the channel's
// reference node) last.
void kvAppendMirroredChannels(const KvGeratriz& channel, double axisX, double t, KvGeratriz& out);

// The lines of a built-up member's LIST: one channel, then the composite.
void kvListBuiltUp(const KvUDobrado& channel, const std::wstring& channelText, double gap,
                   double area);

@include "loop_b.dcl"
a : dialog { ok_only; }

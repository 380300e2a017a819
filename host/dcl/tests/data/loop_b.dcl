@include "loop_a.dcl"

#pragma once
// Result codes of the prompt, AutoLISP and dialog functions, with the platform's values.
constexpr int RTNORM = 5100;             // request succeeded
constexpr int RTNONE = 5000;             // empty answer (Enter)
constexpr int RTERROR = -5001;           // call failed
constexpr int RTCAN = -5002;             // cancelled (Esc, or the scripted user has no answer)
constexpr int RTREJ = -5003;             // request rejected
constexpr int RTFAIL = -5004;            // link to the evaluator failed
constexpr int RTKWORD = -5005;           // a keyword was answered
constexpr int RTINPUTTRUNCATED = -5008;  // the answer did not fit the buffer

// Type codes of result buffers.
constexpr int RTREAL = 5001;
constexpr int RTPOINT = 5002;  // 2D point
constexpr int RTSHORT = 5003;
constexpr int RTANG = 5004;
constexpr int RTSTR = 5005;
constexpr int RTENAME = 5006;
constexpr int RTPICKS = 5007;  // selection set
constexpr int RTORINT = 5008;  // orientation
constexpr int RT3DPOINT = 5009;
constexpr int RTLONG = 5010;  // 32-bit integer
constexpr int RTVOID = 5014;
constexpr int RTLB = 5016;    // list begin
constexpr int RTLE = 5017;    // list end
constexpr int RTDOTE = 5018;  // dotted pair
constexpr int RTNIL = 5019;
constexpr int RTDXF0 = 5020;  // group code 0 in entity lists
constexpr int RTT = 5021;
constexpr int RTRESBUF = 5023;

// Nothing: this library exists to make the precompiled header the suite's libraries and modules
// share.

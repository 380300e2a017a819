// KVCOTAR.
#include <gtest/gtest.h>

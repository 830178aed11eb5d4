#include "solitaire/couple/CoupleTable.h"
#include <gtest/gtest.h>
TEST(X2, Y) {}
